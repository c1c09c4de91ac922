// Pose state and world transforms. A bone's local matrix is rotation (+ shear per axis) with
// scale; its world matrix is its parent's world matrix times that, so parents must come first.
#include "engine/skeleton/Skeleton.h"

#include <cassert>
#include <cmath>

namespace eng::skeleton {

// Keeps one pose over shared data: the constructor links bones and slots to their data, set-up
// values are copied into the local fields, and updateWorldTransform turns those into the matrices
// the corner and vertex methods read. Changing a local value leaves a to d, worldX and worldY as
// they were until updateWorldTransform runs again. A skin change likewise reaches the slots only
// through setSlotsToSetupPose, which copies pointers cached by resolveSetupAttachments.
void Bone::setToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
    shearX = data->shearX;
    shearY = data->shearY;
}

// Angle of the bone's x axis, the matrix column (a, c), in degrees from -180 to 180: a = 0 and c =
// 2 give 90.
float Bone::getWorldRotationX() const {
    return radiansToDegrees(std::atan2(c, a));
}
// Length of the column (a, c), so the sign of a mirrored scale is lost: a root bone with scaleX -2
// reports 2.
float Bone::getWorldScaleX() const {
    return std::sqrt(a * a + c * c);
}
float Bone::getWorldScaleY() const {
    return std::sqrt(b * b + d * d);
}

Skeleton::Skeleton(const SkeletonData& data) : mData(&data) {
    // Sized once, before any pointer is taken: parent and slot.bone point into this vector, and
    // resizing it later would leave them dangling.
    mBones.resize(data.bones().size());
    for (size_t i = 0; i < mBones.size(); ++i) {
        const BoneData& boneData = data.bones()[i];
        mBones[i].data = &boneData;
        assert(boneData.parent < static_cast<int>(i));
        if (boneData.parent >= 0) mBones[i].parent = &mBones[static_cast<size_t>(boneData.parent)];
    }
    mSlots.resize(data.slots().size());
    mDrawOrder.resize(mSlots.size());
    for (size_t i = 0; i < mSlots.size(); ++i) {
        const SlotData& slotData = data.slots()[i];
        mSlots[i].data = &slotData;
        mSlots[i].bone = &mBones[static_cast<size_t>(slotData.bone)];
        // Only capacity is taken; the size stays 0 until a deform is written.
        if (i < data.slotDeformSizes().size()) mSlots[i].deform.reserve(data.slotDeformSizes()[i]);
    }
    // A file without a default skin shows its first skin rather than nothing.
    if (data.defaultSkin() < 0 && !data.skins().empty()) mSkin = 0;
    // Must come before the set-up pose, which reads mSetupAttachments for each slot; the world
    // transforms come last because they need the local values.
    resolveSetupAttachments();
    setToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(const std::string& name) {
    int index = mData->findBone(name);
    return index >= 0 ? &mBones[static_cast<size_t>(index)] : nullptr;
}

Slot* Skeleton::findSlot(const std::string& name) {
    int index = mData->findSlot(name);
    return index >= 0 ? &mSlots[static_cast<size_t>(index)] : nullptr;
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& bone : mBones)
        bone.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    for (size_t i = 0; i < mSlots.size(); ++i) {
        Slot& slot = mSlots[i];
        slot.color = slot.data->color;
        slot.attachment = mSetupAttachments[i];
        slot.deformed = false;
        // Back to the data's own slot order, undoing any reordering.
        mDrawOrder[i] = static_cast<int>(i);
    }
}

const RegionAttachment* Skeleton::resolveAttachment(int slot, int nameId) const {
    int index = mData->findAttachmentById(slot, nameId, mSkin);
    return index >= 0 ? &mData->attachments()[static_cast<size_t>(index)] : nullptr;
}

bool Skeleton::setSkin(const std::string& skinName) {
    // An empty name gives -1, which the attachment lookup skips, leaving the default skin alone.
    int skin = skinName.empty() ? -1 : mData->findSkin(skinName);
    if (skin < 0 && !skinName.empty()) return false;
    mSkin = skin;
    resolveSetupAttachments();
    return true;
}

void Skeleton::resolveSetupAttachments() {
    mSetupAttachments.resize(mSlots.size());
    for (size_t i = 0; i < mSlots.size(); ++i)
        mSetupAttachments[i] = resolveAttachment(static_cast<int>(i), mSlots[i].data->setupAttachment);
}

void Skeleton::updateWorldTransform() {
    for (Bone& bone : mBones) {
        // The x axis points along rotation + shearX and the y axis 90 degrees further plus shearY,
        // so unequal shears skew the bone. Rotation 90, scale 2 by 1 and no shear give la = 0, lb
        // = -1, lc = 2, ld = 0.
        float rx = degreesToRadians(bone.rotation + bone.shearX);
        float ry = degreesToRadians(bone.rotation + 90.f + bone.shearY);
        float la = std::cos(rx) * bone.scaleX;
        float lb = std::cos(ry) * bone.scaleY;
        float lc = std::sin(rx) * bone.scaleX;
        float ld = std::sin(ry) * bone.scaleY;
        const Bone* parent = bone.parent;
        if (!parent) {
            bone.a = la;
            bone.b = lb;
            bone.c = lc;
            bone.d = ld;
            bone.worldX = bone.x;
            bone.worldY = bone.y;
            continue;
        }
        bone.a = parent->a * la + parent->b * lc;
        bone.b = parent->a * lb + parent->b * ld;
        bone.c = parent->c * la + parent->d * lc;
        bone.d = parent->c * lb + parent->d * ld;
        // The local position is carried through the parent's matrix: under a parent at (10, 0)
        // turned 90 degrees, a child at x = 5, y = 0 lands at (10, 5).
        bone.worldX = parent->a * bone.x + parent->b * bone.y + parent->worldX;
        bone.worldY = parent->c * bone.x + parent->d * bone.y + parent->worldY;
    }
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    int slotIndex = mData->findSlot(slotName);
    if (slotIndex < 0) return false;
    Slot& slot = mSlots[static_cast<size_t>(slotIndex)];
    if (attachmentName.empty()) {
        slot.attachment = nullptr;
        return true;
    }
    int index = mData->findAttachment(slotIndex, attachmentName, mSkin);
    if (index < 0) return false;
    slot.attachment = &mData->attachments()[static_cast<size_t>(index)];
    // The stored deform was made for the attachment shown before; left on, it could move another
    // mesh with the same deform size.
    slot.deformed = false;
    return true;
}

bool Skeleton::computeWorldCorners(const Slot& slot, Vec2 out[4]) const {
    if (!slot.attachment || slot.attachment->type != AttachmentType::Region) return false;
    for (int i = 0; i < 4; ++i)
        out[i] = slot.bone->localToWorld(slot.attachment->corners[i]);
    return true;
}

bool Skeleton::computeWorldVertices(const Slot& slot, Vec2* out) const {
    const RegionAttachment* mesh = slot.attachment;
    if (!mesh || mesh->type != AttachmentType::Mesh) return false;
    // A deform whose size doesn't match this mesh is ignored, which keeps the indexing below
    // within its bounds.
    const float* deform =
        slot.deformed && slot.deform.size() == mesh->deformSize ? slot.deform.data() : nullptr;
    const std::vector<float>& v = mesh->vertices;
    if (!mesh->weighted) {
        // An unweighted deform holds the moved vertices themselves.
        const float* points = deform ? deform : v.data();
        for (int i = 0; i < mesh->vertexCount; ++i)
            out[i] = slot.bone->localToWorld({points[2 * i], points[2 * i + 1]});
        return true;
    }
    // Weighted vertices are packed as a bone count, then bone index, x, y and weight per bone.
    // With {2, 0, 4, 0, 0.5, 1, 2, 0, 0.5} one vertex blends (4, 0) on bone 0 and (2, 0) on bone 1
    // half each, and `at` ends at 9.
    size_t at = 0;
    size_t entry = 0;
    for (int i = 0; i < mesh->vertexCount && at < v.size(); ++i) {
        int count = static_cast<int>(v[at++]);
        Vec2 sum;
        for (int k = 0; k < count && at + 3 < v.size(); ++k, at += 4, ++entry) {
            const Bone& bone = mBones[static_cast<size_t>(v[at])];
            Vec2 local{v[at + 1], v[at + 2]};
            // Here the deform holds offsets in bone space, one pair per bone influence rather than
            // per vertex, so `entry` runs on across vertices.
            if (deform) local += Vec2(deform[2 * entry], deform[2 * entry + 1]);
            // Weights are used as stored, without normalising, so they need to add up to 1 for
            // each vertex.
            sum += bone.localToWorld(local) * v[at + 3];
        }
        out[i] = sum;
    }
    return true;
}

} // namespace eng::skeleton
