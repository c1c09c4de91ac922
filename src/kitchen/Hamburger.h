// A hamburger being assembled on a tray: a stack of ingredient pictures that grows upwards in
// steps of 10 units, closed by the top bun, and the sorted content code that names it. The stack
// shows the ingredients in the order they came; the code is sorted ("123" either way).
#pragma once

#include "engine/scene/Sprite.h"

#include <string>

class Hamburger : public eng::Sprite {
public:
    ENG_CREATE_FUNC(Hamburger)
    bool init() override;

    // Adds one ingredient by material key; the caller has checked it may go on. Never refuses.
    void addMaterial(std::string key);
    // The content code, without the kind word.
    virtual std::string getCode() const { return mCode; }

    int getIngredientCount() const { return mIngredientCount; }
    eng::Node* getStackHolder() const { return mStackHolder; }
    eng::Node* getTopHolder() const { return mTopHolder; }

    Hamburger() = default;

private:
    void placeTop();

    std::string mCode;
    // Ingredients other than the bun.
    int mIngredientCount = 0;
    // Both are children of the hamburger: the ingredient pictures, and the top bun.
    eng::Node* mStackHolder = nullptr;
    eng::Node* mTopHolder = nullptr;
};
