// A named skeletal animation: keyed timelines for bones (rotate, translate, scale, shear, combined
// and per axis), slots (attachment, colour, mesh deform) and the draw order, plus its events.
// Applying it at a time poses a skeleton that starts from set-up; bone values are relative to the
// set-up pose (added, scale multiplied), slot values absolute.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng::skeleton {

class CurveMemo;
class Skeleton;

// How a value runs from one key to the next. A fraction curve (older files) maps the fraction of
// the key span through a bezier from (0, 0) to (1, 1) with the two control points given; an
// absolute curve (newer files) holds its control points in seconds and in the value's own units.
struct Curve {
    enum class Type : uint8_t { Linear, Stepped, Bezier };
    Type type = Type::Linear;
    float cx1 = 0.f;
    float cy1 = 0.f;
    float cx2 = 1.f;
    float cy2 = 1.f;
    bool absolute = false;

    // `percent` of the time between two keys (0..1) -> fraction of the value change (fraction form).
    float apply(float percent, CurveMemo* memo = nullptr) const;
    // The value at `time` between the keys (t0, v0) and (t1, v1), in either form.
    float value(float t0, float v0, float t1, float v1, float time, CurveMemo* memo = nullptr) const;
};

// The last few bezier lookups of one pose, given again for the same question: a rig's timelines
// mostly share one ease curve and their key times, so a pose asks the same lookup many times.
class CurveMemo {
public:
    // Where the bezier from 0 to 1 with inner x controls x1, x2 reaches x (see Curve).
    float parameterAt(float x1, float x2, float x);

private:
    struct Lookup {
        uint32_t x1 = 0;
        uint32_t x2 = 0;
        uint32_t x = 0;
        float t = -1.f; // none yet
    };
    Lookup mLookups[4];
    int mNext = 0;
};

// Keys in time order, each with `channels` values; curves[key * curveStride + channel] leads from
// that key to the next (older files share one curve between all channels: stride 1).
struct KeyedValues {
    int channels = 1;
    int curveStride = 1;
    std::vector<float> times;
    std::vector<float> values;
    std::vector<Curve> curves;

    size_t keyCount() const { return times.size(); }
    float valueOf(size_t key, int channel) const {
        return values[key * static_cast<size_t>(channels) + channel];
    }
    // Fills out[0, channels) with the values at `time`, which is at or after the first key.
    void sample(float time, float* out, CurveMemo* memo = nullptr) const;
};

// Rotate and the per-axis kinds use one channel; translate, scale and shear two (x, y).
enum class BoneProperty : uint8_t {
    Rotate,
    Translate,
    Scale,
    Shear,
    TranslateX,
    TranslateY,
    ScaleX,
    ScaleY,
    ShearX,
    ShearY
};

struct BoneTimeline {
    int bone = 0;
    BoneProperty property = BoneProperty::Rotate;
    KeyedValues keys;
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    // Attachment name ids (SkeletonData::attachmentNames()), -1 hides the slot.
    std::vector<int> names;
    // What each name shows with the default skin alone (attachment index, -1 for nothing).
    std::vector<int> defaultAttachments;
};

// Which slot colour channels the values hold, in order (a second, dark tint is read and left out).
enum class ColorChannels : uint8_t { Rgba, Rgb, Alpha };

struct ColorTimeline {
    int slot = 0;
    ColorChannels kind = ColorChannels::Rgba;
    KeyedValues keys;
};

// Vertex offsets of one mesh attachment: for each key the full deform vector (offsets from the
// set-up vertices; for weighted meshes, offsets of every bone-local entry).
struct DeformTimeline {
    int slot = 0;
    int attachment = 0; // index into SkeletonData::attachments()
    size_t size = 0;    // floats per key
    std::vector<float> times;
    std::vector<float> offsets; // times.size() * size
    std::vector<Curve> curves;  // the mix from one key to the next (0..1)
};

// Slot orders in drawing order, one full order per key.
struct DrawOrderTimeline {
    std::vector<float> times;
    std::vector<int> orders; // times.size() * slot count
};

struct EventKey {
    float time = 0.f;
    std::string name;
    int intValue = 0;
    float floatValue = 0.f;
    std::string stringValue;
};

class Animation {
public:
    std::string name;
    // Seconds; the time of the last key of any timeline, read or left out.
    float duration = 0.f;
    std::vector<BoneTimeline> boneTimelines;
    std::vector<AttachmentTimeline> attachmentTimelines;
    std::vector<ColorTimeline> colorTimelines;
    std::vector<DeformTimeline> deformTimelines;
    DrawOrderTimeline drawOrder;
    std::vector<EventKey> events;

    // Poses `skeleton` (already at its set-up pose) at `time` seconds, 0..duration. Before a
    // timeline's first key the set-up value stays; after its last key the last value holds.
    void apply(Skeleton& skeleton, float time) const;
};

} // namespace eng::skeleton
