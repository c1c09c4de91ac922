// One pose of a skeletal character over shared SkeletonData: bones with local values and world
// transforms, slots with their current attachment, colour and mesh deform, the draw order and the
// chosen skin. World space here is the skeleton's own (y up, degrees counter-clockwise); the
// owning node maps it onto the screen.
#pragma once

#include "engine/core/Math.h"
#include "engine/skeleton/SkeletonData.h"

#include <string>
#include <vector>

namespace eng::skeleton {

struct Bone {
    const BoneData* data = nullptr;
    const Bone* parent = nullptr;
    float x = 0.f;
    float y = 0.f;
    float rotation = 0.f;
    float scaleX = 1.f;
    float scaleY = 1.f;
    float shearX = 0.f;
    float shearY = 0.f;
    // Bone space -> skeleton space: (a * x + b * y + worldX, c * x + d * y + worldY).
    float a = 1.f;
    float b = 0.f;
    float c = 0.f;
    float d = 1.f;
    float worldX = 0.f;
    float worldY = 0.f;

    void setToSetupPose();
    Vec2 localToWorld(Vec2 p) const { return {a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY}; }
    float getWorldRotationX() const;
    float getWorldScaleX() const;
    float getWorldScaleY() const;
};

struct Slot {
    const SlotData* data = nullptr;
    const Bone* bone = nullptr;
    Color4F color;
    const RegionAttachment* attachment = nullptr;
    // Deform of the shown mesh, when a deform key moved it this pose (`deformed`); its room is
    // taken once, for the largest mesh the slot can show.
    std::vector<float> deform;
    bool deformed = false;
};

class Skeleton {
public:
    // `data` must outlive the skeleton.
    explicit Skeleton(const SkeletonData& data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& getData() const { return *mData; }
    std::vector<Bone>& bones() { return mBones; }
    const std::vector<Bone>& bones() const { return mBones; }
    std::vector<Slot>& slots() { return mSlots; }
    const std::vector<Slot>& slots() const { return mSlots; }
    Bone* findBone(const std::string& name);
    Slot* findSlot(const std::string& name);

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // Recomputes every bone's world transform from its local values, parents first.
    void updateWorldTransform();

    // Shows the attachment of that name on the slot, or hides it when `attachmentName` is empty;
    // false (and nothing changes) when either is unknown.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);
    // Attachments are looked up in this skin first, then in the default one; an empty name keeps
    // the default only. False (and nothing changes) for an unknown name. Takes effect with the
    // next set-up of the slots.
    bool setSkin(const std::string& skinName);
    int getSkin() const { return mSkin; }
    // The attachment a name id stands for on a slot, through the skin, else the default skin.
    const RegionAttachment* resolveAttachment(int slot, int nameId) const;

    // Slot indices in drawing order.
    std::vector<int>& drawOrder() { return mDrawOrder; }
    const std::vector<int>& drawOrder() const { return mDrawOrder; }

    // The slot's region corners in skeleton space (bl, br, tl, tr), from the last world update;
    // false when the slot shows nothing or a mesh.
    bool computeWorldCorners(const Slot& slot, Vec2 out[4]) const;
    // The slot's mesh vertices in skeleton space, deform included; false unless it shows a mesh.
    // `out` must hold the attachment's vertexCount points.
    bool computeWorldVertices(const Slot& slot, Vec2* out) const;

private:
    const SkeletonData* mData = nullptr;
    std::vector<Bone> mBones;
    std::vector<Slot> mSlots;
    void resolveSetupAttachments();

    std::vector<int> mDrawOrder;
    // Each slot's set-up attachment through the current skin, so a set-up pose looks nothing up.
    std::vector<const RegionAttachment*> mSetupAttachments;
    int mSkin = -1;
};

} // namespace eng::skeleton
