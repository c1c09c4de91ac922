// Skeleton node: per-frame playback through the scheduler, and region attachments turned into
// draw-list quads (slot colour x attachment colour x the node's displayed colour and opacity).
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"

#include <new>

namespace eng::skeleton {

// Joins an animation state to a skeleton and draws the result. Each update advances the state,
// then pose() applies it and recomputes the world matrices that draw later reads. Methods here
// that change bones recompute those matrices themselves, while slot changes need no such step. A
// node must pass initWithData before its playback, pose or draw methods are used, because that is
// where the skeleton and state are created.
SkeletonAnimation* SkeletonAnimation::createWithData(SkeletonData* data) {
    auto* node = new (std::nothrow) SkeletonAnimation();
    if (node && node->initWithData(data)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

SkeletonAnimation* SkeletonAnimation::createWithFiles(const std::string& jsonPath, const std::string& atlasPath,
                                                      float scale) {
    Atlas* atlas = Atlas::createFromFile(atlasPath);
    if (!atlas) return nullptr;
    SkeletonData* data = SkeletonData::createFromFile(jsonPath, atlas, scale);
    if (!data) return nullptr;
    return createWithData(data);
}

bool SkeletonAnimation::initWithData(SkeletonData* data) {
    if (!Node::init()) return false;
    if (!data) {
        log("skeleton: a skeleton node needs skeleton data");
        return false;
    }
    // The skeleton and the state keep plain pointers into the data, so the node holds it for as
    // long as they exist.
    mData.reset(data);
    mSkeleton = std::make_unique<Skeleton>(*data);
    mState = std::make_unique<AnimationState>(*data);
    scheduleUpdate();
    return true;
}

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    if (!mState->setAnimation(track, name, loop)) return false;
    // Posed right away, so a draw before the next update shows the new animation's start and not
    // the old pose.
    pose();
    return true;
}

void SkeletonAnimation::clearTrack(int track) {
    // Track 0 is the only one, so clearing another does nothing.
    if (track != 0) return;
    mState->clearTrack();
    // With no animation left, this puts the skeleton back in its set-up pose.
    pose();
}

void SkeletonAnimation::setToSetupPose() {
    mSkeleton->setToSetupPose();
    mSkeleton->updateWorldTransform();
}

void SkeletonAnimation::setBonesToSetupPose() {
    mSkeleton->setBonesToSetupPose();
    mSkeleton->updateWorldTransform();
}

// Slots hold no transforms, so the world matrices stay valid.
void SkeletonAnimation::setSlotsToSetupPose() { mSkeleton->setSlotsToSetupPose(); }

bool SkeletonAnimation::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    return mSkeleton->setAttachment(slotName, attachmentName);
}

const std::string& SkeletonAnimation::getCurrentAnimationName() const {
    // Returned by reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return mState->getCurrent() ? mState->getCurrent()->name : none;
}

void SkeletonAnimation::pose() {
    mState->apply(*mSkeleton);
    mSkeleton->updateWorldTransform();
}

void SkeletonAnimation::update(float dt) {
    // With nothing playing the pose is left as it is, so set-up changes made by hand stay.
    if (!mState->getCurrent()) return;
    // The completion listener may take this node off the stage; it must outlive the step.
    retain();
    mState->update(dt);
    // Runs after the listener, so an animation it sets is already shown in this frame.
    pose();
    release();
}

void SkeletonAnimation::draw(DrawContext& context, const AffineTransform& world) {
    if (mDisplayedOpacity == 0) return;
    const float nodeR = mDisplayedColor.r / 255.f;
    const float nodeG = mDisplayedColor.g / 255.f;
    const float nodeB = mDisplayedColor.b / 255.f;
    const float nodeA = mDisplayedOpacity / 255.f;
    for (const Slot& slot : mSkeleton->slots()) {
        const RegionAttachment* attachment = slot.attachment;
        if (!attachment) continue;
        const Color4F& s = slot.color;
        const Color4F& a = attachment->color;
        // Factors multiply per channel: a slot alpha of 0.5, an attachment alpha of 1 and a node
        // opacity of 128 give about 0.25.
        Color4B color =
            Color4F(s.r * a.r * nodeR, s.g * a.g * nodeG, s.b * a.b * nodeB, s.a * a.a * nodeA).toColor4B();
        // Tested after conversion to bytes, so an alpha too faint to reach 1 of 255 is skipped as
        // well.
        if (color.a == 0) continue;
        DrawQuad quad;
        for (int i = 0; i < 4; ++i) {
            // Corners go from bone space to skeleton space, then through the node's transform.
            // Corner i and uv i name the same corner of the picture.
            quad.corners[i] = world.apply(slot.bone->localToWorld(attachment->corners[i]));
            quad.uv[i] = attachment->region->uv[i];
        }
        quad.color = color;
        quad.blend = slot.data->blend;
        quad.texture = attachment->region->page->texture.get();
        quad.owner = this;
        context.list.add(quad);
    }
}

} // namespace eng::skeleton
