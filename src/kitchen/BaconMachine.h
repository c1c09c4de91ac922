// The bacon grill of the food counter: a batch machine that announces its slices with
// "newBacon". Level 1 shows the slice itself and an idle animation; higher levels show smoke.
#pragma once

#include "kitchen/BatchMachine.h"

class BaconMachine : public BatchMachine {
public:
    // The level-1 idle animation, on the grill; the smoke has BatchMachine::SmokeTag.
    static constexpr int IdleAnimTag = 1;

    static BaconMachine* create(int level);
    using eng::Sprite::init;
    bool init(int level);

    unsigned getDoneSoundId() const { return mDoneSoundId; }

    BaconMachine() = default;

private:
    const char* workingSound() const override { return "sound/baconSound.mp3"; }
    void cook() override;
    // The done sound follows the counter too.
    void showSounds(bool shown) override;
    void playDone();

    unsigned mDoneSoundId = 0;
};
