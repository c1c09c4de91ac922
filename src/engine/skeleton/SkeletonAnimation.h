// The scene node of a skeletal character: a pose over shared skeleton data, played on track 0,
// drawn in the pose's draw order: one quad per region attachment, triangles for meshes. The skeleton's origin
// is the node's origin; the node's scale, rotation, colour and opacity apply on top.
#pragma once

#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

#include <memory>
#include <string>
#include <vector>

namespace eng::skeleton {

class SkeletonAnimation : public Node {
public:
    using CompleteListener = AnimationState::CompleteListener;

    // The data is shared with every other node made from it and kept alive while this node lives.
    static SkeletonAnimation* createWithData(SkeletonData* data);
    // Reads an atlas and skeleton of its own; null (with the readers' log line) when either is bad.
    static SkeletonAnimation* createWithFiles(const std::string& jsonPath, const std::string& atlasPath,
                                              float scale = 1.f);

    SkeletonAnimation() = default;
    bool initWithData(SkeletonData* data);

    // Starts the animation from its beginning and shows its first frame at once; false (one log
    // line) for an unknown name or a track other than 0, and the current animation goes on.
    bool setAnimation(int track, const std::string& name, bool loop);
    void clearTrack(int track = 0);
    // Playback speed: 1 is as authored.
    void setTimeScale(float scale) { mState->setTimeScale(scale); }
    float getTimeScale() const { return mState->getTimeScale(); }
    // Called at the end of every loop, and once at the end of a one-shot animation. It may set
    // another animation or replace itself.
    void setCompleteListener(CompleteListener listener) { mState->setCompleteListener(std::move(listener)); }

    // While an animation plays every frame starts again from the set-up pose, so changes made
    // here by hand last only until the next update.
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);
    // Shows the named skin over the default one (an empty name: the default alone); false and one
    // log line for an unknown name.
    bool setSkin(const std::string& skinName);

    SkeletonData* getSkeletonData() const { return mData.get(); }
    // The pose at the current time (made now if an update left it for later). A reference kept
    // across an update may show an older pose: ask again.
    Skeleton& getSkeleton() {
        refreshPose();
        return *mSkeleton;
    }
    const Skeleton& getSkeleton() const {
        refreshPose();
        return *mSkeleton;
    }
    // The pose is brought up to date first, so changing the state here poses from the next update.
    AnimationState& getState() {
        refreshPose();
        return *mState;
    }
    const AnimationState& getState() const { return *mState; }
    const std::string& getCurrentAnimationName() const;

    // Advances the animation. The pose follows when it is next needed (drawn, read or changed by
    // hand), so a hidden skeleton costs only its clock.
    void update(float dt) override;
    void draw(DrawContext& context, const AffineTransform& worldTransform) override;

private:
    void pose() const;
    void refreshPose() const {
        if (mPoseStale) pose();
    }

    RefPtr<SkeletonData> mData;
    std::unique_ptr<Skeleton> mSkeleton;
    std::unique_ptr<AnimationState> mState;
    // Mesh vertices in skeleton space, reused from frame to frame.
    std::vector<Vec2> mWorldVertices;
    // The state has moved on since the skeleton was last posed.
    mutable bool mPoseStale = false;
};

} // namespace eng::skeleton
