// Plays one animation at a time (track 0) on a skeleton: time scale, looping, and a listener
// told at the end of every loop. Each apply starts from the set-up pose, so nothing an earlier
// animation left behind survives a switch.
#pragma once

#include "engine/skeleton/SkeletonData.h"

#include <functional>
#include <string>

namespace eng::skeleton {

class Skeleton;

class AnimationState {
public:
    // `loopCount` is 1 at the end of the first loop, 2 at the end of the second, ...
    using CompleteListener = std::function<void(int track, int loopCount)>;

    // `data` must outlive the state.
    explicit AnimationState(const SkeletonData& data) : mData(&data) {}

    // Starts the named animation from its beginning; false (and one log line) when there is no
    // such animation or the track is not 0, and the current one goes on.
    bool setAnimation(int track, const std::string& name, bool loop);
    void clearTrack();
    const Animation* getCurrent() const { return mCurrent; }
    bool isLooping() const { return mLoop; }
    // Seconds played since the animation was set, time scale included.
    double getTrackTime() const { return mTime; }
    int getLoopCount() const { return mLoops; }
    bool isComplete() const { return mCurrent && !mLoop && mLoops > 0; }

    void setTimeScale(float scale) { mTimeScale = scale; }
    float getTimeScale() const { return mTimeScale; }

    // May be replaced from inside the listener; the new one is used from the next completion.
    void setCompleteListener(CompleteListener listener);

    // Advances by dt seconds (times the time scale) and calls the listener for each loop end
    // passed. The listener may set another animation; the rest of this step is then dropped.
    void update(float dt);
    // Resets `skeleton` to its set-up pose and poses it at the current time. World transforms
    // are left to the caller.
    void apply(Skeleton& skeleton) const;

private:
    void complete();

    const SkeletonData* mData = nullptr;
    const Animation* mCurrent = nullptr;
    bool mLoop = false;
    double mTime = 0.0;
    int mLoops = 0;
    float mTimeScale = 1.f;
    // Bumped by every setAnimation/clearTrack, so a step can tell its listener switched tracks.
    unsigned mGeneration = 0;
    CompleteListener mListener;
    CompleteListener mPendingListener;
    bool mHasPendingListener = false;
    bool mNotifying = false;
};

} // namespace eng::skeleton
