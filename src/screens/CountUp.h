// One figure of a result screen counting from zero to its final value: 61 timer calls 0.025 s
// apart, each adding a sixtieth of the final value, the last one showing the final value exactly
// (the running sum of sixtieths drifts, so it is never trusted for the end).
#pragma once

#include <string>

namespace eng::ui {
class Text;
}

class CountUp {
public:
    static constexpr float Interval = 0.025f;
    // Timer calls after the first: 61 calls in all.
    static constexpr unsigned Repeats = 60;
    static constexpr int Calls = 61;

    // Back to zero, counting towards `target` into `text` (which may be null).
    void start(int target, eng::ui::Text* text);
    // One timer call; true on the last one.
    bool step();

    int getTicks() const { return mTicks; }
    float getShown() const { return mShown; }
    int getFinal() const { return mFinal; }
    // What the latest call printed.
    const std::string& getPrinted() const { return mPrinted; }

private:
    int mTicks = 0;
    float mShown = 0.f;
    int mFinal = 0;
    eng::ui::Text* mText = nullptr;
    std::string mPrinted;
};
