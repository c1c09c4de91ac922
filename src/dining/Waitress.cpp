// The waitress's three views, the look each route step asks for, and the idle variation.
#include "dining/Waitress.h"

#include "config/SkeletonDataCache.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <string_view>

using eng::skeleton::SkeletonAnimation;

Waitress* Waitress::create() {
    return eng::createWith<Waitress>();
}

// A missing skeleton does not fail the set-up; its member stays null and show() copes with that.
// idle() comes last because it uses the front view.
bool Waitress::init() {
    if (!eng::Sprite::init()) return false;
    mFrontSkeleton = makeSkeleton(FrontSkeleton, 1.f);
    mBackSkeleton = makeSkeleton(BackSkeleton, 1.2f);
    mSideSkeleton = makeSkeleton(SideSkeleton, 1.f);
    idle();
    return true;
}

SkeletonAnimation* Waitress::makeSkeleton(const char* name, float speed) {
    SkeletonDataCache* cache = SkeletonDataCache::getInstance();
    eng::skeleton::SkeletonData* data = cache ? cache->getSkeletonAnimData(name) : nullptr;
    SkeletonAnimation* skeleton = data ? SkeletonAnimation::createWithData(data) : nullptr;
    if (!skeleton) {
        eng::log("waitress: no skeleton %s", name);
        return nullptr;
    }
    skeleton->setScale(SkeletonScale);
    skeleton->setTimeScale(speed);
    skeleton->setVisible(false);
    addChild(skeleton);
    return skeleton;
}

// Hides the old view even when target is null, which leaves her blank instead of stuck in the
// previous look. The set-up pose comes before the new animation, since parts that animation does
// not move would otherwise keep their last pose.
void Waitress::show(SkeletonAnimation* target, const std::string& animation, bool loop) {
    if (mSkeleton) mSkeleton->setVisible(false);
    mSkeleton = target;
    if (!mSkeleton) return;
    mSkeleton->setToSetupPose();
    mSkeleton->setVisible(true);
    mSkeleton->setAnimation(0, animation, loop);
}

// Leaves the scale alone, so the caller chooses left or right by its sign; backRun() and serve()
// set it back to WalkScale.
void Waitress::sideRun() {
    mWalkDir = Sideways;
    show(mSideSkeleton, "walkNP", true);
}

void Waitress::dishRun() {
    mWalkDir = Sideways;
    show(mSideSkeleton, "walkP", true);
}

void Waitress::backRun() {
    setScaleX(WalkScale);
    mWalkDir = UpDown;
    show(mBackSkeleton, "walk", true);
}

void Waitress::frontRun() {
    mWalkDir = UpDown;
    show(mFrontSkeleton, "walk", true);
}

void Waitress::serve() {
    setScaleX(WalkScale);
    // Ends her movement only: work state and walk direction stay as they were.
    stopAllActions();
    show(mBackSkeleton, "serve", false);
}

std::string Waitress::randomIdle() {
    return "idle" + std::to_string(eng::Random::intBetween(1, 3));
}

void Waitress::idle() {
    mWorkState = Idle;
    show(mFrontSkeleton, randomIdle(), true);
    // Drawn once per idle() call and kept for the later changes. With 7, a completion at loop
    // count 6 is ignored and one at 7 picks the next animation, which may be the same one again.
    mIdleLoops = eng::Random::intBetween(5, 10);
    if (!mFrontSkeleton) return;
    // The front view also walks: only an idle animation on the shown front view is varied, and
    // only while she is idle. The loop count starts again with every new animation.
    mFrontSkeleton->setCompleteListener([this](int, int loopCount) {
        if (loopCount < mIdleLoops || mWorkState != Idle || mSkeleton != mFrontSkeleton) return;
        if (!std::string_view(mFrontSkeleton->getCurrentAnimationName()).starts_with("idle")) return;
        mFrontSkeleton->setToSetupPose();
        mFrontSkeleton->setAnimation(0, randomIdle(), true);
    });
}
