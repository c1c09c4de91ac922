// A result figure counting up.
#include "screens/CountUp.h"

#include "engine/ui/Text.h"

void CountUp::start(int target, eng::ui::Text* text) {
    mTicks = 0;
    mShown = 0.f;
    mFinal = target;
    mText = text;
    mPrinted.clear();
}

bool CountUp::step() {
    ++mTicks;
    mShown += static_cast<float>(mFinal) / 60.f;
    const bool last = mTicks >= Calls;
    // Truncation toward zero, so a loss counts down the same way a gain counts up.
    mPrinted = std::to_string(last ? mFinal : static_cast<int>(mShown));
    if (mText) mText->setString(mPrinted);
    return last;
}
