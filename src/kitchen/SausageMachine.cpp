// Sausage grill: each sausage plays the first phase five times, the second five times, then
// loops the cooked animation until it is picked or taken.
#include "kitchen/SausageMachine.h"

#include "config/AgentCreater.h"
#include "engine/action/Actions.h"
#include "engine/action/Animation.h"
#include "engine/audio/AudioEngine.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "kitchen/MachineBar.h"
#include "state/GameData.h"

#include <vector>

namespace {
constexpr float DoneGain = 0.5f;
constexpr unsigned PhasePlays = 5;
} // namespace

SausageMachine::SausageMachine()
    : mHooks(this, MachineHooks::Counter::Food, [this](bool shown) { showSounds(shown); }) {}

// Loads the pictures and animations but cooks nothing yet: the first batch waits for the timer set
// at the end. The bar has to exist by then, since reloadSausage() and cooked() use it unchecked.
bool SausageMachine::init() {
    if (!ImageViewEx::init("hotdogMachine.png", eng::ui::TextureResType::PLIST)) return false;
    setTouchEnabled(true);
    mObjType = kTypeSausageGrill;
    mBarTime = 12;
    if (!mHooks.makeBar("sausage.bar")) return false;
    // An animation that cannot be found leaves its pointer empty; reloadSausage() and playCooked()
    // then skip that phase instead of failing.
    mFirstPhase.reset(AgentCreater::getAnimationByPlist("sausage.anim1"));
    mSecondPhase.reset(AgentCreater::getAnimationByPlist("sausage.anim2"));
    mCookedLoop.reset(AgentCreater::getAnimationByPlist("sausage.anim3"));

    scheduleOnce(
        [this](float) {
            if (eng::ParticleSystem* smoke =
                    eng::ParticleSystem::create("paricleEffect/sausageEffect.plist")) {
                smoke->setPosition(64.f, 66.f);
                smoke->setAutoRemoveOnFinish(true);
                // Smoke is made once here and not per batch; its order of 1 puts it over the
                // sausages, which are added at the default order.
                addChild(smoke, 1);
            }
            reloadSausage();
        },
        FirstStart, "firstStart");
    return true;
}

// Does not clear mIsCooked itself: it is false at the first start, and takeSausage() clears it
// before each later batch.
void SausageMachine::reloadSausage() {
    mHooks.startBar();
    for (int i = 0; i < BatchSize; ++i) {
        eng::Sprite* sausage = eng::Sprite::create();
        // Four places 20 apart: x is 29, 49, 69 and 89.
        sausage->setPosition(29.f + 20.f * static_cast<float>(i), 43.f);
        addChild(sausage);
        mSausages.push_back(sausage);

        std::vector<eng::FiniteTimeAction*> steps;
        if (mFirstPhase)
            steps.push_back(eng::Repeat::create(eng::Animate::create(mFirstPhase.get()), PhasePlays));
        if (mSecondPhase)
            steps.push_back(eng::Repeat::create(eng::Animate::create(mSecondPhase.get()), PhasePlays));
        // Pushed outside the checks, so a batch without phase animations still ends in cooked().
        // The bare pointer holds because the action runs on the sausage itself.
        steps.push_back(eng::CallFunc::create([this, sausage] { cooked(sausage); }));
        sausage->runAction(eng::Sequence::create(steps));
    }
}

// Runs once for each sausage, so four times per batch; the first call already opens the grill to
// click() and takeSausage(). mSoundId ends up naming the latest sound.
void SausageMachine::cooked(eng::Sprite* sausage) {
    mSoundId = eng::AudioEngine::getInstance().playEffectWithVolume(
        "sound/sausageOk.mp3", static_cast<float>(GameData::FoodVol) * GameData::EffectVol * DoneGain);
    mHooks.bar()->setVisible(false);
    mIsCooked = true;
    playCooked(sausage);
}

void SausageMachine::playCooked(eng::Sprite* sausage) {
    if (mCookedLoop) sausage->runAction(eng::RepeatForever::create(eng::Animate::create(mCookedLoop.get())));
}

void SausageMachine::click() {
    if (!mIsCooked || mSausages.empty()) return;
    eng::Sprite* last = mSausages.back();
    // The endless cooked animation must stop first, or its next frame would replace the picked
    // picture.
    last->stopAllActions();
    last->setSpriteFrame("sausage_select.png");
}

void SausageMachine::unclick() {
    if (!mIsCooked || mSausages.empty()) return;
    eng::Sprite* last = mSausages.back();
    // No running action means click() stopped this sausage. Without the test, unpicking one that
    // still sizzles would stack a second endless loop on it.
    if (last->getNumberOfRunningActions() == 0) playCooked(last);
}

void SausageMachine::takeSausage() {
    if (!mIsCooked || mSausages.empty()) return;
    eng::Sprite* last = mSausages.back();
    // Dropped from the list before the node goes, so the list never holds a removed sprite.
    mSausages.pop_back();
    last->removeFromParentAndCleanup(true);
    if (mSausages.empty()) {
        // Cleared before the reload, so update() counts the bar again and picking or taking is
        // refused until the new batch is cooked.
        mIsCooked = false;
        reloadSausage();
    }
}

void SausageMachine::update(float dt) {
    // Also counts during the wait before the first batch; startBar() then sets the clock back to
    // zero.
    if (!mIsCooked) mHooks.advanceBar(dt, static_cast<float>(mBarTime));
}

void SausageMachine::showSounds(bool shown) {
    eng::AudioEngine::getInstance().setEffectVolume(mSoundId, shown ? GameData::EffectVol * DoneGain : 0.f);
}

void SausageMachine::onEnterTransitionDidFinish() {
    ImageViewEx::onEnterTransitionDidFinish();
    scheduleUpdate();
    // The grill's direct parent is taken as the food counter layer, whose visibility decides
    // whether sounds start audible.
    mHooks.entered(getParent());
}

void SausageMachine::onExitTransitionDidStart() {
    unscheduleUpdate();
    mHooks.exiting();
    ImageViewEx::onExitTransitionDidStart();
}
