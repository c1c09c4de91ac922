// Random input over every screen, from the loading screen on: taps, mostly on what is touchable
// and visible, swipes, presses held and let go elsewhere, the back key, the application going to
// the background and back, window resizes, and now and then a level started as the level list
// starts one. After every frame it checks that a scene runs, that money, stars and the unlocked
// level stay in their ranges, that the store reads back, and that a level reaches its result.
#pragma once

#include "main/autoplay/InputEvent.h"

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace autoplay {

class Monkey {
public:
    Monkey(uint32_t seed, long events);

    // The inputs before `frame`; false once all events have gone in and the last press is up.
    bool drive(long frame, std::vector<InputEvent>& out);
    // False on a broken rule; failure() says which.
    bool check(long frame);
    const std::string& failure() const { return mFailure; }
    long eventsSent() const { return mSent; }
    // Frames spent on each kind of screen, by the class name of its top layer.
    const std::map<std::string, long>& screens() const { return mScreens; }
    // How often each kind of screen came up.
    const std::map<std::string, long>& visits() const { return mVisits; }

private:
    void next(long frame, std::vector<InputEvent>& out);
    bool pickTouchable(float& x, float& y);
    void fail(long frame, const std::string& what);

    std::mt19937 mRandom;
    long mEvents;
    long mSent = 0;
    long mNextAt = 0;
    // Inputs already decided for later frames (the rest of a swipe, a held press's release).
    std::multimap<long, InputEvent> mLater;
    bool mInBackground = false;
    long mLevelFrames = 0;
    long mSameScreen = 0;
    std::string mLastScreen;
    std::string mFailure;
    std::map<std::string, long> mScreens;
    std::map<std::string, long> mVisits;
};

} // namespace autoplay
