// A bare result screen for the end of a level: whether it was won, and the six numbers of the
// level result as plain text. A tap anywhere plays the level again. It stands in until the
// victory and fail screens are built.
#pragma once

#include "engine/scene/Scene.h"
#include "game/LevelResult.h"

class PlainResult : public eng::Layer {
public:
    // `result` points at a LevelResult; it is copied at once. Null shows zeros.
    static PlainResult* create(bool won, const void* result);
    using eng::Layer::init;
    bool init(bool won, const void* result);

    const LevelResult& getResult() const { return mResult; }
    bool isWon() const { return mWon; }
    // The lines shown, one per number after the title.
    const std::string& getText() const { return mText; }

    PlainResult() = default;

private:
    LevelResult mResult;
    bool mWon = false;
    std::string mText;
};
