// The base of the food counter's batch machines (the bacon grill and the chips fryer): a machine
// cooks as many pieces per batch as its upgrade level and announces them with an event whose
// payload is the piece count; the kitchen handling asks for the next batch when the last piece
// is used. Higher levels also cook faster. The base alone cooks nothing.
#pragma once

#include "engine/scene/Sprite.h"
#include "kitchen/MachineHooks.h"

class MachineBar;

class BatchMachine : public eng::Sprite {
public:
    static constexpr float FirstStart = 4.f;
    static constexpr int SmokeTag = 2;

    // Starts a batch; nothing while one is cooking.
    void produce();
    virtual int getSerialNum() const { return mSerialNum; }

    bool isWorking() const { return mIsWorking; }
    int getCookTime() const { return mCookTime; }
    MachineBar* getBar() const { return mHooks.bar(); }
    unsigned getWorkingSoundId() const { return mWorkingSoundId; }

    // The "clickBtn" handler the machine listens with while on stage: the HUD's counter button
    // tag (2 food, 3 drink) decides whether its sounds are heard.
    void listenFunc(eng::EventCustom* event) { mHooks.listen(event); }
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

protected:
    BatchMachine();

    // The level, the cook time (the layout value `timeKey` less `timeStep` per two levels, in
    // whole seconds), the bar at `barKey`, the first batch after `firstStart` seconds and the
    // per-frame bar update. Call after the sprite's own init.
    bool initBatch(int level, const char* timeKey, float timeStep, const std::string& barKey,
                   float firstStart);
    // The working sound, played at the food volume when a batch starts.
    virtual const char* workingSound() const = 0;
    // The machine's own part of a batch, once the sound and the bar have started.
    virtual void cook() = 0;
    // Cooking is over: the sound stops and the bar hides.
    void endWork();
    // The food counter came on show (true) or the drink counter did (false).
    virtual void showSounds(bool shown);

    int mSerialNum = 1;
    int mCookTime = 0;
    unsigned mWorkingSoundId = 0;
    bool mIsWorking = false;
    MachineHooks mHooks;
};
