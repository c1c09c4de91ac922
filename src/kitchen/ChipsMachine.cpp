// Fryer batches: the working picture while frying, smoke in the last second, then the portions.
#include "kitchen/ChipsMachine.h"

#include "state/GameData.h"
#include "state/StoredKeys.h"
#include "config/AgentCreater.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/particle/ParticleSystem.h"
#include "kitchen/MachineBar.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr const char* ClickEvent = "clickBtn";

std::string format(const char* pattern, int value) {
    char text[48] = {};
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}
} // namespace

ChipsMachine* ChipsMachine::create(int level) {
    return eng::createWith<ChipsMachine>(level);
}

bool ChipsMachine::init(int level) {
    if (!eng::Sprite::init()) return false;
    mName = format("chipsmachine%d", level);
    showPicture(mName);
    mSerialNum = level;
    mCookTime =
        static_cast<int>(AgentCreater::getValue("chipsmachine.time") - 3.f * static_cast<float>(level / 2));
    mBar = MachineBar::create(format("chipsmachine%d.bar", level));
    if (!mBar) return false;
    addChild(mBar);
    bool intro = GameData::CurLevel == IntroLevel && stored::levelFirst(IntroLevel);
    scheduleOnce([this](float) { produce(); }, intro ? IntroFirstStart : FirstStart, "firstStart");
    scheduleUpdate();
    return true;
}

void ChipsMachine::showPicture(const std::string& key) {
    std::string frame = AgentCreater::getString(key);
    if (!setSpriteFrame(frame)) eng::log("fryer: no frame %s for %s", frame.c_str(), key.c_str());
}

void ChipsMachine::produce() {
    if (mIsWorking) return;
    mIsWorking = true;
    mWorkingSoundId = eng::AudioEngine::getInstance().playEffectWithVolume(
        "sound/chipsSound.mp3", static_cast<float>(GameData::FoodVol) * GameData::EffectVol);
    mBar->setPercent(0.f);
    mBar->setVisible(true);
    mElapsed = 0.f;
    showPicture(mName + ".work");

    runAction(eng::Sequence::create(
        eng::DelayTime::create(std::max(static_cast<float>(mCookTime) - 1.f, 0.f)),
        eng::CallFunc::create([this] {
            eng::ParticleSystem* smoke = eng::ParticleSystem::create("paricleEffect/chipsEffect.plist");
            if (!smoke) return;
            smoke->setPosition(AgentCreater::getPoint(format("chips.effect%d", mSerialNum)));
            smoke->setAutoRemoveOnFinish(true);
            addChild(smoke, 1, SmokeTag);
        }),
        eng::DelayTime::create(1.f), eng::CallFunc::create([this] {
            mIsWorking = false;
            eng::AudioEngine::getInstance().stopEffect(mWorkingSoundId);
            mBar->setVisible(false);
            showPicture(mName);
            getEventDispatcher()->dispatchCustomEvent("newChips", &mSerialNum);
        })));
}

void ChipsMachine::update(float dt) {
    if (!mIsWorking) return;
    mElapsed += dt;
    mBar->setPercent(MachineBar::percentOf(mElapsed, static_cast<float>(mCookTime)));
}

void ChipsMachine::listenFunc(eng::EventCustom* event) {
    const int* tag = static_cast<const int*>(event->getUserData());
    if (!tag) return;
    if (*tag == 2)
        eng::AudioEngine::getInstance().setEffectVolume(mWorkingSoundId, GameData::EffectVol);
    else if (*tag == 3)
        eng::AudioEngine::getInstance().setEffectVolume(mWorkingSoundId, 0.f);
}

void ChipsMachine::onEnterTransitionDidFinish() {
    eng::Sprite::onEnterTransitionDidFinish();
    if (getParent() && getParent()->isVisible())
        eng::AudioEngine::getInstance().setEffectVolume(mWorkingSoundId, GameData::EffectVol);
    getEventDispatcher()->addCustomEventListener(ClickEvent,
                                                 [this](eng::EventCustom* event) { listenFunc(event); });
}

void ChipsMachine::onExitTransitionDidStart() {
    getEventDispatcher()->removeCustomEventListeners(ClickEvent);
    eng::Sprite::onExitTransitionDidStart();
}
