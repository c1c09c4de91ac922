// Frame animations and their cache.
#include "engine/action/Animation.h"

#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Plays lists of sprite frames over time and shares them by name. An Animation owns references to
// its frames, the cache owns references to animations, and an Animate owns one to the animation it
// plays, so each stays alive while something above it uses it. Animate::init fixes the action's
// duration from the animation, startWithTarget records the sprite's present frame, update turns
// progress into a frame index, and stop can put the recorded frame back.
Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    return createWith<Animation>(frames, delayPerUnit, loops);
}

// Null frames are dropped and take no time: four entries with one null at 0.1 s give three frames
// and 0.3 s. An empty list is accepted. Frames are appended, so a second call would add to the
// first.
bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    for (SpriteFrame* frame : frames) {
        if (!frame) continue;
        frame->retain();
        mFrames.push_back(frame);
    }
    mDelay = std::max(0.f, delayPerUnit);
    mLoops = std::max(1u, loops);
    return true;
}

Animation::~Animation() {
    for (SpriteFrame* frame : mFrames) frame->release();
}

AnimationCache& AnimationCache::getInstance() {
    static AnimationCache instance;
    return instance;
}

AnimationCache::~AnimationCache() { removeAll(); }

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    // Retain comes before the release below, so adding the same object again under its name cannot
    // drop its last reference in between.
    animation->retain();
    auto [it, inserted] = mAnimations.emplace(name, animation);
    // emplace leaves an existing entry alone, so a taken name has its old animation released and
    // its pointer swapped here.
    if (!inserted) {
        it->second->release();
        it->second = animation;
    }
}

// The pointer is borrowed: a caller that needs it after the entry is removed or replaced must
// retain it.
Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = mAnimations.find(name);
    return it == mAnimations.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimation(const std::string& name) {
    auto it = mAnimations.find(name);
    if (it == mAnimations.end()) return;
    it->second->release();
    mAnimations.erase(it);
}

void AnimationCache::removeAll() {
    // The map holds raw pointers, so clear alone would drop them without giving back the
    // references.
    for (auto& [name, animation] : mAnimations) animation->release();
    mAnimations.clear();
}

Animate* Animate::create(Animation* animation) { return createWith<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    animation->retain();
    mAnimation = animation;
    // Covers all loops: 4 frames at 0.1 s and 3 loops last 1.2 s.
    initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    return true;
}

Animate::~Animate() {
    // Null when init was refused a null animation.
    if (mAnimation) mAnimation->release();
    if (mOriginalFrame) mOriginalFrame->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No real index equals -1, so the first update of each run sets a frame.
    mShownIndex = -1;
    // The action can be started more than once; the frame recorded by the earlier run is given
    // back before a new one is taken.
    if (mOriginalFrame) mOriginalFrame->release();
    mOriginalFrame = nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        mOriginalFrame = sprite->getSpriteFrame();
        if (mOriginalFrame) mOriginalFrame->retain();
    }
}

void Animate::stop() {
    // Without the restore flag the sprite keeps the last frame shown.
    if (mAnimation->getRestoreOriginalFrame() && mOriginalFrame)
        if (auto* sprite = dynamic_cast<Sprite*>(mOriginalTarget)) sprite->setSpriteFrame(mOriginalFrame);
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(mTarget);
    const auto& frames = mAnimation->getFrames();
    if (!sprite || frames.empty()) return;
    double loops = static_cast<double>(mAnimation->getLoops());
    // With 4 frames and 2 loops, t = 0.3 gives position 0.6 and index 2. At t = 0.5 the position
    // is exactly 1.0, which counts as the end of the first loop and gives index 3, not 0. The cap
    // handles an ease that overshoots 1.
    double position = std::min(1.0, static_cast<double>(t)) * loops;
    double within = position - std::floor(position);
    // The end of a loop shows that loop's last frame.
    if (t >= 1.f || (within == 0.0 && position > 0)) within = 1.0;
    int count = static_cast<int>(frames.size());
    // `within` can be exactly 1.0, which would give an index of `count`, one past the end.
    int index = std::min(count - 1, static_cast<int>(within * count));
    // Skips setting the same frame again on every tick, except at the end, where the last frame is
    // always set.
    if (index == mShownIndex && t < 1.f) return;
    mShownIndex = index;
    sprite->setSpriteFrame(frames[static_cast<size_t>(index)]);
}

// The copy shares the Animation and takes its own reference; the recorded frame and shown index
// start fresh.
Animate* Animate::clone() const { return create(mAnimation); }

} // namespace eng
