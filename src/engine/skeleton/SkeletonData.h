// The shared, read-only half of a skeletal character: bones, slots, the default skin's region
// attachments and the named animations, as read from skeleton JSON over an atlas. Any number of
// `Skeleton` poses (one per animated node) share one SkeletonData.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Atlas.h"

#include <string>
#include <vector>

namespace eng::skeleton {

// Set-up values of a bone, in the skeleton's space: y up, degrees counter-clockwise.
struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1; // always lower than index
    float length = 0.f;
    float x = 0.f;
    float y = 0.f;
    float rotation = 0.f;
    float scaleX = 1.f;
    float scaleY = 1.f;
    float shearX = 0.f;
    float shearY = 0.f;
};

// A picture from the atlas placed on a bone. The corners are fixed at load time in the bone's
// space; a pose only moves the bone.
struct RegionAttachment {
    std::string name; // the name slots and attachment keys use
    std::string path; // the atlas region it shows
    int slot = 0;
    float x = 0.f;
    float y = 0.f;
    float rotation = 0.f;
    float scaleX = 1.f;
    float scaleY = 1.f;
    float width = 0.f;
    float height = 0.f;
    Color4F color;
    const AtlasRegion* region = nullptr;
    // Bottom-left, bottom-right, top-left, top-right corners in bone space (trimmed borders left out).
    Vec2 corners[4];

    void computeCorners();
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color4F color;
    // Index into SkeletonData::attachments(), -1 for none.
    int setupAttachment = -1;
    BlendMode blend = BlendMode::Alpha;
};

class SkeletonData : public Ref {
public:
    // Null and one log line on a missing or malformed file. `scale` multiplies every length.
    static SkeletonData* createFromFile(const std::string& path, Atlas* atlas, float scale = 1.f);
    static SkeletonData* createFromString(const std::string& json, Atlas* atlas, float scale = 1.f,
                                          const std::string& label = "skeleton");

    // For the factory pattern; use the creators above or SkeletonReader.
    bool init(const std::string& json, Atlas* atlas, float scale, const std::string& label);

    const std::vector<BoneData>& bones() const { return mBones; }
    const std::vector<SlotData>& slots() const { return mSlots; }
    const std::vector<RegionAttachment>& attachments() const { return mAttachments; }
    const std::vector<Animation>& animations() const { return mAnimations; }
    const Atlas* atlas() const { return mAtlas.get(); }

    // -1 / null when there is no such name.
    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    int findAttachment(int slot, const std::string& name) const;
    const Animation* findAnimation(const std::string& name) const;

private:
    friend class SkeletonReader;
    RefPtr<Atlas> mAtlas; // the regions attachments point into live as long as this data
    std::vector<BoneData> mBones;
    std::vector<SlotData> mSlots;
    std::vector<RegionAttachment> mAttachments;
    std::vector<Animation> mAnimations;
};

} // namespace eng::skeleton
