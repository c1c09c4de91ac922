// The touchable picture every kitchen object and table builds on: it knows what kind of object
// it is (the type code the touch handlers switch on) and can show and clear a picked state.
#pragma once

#include "engine/ui/ImageView.h"

class ImageViewEx : public eng::ui::ImageView {
public:
    ENG_CREATE_FUNC(ImageViewEx)
    ImageViewEx() = default;

    // The type codes getObjType() returns.
    static constexpr int kTypeNone = -1;
    static constexpr int kTypeIngredient = 0;
    // Chips or a dessert: taken whole, never built up.
    static constexpr int kTypeReadyMade = 1;
    static constexpr int kTypeDish = 2;
    static constexpr int kTypeTray = 3;
    static constexpr int kTypeSausageGrill = 4;
    static constexpr int kTypeDrinkMachine = 5;

    // Show and clear the picked state; nothing in the base.
    virtual void click() {}
    virtual void unclick() {}
    // kTypeNone until a subclass sets its code during its initialisation.
    virtual int getObjType() const { return mObjType; }

protected:
    int mObjType = kTypeNone;
};
