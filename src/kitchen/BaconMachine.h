// The bacon grill of the food counter: cooks as many slices per batch as its upgrade level and
// announces them with "newBacon" (payload: the slice count); the kitchen handling asks for the
// next batch when the last slice is used. Higher levels also cook faster.
#pragma once

#include "engine/scene/Sprite.h"

namespace eng {
class EventCustom;
}
class MachineBar;

class BaconMachine : public eng::Sprite {
public:
    static constexpr float FirstStart = 4.f;
    // The level-1 idle animation and the smoke, both on the grill.
    static constexpr int IdleAnimTag = 1;
    static constexpr int SmokeTag = 2;

    static BaconMachine* create(int level);
    using eng::Sprite::init;
    bool init(int level);

    // Starts a batch; nothing while one is cooking.
    void produce();
    virtual int getSerialNum() const { return mSerialNum; }

    bool isWorking() const { return mIsWorking; }
    int getCookTime() const { return mCookTime; }
    MachineBar* getBar() const { return mBar; }
    unsigned getWorkingSoundId() const { return mWorkingSoundId; }
    unsigned getDoneSoundId() const { return mDoneSoundId; }

    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    BaconMachine() = default;

private:
    void playDone();
    void setVolumes(bool shown);
    // "clickBtn": 2 the food counter is shown, 3 the drink counter.
    void listenFunc(eng::EventCustom* event);

    int mSerialNum = 1;
    int mCookTime = 0;
    float mElapsed = 0.f;
    unsigned mWorkingSoundId = 0;
    unsigned mDoneSoundId = 0;
    bool mIsWorking = false;
    MachineBar* mBar = nullptr;
};
