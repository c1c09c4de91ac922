// The chips fryer of the food counter (from level 2): fries as many portions per batch as its
// upgrade level and announces them with "newChips" (payload: the portion count); the kitchen
// handling asks for the next batch when the last portion is used.
#pragma once

#include "engine/scene/Sprite.h"

#include <string>

namespace eng {
class EventCustom;
}
class MachineBar;

class ChipsMachine : public eng::Sprite {
public:
    static constexpr float FirstStart = 4.f;
    // On the level that introduces the fryer, while its first visit is due.
    static constexpr float IntroFirstStart = 10.5f;
    static constexpr int IntroLevel = 2;
    static constexpr int SmokeTag = 2;

    static ChipsMachine* create(int level);
    using eng::Sprite::init;
    bool init(int level);

    // Starts a batch; nothing while one is frying.
    void produce();
    virtual int getSerialNum() const { return mSerialNum; }

    bool isWorking() const { return mIsWorking; }
    int getCookTime() const { return mCookTime; }
    MachineBar* getBar() const { return mBar; }
    unsigned getWorkingSoundId() const { return mWorkingSoundId; }
    const std::string& getMachineName() const { return mName; }

    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    ChipsMachine() = default;

private:
    void showPicture(const std::string& key);
    // "clickBtn": 2 the food counter is shown, 3 the drink counter.
    void listenFunc(eng::EventCustom* event);

    int mSerialNum = 1;
    int mCookTime = 0;
    float mElapsed = 0.f;
    // The layout key of the fryer's picture, "chipsmachine<level>"; + ".work" while frying.
    std::string mName;
    unsigned mWorkingSoundId = 0;
    bool mIsWorking = false;
    MachineBar* mBar = nullptr;
};
