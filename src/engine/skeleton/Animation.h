// A named skeletal animation: keyed timelines for bones (rotate, translate, scale, shear) and
// slots (attachment, colour). Applying it at a time poses a skeleton that starts from set-up;
// bone values are relative to the set-up pose (added, scale multiplied), slot values absolute.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng::skeleton {

class Skeleton;

// How the value runs from one key to the next; the key's time and value fractions are mapped
// through a bezier from (0, 0) to (1, 1) with the two control points given.
struct Curve {
    enum class Type : uint8_t { Linear, Stepped, Bezier };
    Type type = Type::Linear;
    float cx1 = 0.f;
    float cy1 = 0.f;
    float cx2 = 1.f;
    float cy2 = 1.f;

    // `percent` of the time between two keys (0..1) -> fraction of the value change.
    float apply(float percent) const;
};

enum class BoneProperty : uint8_t { Rotate, Translate, Scale, Shear };

// Keys in time order; Rotate uses values[i].x only (degrees).
struct BoneTimeline {
    int bone = 0;
    BoneProperty property = BoneProperty::Rotate;
    std::vector<float> times;
    std::vector<Vec2> values;
    std::vector<Curve> curves; // curves[i] leads from key i to key i + 1
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<int> attachments; // indices into SkeletonData::attachments(), -1 hides the slot
};

struct ColorTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<Color4F> colors;
    std::vector<Curve> curves;
};

class Animation {
public:
    std::string name;
    // Seconds; the time of the last key of any timeline.
    float duration = 0.f;
    std::vector<BoneTimeline> boneTimelines;
    std::vector<AttachmentTimeline> attachmentTimelines;
    std::vector<ColorTimeline> colorTimelines;

    // Poses `skeleton` (already at its set-up pose) at `time` seconds, 0..duration. Before a
    // timeline's first key the set-up value stays; after its last key the last value holds.
    void apply(Skeleton& skeleton, float time) const;
};

} // namespace eng::skeleton
