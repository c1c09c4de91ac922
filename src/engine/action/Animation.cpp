// Frame animations and their cache.
#include "engine/action/Animation.h"

#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace eng {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    return createWith<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    for (SpriteFrame* frame : frames) {
        // Dropping null entries here lets the destructor and Animate use frames unchecked. A
        // dropped entry takes no time either: a, null, b at 0.1 lasts 0.2.
        if (!frame) continue;
        frame->retain();
        mFrames.push_back(frame);
    }
    // With 0 as the first argument, a NaN delay also becomes 0, because the comparison fails.
    mDelay = std::max(0.f, delayPerUnit);
    // Zero loops would make the duration computed in Animate::init zero.
    mLoops = std::max(1u, loops);
    return true;
}

Animation::~Animation() {
    // A frame listed twice was retained twice, so releasing once per entry balances.
    for (SpriteFrame* frame : mFrames)
        frame->release();
}

AnimationCache& AnimationCache::getInstance() {
    static AnimationCache instance;
    return instance;
}

AnimationCache::~AnimationCache() {
    removeAll();
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    // Retaining comes before the release below, so storing an animation again under its own name
    // cannot destroy it in between.
    animation->retain();
    auto [it, inserted] = mAnimations.emplace(name, animation);
    // emplace leaves an existing entry alone, so the old animation is released and the pointer
    // swapped by hand.
    if (!inserted) {
        it->second->release();
        it->second = animation;
    }
}

// The caller gets no reference of its own and must retain the result to keep it past its removal
// from the cache.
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
    for (auto& [name, animation] : mAnimations)
        animation->release();
    mAnimations.clear();
}

Animate* Animate::create(Animation* animation) {
    return createWith<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    // Refusing null here lets the playing methods use mAnimation unchecked. The destructor still
    // checks, as it can follow a failed init.
    if (!animation) return false;
    animation->retain();
    mAnimation = animation;
    // Four frames at 0.1 for two loops last 0.8. The length is fixed here, so a later setLoops()
    // does not change this action.
    initWithDuration(static_cast<double>(animation->getDelayPerUnit()) *
                     static_cast<double>(animation->getFrames().size()) * animation->getLoops());
    return true;
}

Animate::~Animate() {
    if (mAnimation) mAnimation->release();
    if (mOriginalFrame) mOriginalFrame->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Matches no frame index, so the first update sets a frame even if it is number 0.
    mShownIndex = -1;
    // The action can be started again, and the frame kept from the previous run must be given back
    // first.
    if (mOriginalFrame) mOriginalFrame->release();
    mOriginalFrame = nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        mOriginalFrame = sprite->getSpriteFrame();
        // Keeps the frame alive while the sprite shows others.
        if (mOriginalFrame) mOriginalFrame->retain();
    }
}

void Animate::stop() {
    if (mAnimation->getRestoreOriginalFrame() && mOriginalFrame)
        if (auto* sprite = dynamic_cast<Sprite*>(mOriginalTarget)) sprite->setSpriteFrame(mOriginalFrame);
    ActionInterval::stop();
}

void Animate::update(float t) {
    // An ease may overshoot 1; that counts as the end.
    updateAt(t >= 1.f ? mDuration : t * mDuration);
}

void Animate::updateAt(double time) {
    auto* sprite = dynamic_cast<Sprite*>(mTarget);
    const auto& frames = mAnimation->getFrames();
    if (!sprite || frames.empty()) return;
    size_t count = frames.size();
    double delay = mAnimation->getDelayPerUnit();
    // Frame k of every loop is due from k delays into that loop on; only the very end of the
    // animation holds the last frame, a loop boundary shows the next loop's first.
    size_t index = count - 1;
    // A zero delay counts as the end, which also keeps it out of the division below.
    bool end = time >= mDuration || delay <= 0;
    // With four frames at 0.1 and two loops, time 0.55 gives 5, and 5 % 4 is frame 1 of the second
    // loop. The max keeps a negative time on frame 0.
    if (!end) index = static_cast<size_t>(std::max(0.0, std::floor(time / delay))) % count;
    // Skips frames already showing, except at the end, where the last one is set again regardless.
    if (static_cast<int>(index) == mShownIndex && !end) return;
    mShownIndex = static_cast<int>(index);
    sprite->setSpriteFrame(frames[index]);
}

Animate* Animate::clone() const {
    // The copy shares the animation, which init() retains again, but starts with no shown index or
    // original frame.
    return create(mAnimation);
}

} // namespace eng
