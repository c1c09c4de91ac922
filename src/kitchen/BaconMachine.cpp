// Bacon grill batches. Level 1 shows the slice itself (raw, then ripe for half a second before it
// is announced); higher levels show smoke in the last second instead.
#include "kitchen/BaconMachine.h"

#include "state/GameData.h"
#include "config/AgentCreater.h"
#include "engine/action/Actions.h"
#include "engine/action/Animation.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/particle/ParticleSystem.h"
#include "kitchen/MachineBar.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {
constexpr const char* ClickEvent = "clickBtn";
constexpr float DoneGain = 0.5f;
constexpr float RipeShown = 0.5f;

std::string format(const char* pattern, int value) {
    char text[48] = {};
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

float foodVolume() {
    return static_cast<float>(GameData::FoodVol) * GameData::EffectVol;
}

void addSmoke(eng::Node* parent, const char* file, const eng::Vec2& at, float duration) {
    eng::ParticleSystem* smoke = eng::ParticleSystem::create(file);
    if (!smoke) return;
    smoke->setPosition(at);
    if (duration > 0.f) smoke->setDuration(duration);
    smoke->setAutoRemoveOnFinish(true);
    parent->addChild(smoke, 1, BaconMachine::SmokeTag);
}

} // namespace

BaconMachine* BaconMachine::create(int level) {
    return eng::createWith<BaconMachine>(level);
}

bool BaconMachine::init(int level) {
    if (!eng::Sprite::init()) return false;
    std::string picture = format("baconMachine%d.png", level);
    if (!setSpriteFrame(picture)) eng::log("bacon grill: no frame %s", picture.c_str());
    mSerialNum = level;
    mCookTime =
        static_cast<int>(AgentCreater::getValue("baconmachine.time") - 2.f * static_cast<float>(level / 2));
    mBar = MachineBar::create(format("baconmachine%d.bar", level));
    if (!mBar) return false;
    addChild(mBar);
    if (level == 1) {
        eng::Sprite* idle = eng::Sprite::create();
        idle->setPosition(61.f, 41.f);
        if (eng::Animation* animation = AgentCreater::getAnimationByPlist("bacon.anim"))
            idle->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
        addChild(idle, 0, IdleAnimTag);
    }
    scheduleOnce([this](float) { produce(); }, FirstStart, "firstStart");
    scheduleUpdate();
    return true;
}

void BaconMachine::produce() {
    if (mIsWorking) return;
    mIsWorking = true;
    mWorkingSoundId =
        eng::AudioEngine::getInstance().playEffectWithVolume("sound/baconSound.mp3", foodVolume());
    mBar->setPercent(0.f);
    mBar->setVisible(true);
    mElapsed = 0.f;
    float cook = static_cast<float>(mCookTime);

    if (mSerialNum == 1) {
        addSmoke(this, "paricleEffect/baconEffect.plist", {64.f, 66.f}, cook + RipeShown);
        eng::Sprite* slice = eng::Sprite::create();
        if (!slice->setSpriteFrame("bacon_raw.png")) eng::log("bacon grill: no frame bacon_raw.png");
        slice->setPosition(AgentCreater::getPoint("bacon.machine.pos"));
        addChild(slice);
        runAction(eng::Sequence::create(eng::DelayTime::create(cook), eng::CallFunc::create([this, slice] {
                                            mIsWorking = false;
                                            eng::AudioEngine::getInstance().stopEffect(mWorkingSoundId);
                                            mBar->setVisible(false);
                                            slice->setSpriteFrame("bacon_ripe.png");
                                        }),
                                        eng::DelayTime::create(RipeShown),
                                        eng::CallFunc::create([this, slice] {
                                            playDone();
                                            slice->removeFromParentAndCleanup(true);
                                        })));
        return;
    }
    runAction(eng::Sequence::create(
        eng::DelayTime::create(std::max(cook - 1.f, 0.f)), eng::CallFunc::create([this] {
            addSmoke(this, "paricleEffect/baconEffectEx.plist", {60.f, 20.f}, 0.f);
        }),
        eng::DelayTime::create(1.f), eng::CallFunc::create([this] {
            mIsWorking = false;
            eng::AudioEngine::getInstance().stopEffect(mWorkingSoundId);
            mBar->setVisible(false);
            playDone();
        })));
}

void BaconMachine::playDone() {
    mDoneSoundId =
        eng::AudioEngine::getInstance().playEffectWithVolume("sound/baconOk.mp3", foodVolume() * DoneGain);
    getEventDispatcher()->dispatchCustomEvent("newBacon", &mSerialNum);
}

void BaconMachine::update(float dt) {
    if (!mIsWorking) return;
    mElapsed += dt;
    mBar->setPercent(MachineBar::percentOf(mElapsed, static_cast<float>(mCookTime)));
}

void BaconMachine::setVolumes(bool shown) {
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    audio.setEffectVolume(mWorkingSoundId, shown ? GameData::EffectVol : 0.f);
    audio.setEffectVolume(mDoneSoundId, shown ? GameData::EffectVol * DoneGain : 0.f);
}

void BaconMachine::listenFunc(eng::EventCustom* event) {
    const int* tag = static_cast<const int*>(event->getUserData());
    if (!tag) return;
    if (*tag == 2)
        setVolumes(true);
    else if (*tag == 3)
        setVolumes(false);
}

void BaconMachine::onEnterTransitionDidFinish() {
    eng::Sprite::onEnterTransitionDidFinish();
    if (getParent() && getParent()->isVisible()) setVolumes(true);
    getEventDispatcher()->addCustomEventListener(ClickEvent,
                                                 [this](eng::EventCustom* event) { listenFunc(event); });
}

void BaconMachine::onExitTransitionDidStart() {
    getEventDispatcher()->removeCustomEventListeners(ClickEvent);
    eng::Sprite::onExitTransitionDidStart();
}
