// The batch engine the drink machines share: creation from a recipe, the first start, cups made
// per level, the bar counted every frame, the hand-out, and the working sound's volume following
// the counter on show.
#include "kitchen/ProductMachine.h"

#include "config/AgentCreater.h"
#include "engine/action/Actions.h"
#include "engine/action/Animation.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"
#include "kitchen/Format.h"
#include "kitchen/MachineBar.h"
#include "state/GameData.h"
#include "state/StoredKeys.h"

#include <algorithm>
#include <cassert>

namespace {

constexpr float WorkingGain = 0.8f;

} // namespace

ProductMachine::ProductMachine()
    : mHooks(this, MachineHooks::Counter::Drink, [this](bool shown) { showSounds(shown); }) {}

float ProductMachine::shownVolume() {
    return GameData::EffectVol * WorkingGain;
}

bool ProductMachine::initMachine(const Recipe& recipe, int level) {
    assert(level >= 1);
    mRecipe = &recipe;
    mLevel = std::max(level, 1);
    mName = format(recipe.pictureKey, mLevel);
    if (!ImageViewEx::init(AgentCreater::getString(mName), eng::ui::TextureResType::PLIST)) return false;
    setTouchEnabled(true);
    mObjType = kTypeDrinkMachine;

    float time = AgentCreater::getValue(recipe.timeKey) - recipe.timeStep * static_cast<float>(mLevel / 2);
    mProductionTime = recipe.wholeSeconds ? static_cast<float>(static_cast<int>(time)) : time;
    mIsWorking = false;

    if (!mHooks.makeBar(format(recipe.barKey, mLevel))) return false;

    bool intro = recipe.introLevel > 0 && GameData::CurLevel == recipe.introLevel &&
                 stored::levelFirst(recipe.introLevel);
    scheduleOnce([this](float) { reloadProduct(); }, intro ? IntroFirstStart : FirstStart, "firstStart");
    return true;
}

void ProductMachine::showLastCup(const char* frame) {
    if (mIsWorking || mProducts.empty()) return;
    mProducts.back()->setSpriteFrame(frame);
}

// The base alone (no recipe) makes and hands out nothing.
void ProductMachine::click() {
    if (mRecipe) showLastCup(mRecipe->selectedFrame);
}

void ProductMachine::unclick() {
    if (mRecipe) showLastCup(mRecipe->finishedFrame);
}

std::string ProductMachine::takeProduct() {
    // Nothing to hand out while the cups are still filling, nor from an empty machine.
    if (!mRecipe || mIsWorking || mProducts.empty()) return {};
    eng::Sprite* cup = mProducts.back();
    // The list holds plain pointers, so the cup leaves it before the node is removed from its
    // parent.
    mProducts.pop_back();
    cup->removeFromParentAndCleanup(true);
    // The new batch starts within this call, so after the last cup the machine is already working
    // when the food code is returned.
    if (mProducts.empty()) reloadProduct();
    return mRecipe->food;
}

void ProductMachine::reloadProduct() {
    if (!mRecipe || mIsWorking) return;
    mIsWorking = true;
    if (mRecipe->sound)
        mSoundId = eng::AudioEngine::getInstance().playEffectWithVolume(
            mRecipe->sound, static_cast<float>(GameData::DrinkVol) * shownVolume());
    mHooks.startBar();
    beginBatch();

    eng::Animation* animation =
        mRecipe->animKey ? AgentCreater::getAnimationByPlist(mRecipe->animKey) : nullptr;
    for (int i = 1; i <= mLevel; ++i) {
        if (mRecipe->animKey) {
            // Added even without its animation, so each cup still has one to remove.
            eng::Sprite* working = eng::Sprite::create();
            working->setPosition(AgentCreater::getPoint(format(mRecipe->animPosKey, mLevel, i)));
            if (animation) working->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
            addChild(working, 0, WorkAnimTag);
        }
        std::string cupKey = format(mRecipe->cupKey, mLevel, i);
        eng::Sprite* cup = AgentCreater::getSpriteByPlist(cupKey);
        if (!cup) {
            // Without its picture the cup is still made, so the batch still counts.
            cup = eng::Sprite::create();
            AgentCreater::setNodeBase(cupKey, cup);
        }
        addChild(cup);
        mProducts.push_back(cup);
        cup->runAction(cupRun(cup));
    }
}

void ProductMachine::finishCup(eng::Sprite* cup, const char* frame, bool removeAnimation, bool stopSound) {
    mIsWorking = false;
    if (removeAnimation) removeChildByTag(WorkAnimTag, true);
    if (stopSound) eng::AudioEngine::getInstance().stopEffect(mSoundId);
    mHooks.bar()->setVisible(false);
    if (frame) cup->setSpriteFrame(frame);
}

void ProductMachine::update(float dt) {
    if (mIsWorking) mHooks.advanceBar(dt, mProductionTime);
}

void ProductMachine::showSounds(bool shown) {
    eng::AudioEngine::getInstance().setEffectVolume(mSoundId, shown ? shownVolume() : 0.f);
}

void ProductMachine::onEnterTransitionDidFinish() {
    ImageViewEx::onEnterTransitionDidFinish();
    scheduleUpdate();
    // The machine stands on the drink counter layer, two levels up.
    mHooks.entered(getParent() ? getParent()->getParent() : nullptr);
}

void ProductMachine::onExitTransitionDidStart() {
    unscheduleUpdate();
    mHooks.exiting();
    ImageViewEx::onExitTransitionDidStart();
}
