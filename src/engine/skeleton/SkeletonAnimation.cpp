// Skeleton node: per-frame playback through the scheduler, and attachments turned into draw-list
// quads (slot colour x attachment colour x the node's displayed colour and opacity): one per
// region, one per mesh triangle (its last corner repeated, so the second half has no area).
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"

#include <algorithm>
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

SkeletonAnimation* SkeletonAnimation::createWithFiles(const std::string& jsonPath,
                                                      const std::string& atlasPath, float scale) {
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
    mData.reset(data);
    mSkeleton = std::make_unique<Skeleton>(*data);
    mState = std::make_unique<AnimationState>(*data);
    size_t most = 0;
    for (const RegionAttachment& attachment : data->attachments())
        most = std::max(most, static_cast<size_t>(attachment.vertexCount));
    mWorldVertices.resize(most);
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
    // Every part of a pose is overwritten here, so a late pose would be thrown away.
    mPoseStale = false;
    mSkeleton->setToSetupPose();
    mSkeleton->updateWorldTransform();
}

void SkeletonAnimation::setBonesToSetupPose() {
    refreshPose();
    mSkeleton->setBonesToSetupPose();
    mSkeleton->updateWorldTransform();
}

void SkeletonAnimation::setSlotsToSetupPose() {
    refreshPose();
    mSkeleton->setSlotsToSetupPose();
}

bool SkeletonAnimation::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    refreshPose();
    return mSkeleton->setAttachment(slotName, attachmentName);
}

const std::string& SkeletonAnimation::getCurrentAnimationName() const {
    // Returned by reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return mState->getCurrent() ? mState->getCurrent()->name : none;
}

void SkeletonAnimation::pose() const {
    mPoseStale = false;
    mState->apply(*mSkeleton);
    mSkeleton->updateWorldTransform();
}

void SkeletonAnimation::update(float dt) {
    // With nothing playing the pose is left as it is, so set-up changes made by hand stay.
    if (!mState->getCurrent()) return;
    // The completion listener may take this node off the stage; it must outlive the step.
    retain();
    mState->update(dt);
    mPoseStale = true;
    release();
}

bool SkeletonAnimation::setSkin(const std::string& skinName) {
    if (!mSkeleton->setSkin(skinName)) {
        log("skeleton: no skin named '%s'", skinName.c_str());
        return false;
    }
    // The set-up attachments come from the new skin at once; a playing animation keeps playing.
    mSkeleton->setSlotsToSetupPose();
    pose();
    return true;
}

void SkeletonAnimation::draw(DrawContext& context, const AffineTransform& world) {
    if (mDisplayedOpacity == 0) return;
    refreshPose();
    const float nodeR = mDisplayedColor.r / 255.f;
    const float nodeG = mDisplayedColor.g / 255.f;
    const float nodeB = mDisplayedColor.b / 255.f;
    const float nodeA = mDisplayedOpacity / 255.f;
    for (int index : mSkeleton->drawOrder()) {
        const Slot& slot = mSkeleton->slots()[static_cast<size_t>(index)];
        const RegionAttachment* attachment = slot.attachment;
        if (!attachment) continue;
        const Color4F& s = slot.color;
        const Color4F& a = attachment->color;
        Color4B color =
            Color4F(s.r * a.r * nodeR, s.g * a.g * nodeG, s.b * a.b * nodeB, s.a * a.a * nodeA).toColor4B();
        if (color.a == 0) continue;
        // Each quad is filled in the list's own slot (cheaper than one built aside and copied in),
        // every field of it, since the slot holds whatever it held last frame.
        auto nextQuad = [&]() -> DrawQuad& {
            DrawQuad& quad = context.list.push();
            quad.color = color;
            quad.blend = slot.data->blend;
            quad.texture = attachment->region->page->texture.get();
            quad.owner = this;
            return quad;
        };
        if (attachment->type == AttachmentType::Region) {
            DrawQuad& quad = nextQuad();
            for (int i = 0; i < 4; ++i) {
                quad.corners[i] = world.apply(slot.bone->localToWorld(attachment->corners[i]));
                quad.uv[i] = attachment->region->uv[i];
            }
            continue;
        }
        // Grows only the first time a larger mesh is drawn.
        if (mWorldVertices.size() < static_cast<size_t>(attachment->vertexCount))
            mWorldVertices.resize(static_cast<size_t>(attachment->vertexCount));
        mSkeleton->computeWorldVertices(slot, mWorldVertices.data());
        const std::vector<uint16_t>& triangles = attachment->triangles;
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            DrawQuad& quad = nextQuad();
            for (int corner = 0; corner < 3; ++corner) {
                uint16_t vertex = triangles[t + static_cast<size_t>(corner)];
                quad.corners[corner] = world.apply(mWorldVertices[vertex]);
                quad.uv[corner] = attachment->uvs[vertex];
            }
            quad.corners[3] = quad.corners[2];
            quad.uv[3] = quad.uv[2];
        }
    }
}

} // namespace eng::skeleton
