// The batch clock the bacon grill and the chips fryer share.
#include "kitchen/BatchMachine.h"

#include "config/AgentCreater.h"
#include "engine/audio/AudioEngine.h"
#include "kitchen/MachineBar.h"
#include "state/GameData.h"

// Keeps the clock of a batch. initBatch() prepares the cook time, the bar and a delayed first
// produce(); produce() sets mIsWorking, starts sound and bar and hands over to the derived cook(),
// which has to call endWork() when its time is up. In between, update() moves the bar. The
// callback given to mHooks calls the virtual showSounds(), so a derived override is reached.
BatchMachine::BatchMachine()
    : mHooks(this, MachineHooks::Counter::Food, [this](bool shown) { showSounds(shown); }) {}

bool BatchMachine::initBatch(int level, const char* timeKey, float timeStep, const std::string& barKey,
                             float firstStart) {
    mSerialNum = level;
    // The integer division makes levels pair up: with a step of 2, levels 2 and 3 cook 2 seconds
    // faster, and level 1 gains nothing.
    mCookTime = static_cast<int>(AgentCreater::getValue(timeKey) - timeStep * static_cast<float>(level / 2));
    if (!mHooks.makeBar(barKey)) return false;
    scheduleOnce([this](float) { produce(); }, firstStart, "firstStart");
    scheduleUpdate();
    return true;
}

void BatchMachine::produce() {
    if (mIsWorking) return;
    mIsWorking = true;
    mWorkingSoundId = eng::AudioEngine::getInstance().playEffectWithVolume(
        workingSound(), static_cast<float>(GameData::FoodVol) * GameData::EffectVol);
    mHooks.startBar();
    cook();
}

void BatchMachine::endWork() {
    mIsWorking = false;
    eng::AudioEngine::getInstance().stopEffect(mWorkingSoundId);
    mHooks.bar()->setVisible(false);
}

void BatchMachine::update(float dt) {
    if (mIsWorking) mHooks.advanceBar(dt, static_cast<float>(mCookTime));
}

void BatchMachine::showSounds(bool shown) {
    eng::AudioEngine::getInstance().setEffectVolume(mWorkingSoundId, shown ? GameData::EffectVol : 0.f);
}

void BatchMachine::onEnterTransitionDidFinish() {
    eng::Sprite::onEnterTransitionDidFinish();
    mHooks.entered(getParent());
}

void BatchMachine::onExitTransitionDidStart() {
    mHooks.exiting();
    eng::Sprite::onExitTransitionDidStart();
}
