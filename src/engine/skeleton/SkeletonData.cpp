// Lookups over the shared skeleton data (skins fall back to the default one), the bone-space
// corners of region attachments and the page coordinates of mesh vertices.
#include "engine/skeleton/SkeletonData.h"

#include "engine/skeleton/SkeletonReader.h"

#include <cmath>

namespace eng::skeleton {

// Places an attachment's four corners in bone space ahead of time, so drawing only has to run them
// through matrices; they must be computed again if the region, size, scale, rotation or position
// changes. Loading is handed to a SkeletonReader given the atlas and scale. Lookups are linear,
// match names exactly and return the first hit, with -1 or null for none.
void RegionAttachment::computeCorners() {
    // The picture is centred on (x, y); a trimmed region covers only part of the original, so its
    // corners are placed by the trim offsets, scaled from atlas pixels to the attachment size.
    float originalW = region && region->originalWidth > 0.f ? region->originalWidth : width;
    float originalH = region && region->originalHeight > 0.f ? region->originalHeight : height;
    // Units per atlas pixel: a width of 100 over an original of 50 at scale 1 gives 2. A zero
    // original gives 0 instead of a division by zero.
    float pixelX = originalW > 0.f ? width / originalW * scaleX : 0.f;
    float pixelY = originalH > 0.f ? height / originalH * scaleY : 0.f;
    float left = -width * 0.5f * scaleX + (region ? region->offsetX : 0.f) * pixelX;
    float bottom = -height * 0.5f * scaleY + (region ? region->offsetY : 0.f) * pixelY;
    // With those numbers, an offset of 5 and a region 40 wide, left is -50 + 10 = -40 and right is
    // 40. Without a region the full width is used.
    float right = left + (region ? region->width : originalW) * pixelX;
    float top = bottom + (region ? region->height : originalH) * pixelY;
    float radians = degreesToRadians(rotation);
    float cosR = std::cos(radians);
    float sinR = std::sin(radians);
    const Vec2 local[4] = {{left, bottom}, {right, bottom}, {left, top}, {right, top}};
    for (int i = 0; i < 4; ++i) {
        // Turns about the attachment's own centre first, then moves to (x, y); the other order
        // would swing it around the bone's origin.
        corners[i] = {local[i].x * cosR - local[i].y * sinR + x, local[i].x * sinR + local[i].y * cosR + y};
    }
}

void RegionAttachment::computeMeshUVs(const std::vector<float>& regionUVs) {
    uvs.resize(regionUVs.size() / 2);
    if (!region) return;
    // File coordinates cover the untrimmed picture, v running down; the page holds only the kept
    // part, whose corners uv[] gives (bl, br, tl, tr) with any turn already undone.
    float originalW = region->originalWidth > 0.f ? region->originalWidth : region->width;
    float originalH = region->originalHeight > 0.f ? region->originalHeight : region->height;
    float keptW = region->width > 0.f ? region->width : 1.f;
    float keptH = region->height > 0.f ? region->height : 1.f;
    float keptTop = originalH - region->offsetY - region->height;
    const Vec2 topLeft = region->uv[2];
    const Vec2 across = region->uv[3] - region->uv[2];
    const Vec2 down = region->uv[0] - region->uv[2];
    for (size_t i = 0; i < uvs.size(); ++i) {
        float s = (regionUVs[2 * i] * originalW - region->offsetX) / keptW;
        float t = (regionUVs[2 * i + 1] * originalH - keptTop) / keptH;
        uvs[i] = topLeft + across * s + down * t;
    }
}

SkeletonData* SkeletonData::createFromFile(const std::string& path, Atlas* atlas, float scale) {
    SkeletonReader reader(atlas);
    reader.setScale(scale);
    return reader.readFile(path);
}

SkeletonData* SkeletonData::createFromString(const std::string& json, Atlas* atlas, float scale,
                                             const std::string& label) {
    SkeletonReader reader(atlas);
    reader.setScale(scale);
    return reader.readString(json, label);
}

bool SkeletonData::init(const std::string& json, Atlas* atlas, float scale, const std::string& label) {
    SkeletonReader reader(atlas);
    reader.setScale(scale);
    // Fills this object in place.
    return reader.parseInto(*this, json, label);
}

int SkeletonData::findBone(const std::string& name) const {
    for (const BoneData& bone : mBones) {
        if (bone.name == name) return bone.index;
    }
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (const SlotData& slot : mSlots) {
        if (slot.name == name) return slot.index;
    }
    return -1;
}

int SkeletonData::findSkin(const std::string& name) const {
    for (size_t i = 0; i < mSkins.size(); ++i) {
        if (mSkins[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int SkeletonData::findAttachmentName(const std::string& name) const {
    for (size_t i = 0; i < mAttachmentNames.size(); ++i) {
        if (mAttachmentNames[i] == name) return static_cast<int>(i);
    }
    return -1;
}

int SkeletonData::findAttachment(int slot, const std::string& name, int skin) const {
    int id = findAttachmentName(name);
    return id < 0 ? -1 : findAttachmentById(slot, id, skin);
}

int SkeletonData::findAttachmentById(int slot, int nameId, int skin) const {
    if (slot < 0 || nameId < 0) return -1;
    for (int which : {skin, mDefaultSkin}) {
        if (which < 0 || which >= static_cast<int>(mSkins.size())) continue;
        const auto& bySlot = mSkins[static_cast<size_t>(which)].bySlot;
        if (slot >= static_cast<int>(bySlot.size())) continue;
        for (const auto& [id, index] : bySlot[static_cast<size_t>(slot)]) {
            if (id == nameId) return index;
        }
    }
    return -1;
}

const Animation* SkeletonData::findAnimation(const std::string& name) const {
    for (const Animation& animation : mAnimations) {
        // Points into the list, so it holds only while the data lives and its animations are
        // unchanged.
        if (animation.name == name) return &animation;
    }
    return nullptr;
}

} // namespace eng::skeleton
