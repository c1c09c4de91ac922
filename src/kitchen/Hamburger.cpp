// Hamburger assembly: the bun goes behind and on top of the stack, every other ingredient on the
// stack at 10 units per layer.
#include "kitchen/Hamburger.h"

#include "config/AgentCreater.h"
#include "engine/core/Log.h"
#include "kitchen/FoodCode.h"

namespace {
// Builds the burger from two holder nodes, one for the ingredient layers and one for the top bun,
// while keeping a sorted code beside them. addMaterial() treats the bun apart from the other keys,
// and both paths end by updating the height of the top through placeTop().
constexpr float LayerStep = 10.f;
constexpr float TopLift = 14.f;
} // namespace

bool Hamburger::init() {
    if (!eng::Sprite::init()) return false;
    mStackHolder = eng::Node::create();
    mTopHolder = eng::Node::create();
    if (!mStackHolder || !mTopHolder) return false;
    mTopHolder->setPosition(0.f, TopLift);
    addChild(mStackHolder);
    addChild(mTopHolder);
    return true;
}

void Hamburger::placeTop() {
    // Three ingredients put the top at 10 * 3 + 14 = 44; the bun itself is not counted.
    mTopHolder->setPosition(0.f, LayerStep * static_cast<float>(mIngredientCount) + TopLift);
}

void Hamburger::addMaterial(std::string key) {
    char digit = food::hamburgerDigit(key);
    if (digit == '1') {
        if (eng::Sprite* under = eng::Sprite::createWithSpriteFrameName("hamburg_under.png")) {
            under->setScale(0.8f);
            under->setPosition(0.f, 0.f);
            // The negative order draws the lower bun behind the stack holder, which was added at
            // the default order.
            addChild(under, -1);
        } else {
            eng::log("hamburger: no frame hamburg_under.png");
        }
        if (eng::Sprite* upper = eng::Sprite::createWithSpriteFrameName("hamburg_upper.png")) {
            upper->setScale(0.8f);
            mTopHolder->addChild(upper, 1);
        } else {
            eng::log("hamburger: no frame hamburg_upper.png");
        }
        placeTop();
        // Lifts the whole stack by one step to make room for the lower bun, including layers added
        // before it.
        mStackHolder->setPosition(0.f, LayerStep);
        food::placeHamburgerDigit(mCode, digit);
        return;
    }

    // A key without a digit still counts as a layer and raises the top, but leaves the code
    // unchanged.
    ++mIngredientCount;
    if (digit != food::NoDigit) food::placeHamburgerDigit(mCode, digit);
    // getSpriteByPlist logs a missing frame itself; the layer then stays empty.
    if (eng::Sprite* layer = AgentCreater::getSpriteByPlist(key)) {
        layer->setScale(0.9f);
        layer->setPosition(0.f, LayerStep * static_cast<float>(mIngredientCount - 1));
        mStackHolder->addChild(layer);
    }
    placeTop();
}
