// Frame animations: a list of sprite frames shown one after another, shared by name through the
// animation cache, and the Animate action that plays one on a sprite.
#pragma once

#include "engine/action/Action.h"
#include "engine/assets/SpriteFrame.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// Holds no playing state, so many Animate actions can share one animation at once.
class Animation : public Ref {
public:
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);
    ~Animation() override;

    const std::vector<SpriteFrame*>& getFrames() const { return mFrames; }
    float getDelayPerUnit() const { return mDelay; }
    unsigned getLoops() const { return mLoops; }
    // Read when an Animate is initialised, so it affects actions created afterwards.
    void setLoops(unsigned loops) { mLoops = loops; }
    // One loop's length.
    float getDuration() const { return mDelay * static_cast<float>(mFrames.size()); }
    // Read when an Animate stops, so a change reaches actions already running.
    void setRestoreOriginalFrame(bool restore) { mRestoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return mRestoreOriginalFrame; }

private:
    // One reference is held per entry, and no entry is null.
    std::vector<SpriteFrame*> mFrames;
    float mDelay = 0.f;
    unsigned mLoops = 1;
    bool mRestoreOriginalFrame = false;
};

// Holds one reference per name, so an animation stored under two names outlives the removal of
// either.
class AnimationCache {
public:
    static AnimationCache& getInstance();
    void addAnimation(Animation* animation, const std::string& name);
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAll();

private:
    // Private, which leaves getInstance() as the way to reach a cache.
    AnimationCache() = default;
    ~AnimationCache();
    std::unordered_map<std::string, Animation*> mAnimations;
};

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    ~Animate() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateAt(double time) override;
    Animate* clone() const override;
    Animation* getAnimation() const { return mAnimation; }

private:
    Animation* mAnimation = nullptr;
    // Retained at each start; null when the target is not a sprite or has no frame.
    SpriteFrame* mOriginalFrame = nullptr;
    // The index last set in this run, or -1 before the first, so a frame is not set anew on every
    // update.
    int mShownIndex = -1;
};

} // namespace eng
