// The shared, read-only half of a skeletal character: bones, slots, every skin's region and mesh
// attachments and the named animations, as read from skeleton JSON over an atlas. Any number of
// `Skeleton` poses (one per animated node) share one SkeletonData.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Atlas.h"

#include <cstdint>
#include <string>
#include <utility>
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

enum class AttachmentType : uint8_t { Region, Mesh };

// A picture from the atlas placed on bones. A region is a quad whose corners are fixed at load
// time in its bone's space; a mesh is triangles over vertices that are either in the slot bone's
// space or weighted over several bones, and that deform keys may move.
struct RegionAttachment {
    AttachmentType type = AttachmentType::Region;
    std::string name; // the name slots and attachment keys use
    std::string path; // the atlas region it shows
    int nameId = -1;  // index into SkeletonData::attachmentNames()
    int slot = 0;
    int skin = 0;
    float x = 0.f;
    float y = 0.f;
    float rotation = 0.f;
    float scaleX = 1.f;
    float scaleY = 1.f;
    float width = 0.f;
    float height = 0.f;
    Color4F color;
    const AtlasRegion* region = nullptr;
    // Region: bottom-left, bottom-right, top-left, top-right corners in bone space (trimmed
    // borders left out).
    Vec2 corners[4];

    // Mesh. Unweighted: x, y per vertex in the slot bone's space. Weighted: per vertex a bone
    // count n, then n times (bone index, x, y, weight).
    std::vector<float> vertices;
    bool weighted = false;
    int vertexCount = 0;
    // Texture coordinates per vertex, already mapped into the atlas page.
    std::vector<Vec2> uvs;
    std::vector<uint16_t> triangles;
    // Floats a deform key holds: 2 per vertex, or 2 per bone entry when weighted.
    size_t deformSize = 0;
    // The attachment whose deform keys move this one (itself, or a linked mesh's parent).
    int deformSource = -1;

    void computeCorners();
    // Maps the file's 0..1 region coordinates (v down, untrimmed picture) into the atlas page.
    void computeMeshUVs(const std::vector<float>& regionUVs);
};
using Attachment = RegionAttachment;

// Attachments of one skin, by slot: (name id, attachment index) pairs.
struct Skin {
    std::string name;
    std::vector<std::vector<std::pair<int, int>>> bySlot;
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color4F color;
    // Name id of the set-up attachment (SkeletonData::attachmentNames()), -1 for none.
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
    const std::vector<Skin>& skins() const { return mSkins; }
    const std::vector<std::string>& attachmentNames() const { return mAttachmentNames; }
    // The "default" skin, -1 when the file has none.
    int defaultSkin() const { return mDefaultSkin; }
    // Per slot, the largest deform any of its meshes needs (so poses never grow buffers).
    const std::vector<size_t>& slotDeformSizes() const { return mSlotDeformSizes; }
    // "2.1.27", "3.8.99", "4.1.00" as written; empty when the file does not say.
    const std::string& version() const { return mVersion; }
    const Atlas* atlas() const { return mAtlas.get(); }

    // -1 / null when there is no such name.
    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    int findSkin(const std::string& name) const;
    int findAttachmentName(const std::string& name) const;
    // The attachment of that name on the slot in `skin`, else in the default skin.
    int findAttachment(int slot, const std::string& name, int skin = -1) const;
    int findAttachmentById(int slot, int nameId, int skin) const;
    const Animation* findAnimation(const std::string& name) const;

private:
    friend class SkeletonReader;
    RefPtr<Atlas> mAtlas; // the regions attachments point into live as long as this data
    std::vector<BoneData> mBones;
    std::vector<SlotData> mSlots;
    std::vector<RegionAttachment> mAttachments;
    std::vector<Animation> mAnimations;
    std::vector<Skin> mSkins;
    std::vector<std::string> mAttachmentNames;
    std::vector<size_t> mSlotDeformSizes;
    int mDefaultSkin = -1;
    std::string mVersion;
};

} // namespace eng::skeleton
