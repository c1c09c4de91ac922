// The touchable picture every kitchen object and table builds on: it knows what kind of object
// it is (the type code the touch handlers switch on) and can show and clear a picked state.
// Type codes: 0 ingredient, 1 chips or dessert, 2 dish, 3 tray, 4 sausage grill, 5 drink machine.
#pragma once

#include "engine/ui/ImageView.h"

class ImageViewEx : public eng::ui::ImageView {
public:
    ENG_CREATE_FUNC(ImageViewEx)
    ImageViewEx() = default;

    // Show and clear the picked state; nothing in the base.
    virtual void click() {}
    virtual void unclick() {}
    // -1 until a subclass sets its code during its initialisation.
    virtual int getObjType() const { return mObjType; }

protected:
    int mObjType = -1;
};
