// The chips fryer of the food counter (from level 2): a batch machine that announces its
// portions with "newChips", showing its working picture while it fries.
#pragma once

#include "kitchen/BatchMachine.h"

#include <string>

class ChipsMachine : public BatchMachine {
public:
    // On the level that introduces the fryer, while its first visit is due.
    static constexpr float IntroFirstStart = 10.5f;
    static constexpr int IntroLevel = 2;

    static ChipsMachine* create(int level);
    using eng::Sprite::init;
    bool init(int level);

    const std::string& getMachineName() const { return mName; }

    ChipsMachine() = default;

private:
    const char* workingSound() const override { return "sound/chipsSound.mp3"; }
    void cook() override;
    void showPicture(const std::string& key);

    // The layout key of the fryer's picture, "chipsmachine<level>"; + ".work" while frying.
    std::string mName;
};
