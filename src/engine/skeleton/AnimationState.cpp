// Track-0 playback. The track time only grows; the pose time is that time wrapped by the
// animation's duration when looping, or held at the duration when not.
#include "engine/skeleton/AnimationState.h"

#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace eng::skeleton {

namespace {
// A frame far longer than the animation reports at most this many loop ends.
constexpr int kMaxCompletionsPerStep = 64;
} // namespace

bool AnimationState::setAnimation(int track, const std::string& name, bool loop) {
    if (track != 0) {
        log("skeleton: only track 0 plays (asked for track %d, animation '%s')", track, name.c_str());
        return false;
    }
    const Animation* animation = mData->findAnimation(name);
    if (!animation) {
        log("skeleton: no animation '%s'", name.c_str());
        return false;
    }
    mCurrent = animation;
    mLoop = loop;
    mTime = 0.0;
    mLoops = 0;
    ++mGeneration;
    return true;
}

void AnimationState::clearTrack() {
    mCurrent = nullptr;
    mTime = 0.0;
    mLoops = 0;
    ++mGeneration;
}

void AnimationState::setCompleteListener(CompleteListener listener) {
    if (mNotifying) {
        mPendingListener = std::move(listener);
        mHasPendingListener = true;
        return;
    }
    mListener = std::move(listener);
}

void AnimationState::complete() {
    ++mLoops;
    if (!mListener) return;
    mNotifying = true;
    mListener(0, mLoops);
    mNotifying = false;
    if (mHasPendingListener) {
        mListener = std::move(mPendingListener);
        mPendingListener = nullptr;
        mHasPendingListener = false;
    }
}

void AnimationState::update(float dt) {
    if (!mCurrent) return;
    mTime += static_cast<double>(std::max(0.f, dt * mTimeScale));
    double duration = mCurrent->duration;
    unsigned generation = mGeneration;
    if (!mLoop) {
        if (mLoops == 0 && mTime >= duration) complete();
        return;
    }
    if (duration <= 0.0) {
        // A looping animation with no length ends a loop every step.
        complete();
        return;
    }
    for (int i = 0; i < kMaxCompletionsPerStep && mTime >= (mLoops + 1) * duration; ++i) {
        complete();
        if (mGeneration != generation) return;
    }
    // Loop ends beyond the cap are dropped rather than reported late.
    if (mTime >= (mLoops + 1) * duration) mLoops = static_cast<int>(mTime / duration);
}

void AnimationState::apply(Skeleton& skeleton) const {
    skeleton.setToSetupPose();
    if (!mCurrent) return;
    double duration = mCurrent->duration;
    double time = 0.0;
    if (mLoop && duration > 0.0) {
        time = std::fmod(mTime, duration);
    } else {
        time = std::min(mTime, duration);
    }
    mCurrent->apply(skeleton, static_cast<float>(time));
}

} // namespace eng::skeleton
