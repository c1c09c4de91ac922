// Timeline evaluation: find the key pair around the time, run each value along its curve, apply.
// Nothing here allocates (deform buffers are sized when the pose is made), so posing every frame
// is free of heap traffic.
#include "engine/skeleton/Animation.h"

#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace eng::skeleton {

namespace {

// Coordinate of a cubic bezier from p0 to p3 with inner control values p1, p2, at parameter t.
float cubic(float p0, float p1, float p2, float p3, float t) {
    float u = 1.f - t;
    return u * u * u * p0 + 3.f * u * u * t * p1 + 3.f * u * t * t * p2 + t * t * t * p3;
}

// The y of the bezier (x0, y0) (x1, y1) (x2, y2) (x3, y3) where its x is `x`. Control x values
// are held inside [x0, x3] so x rises along the curve and bisection finds the one parameter.
float bezierAt(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, float x) {
    x1 = std::clamp(x1, x0, x3);
    x2 = std::clamp(x2, x0, x3);
    float low = 0.f;
    float high = 1.f;
    for (int step = 0; step < 24; ++step) {
        float t = 0.5f * (low + high);
        if (cubic(x0, x1, x2, x3, t) < x) {
            low = t;
        } else {
            high = t;
        }
    }
    return cubic(y0, y1, y2, y3, 0.5f * (low + high));
}

// The key at or before `time` (keys sorted, time >= times[0]).
size_t keyBefore(const std::vector<float>& times, float time) {
    auto after = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<size_t>(after - times.begin()) - 1;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

void applyBone(const BoneTimeline& timeline, Skeleton& skeleton, float time) {
    const KeyedValues& keys = timeline.keys;
    if (keys.times.empty() || time < keys.times.front()) return;
    Bone& bone = skeleton.bones()[static_cast<size_t>(timeline.bone)];
    const BoneData& setup = *bone.data;
    float first = keys.valueAt(0, time);
    switch (timeline.property) {
    case BoneProperty::Rotate:
        bone.rotation = setup.rotation + first;
        break;
    case BoneProperty::Translate:
        bone.x = setup.x + first;
        bone.y = setup.y + keys.valueAt(1, time);
        break;
    case BoneProperty::Scale:
        bone.scaleX = setup.scaleX * first;
        bone.scaleY = setup.scaleY * keys.valueAt(1, time);
        break;
    case BoneProperty::Shear:
        bone.shearX = setup.shearX + first;
        bone.shearY = setup.shearY + keys.valueAt(1, time);
        break;
    case BoneProperty::TranslateX:
        bone.x = setup.x + first;
        break;
    case BoneProperty::TranslateY:
        bone.y = setup.y + first;
        break;
    case BoneProperty::ScaleX:
        bone.scaleX = setup.scaleX * first;
        break;
    case BoneProperty::ScaleY:
        bone.scaleY = setup.scaleY * first;
        break;
    case BoneProperty::ShearX:
        bone.shearX = setup.shearX + first;
        break;
    case BoneProperty::ShearY:
        bone.shearY = setup.shearY + first;
        break;
    }
}

void applyColor(const ColorTimeline& timeline, Skeleton& skeleton, float time) {
    const KeyedValues& keys = timeline.keys;
    if (keys.times.empty() || time < keys.times.front()) return;
    Color4F& color = skeleton.slots()[static_cast<size_t>(timeline.slot)].color;
    switch (timeline.kind) {
    case ColorChannels::Rgba:
        color.a = keys.valueAt(3, time);
        [[fallthrough]];
    case ColorChannels::Rgb:
        color.r = keys.valueAt(0, time);
        color.g = keys.valueAt(1, time);
        color.b = keys.valueAt(2, time);
        break;
    case ColorChannels::Alpha:
        color.a = keys.valueAt(0, time);
        break;
    }
}

void applyDeform(const DeformTimeline& timeline, Skeleton& skeleton, float time) {
    if (timeline.times.empty() || time < timeline.times.front()) return;
    Slot& slot = skeleton.slots()[static_cast<size_t>(timeline.slot)];
    const RegionAttachment* mesh = slot.attachment;
    if (!mesh || mesh->deformSource != timeline.attachment || mesh->deformSize != timeline.size) return;
    size_t i = keyBefore(timeline.times, time);
    float mix = 0.f;
    if (i + 1 < timeline.times.size())
        mix = timeline.curves[i].value(timeline.times[i], 0.f, timeline.times[i + 1], 1.f, time);
    const float* from = timeline.offsets.data() + i * timeline.size;
    const float* to = i + 1 < timeline.times.size() ? from + timeline.size : from;
    // The reserved room always fits: it was sized for the largest mesh of the slot.
    slot.deform.resize(timeline.size);
    // Unweighted meshes keep the moved vertices themselves, weighted ones the offsets.
    const float* base = mesh->weighted ? nullptr : mesh->vertices.data();
    for (size_t k = 0; k < timeline.size; ++k)
        slot.deform[k] = (base ? base[k] : 0.f) + lerp(from[k], to[k], mix);
    slot.deformed = true;
}

} // namespace

float Curve::apply(float percent) const {
    switch (type) {
    case Type::Linear:
        return percent;
    case Type::Stepped:
        return percent >= 1.f ? 1.f : 0.f;
    case Type::Bezier:
        break;
    }
    if (percent <= 0.f) return 0.f;
    if (percent >= 1.f) return 1.f;
    return bezierAt(0.f, 0.f, cx1, cy1, cx2, cy2, 1.f, 1.f, percent);
}

float Curve::value(float t0, float v0, float t1, float v1, float time) const {
    float span = t1 - t0;
    if (!(span > 0.f) || time >= t1) return type == Type::Stepped && time < t1 ? v0 : v1;
    if (time <= t0) return v0;
    if (type == Type::Bezier && absolute) return bezierAt(t0, v0, cx1, cy1, cx2, cy2, t1, v1, time);
    return lerp(v0, v1, apply((time - t0) / span));
}

float KeyedValues::valueAt(int channel, float time) const {
    size_t i = keyBefore(times, time);
    float from = valueOf(i, channel);
    if (i + 1 >= times.size()) return from;
    const Curve& curve = curves[i * static_cast<size_t>(curveStride) + std::min(channel, curveStride - 1)];
    return curve.value(times[i], from, times[i + 1], valueOf(i + 1, channel), time);
}

void Animation::apply(Skeleton& skeleton, float time) const {
    for (const BoneTimeline& timeline : boneTimelines) applyBone(timeline, skeleton, time);

    for (const AttachmentTimeline& timeline : attachmentTimelines) {
        if (timeline.times.empty() || time < timeline.times.front()) continue;
        Slot& slot = skeleton.slots()[static_cast<size_t>(timeline.slot)];
        slot.attachment =
            skeleton.resolveAttachment(timeline.slot, timeline.names[keyBefore(timeline.times, time)]);
    }

    for (const ColorTimeline& timeline : colorTimelines)
        applyColor(timeline, skeleton, time);
    for (const DeformTimeline& timeline : deformTimelines)
        applyDeform(timeline, skeleton, time);

    const size_t slotCount = skeleton.slots().size();
    if (!drawOrder.times.empty() && time >= drawOrder.times.front()) {
        const int* order = drawOrder.orders.data() + keyBefore(drawOrder.times, time) * slotCount;
        std::copy(order, order + slotCount, skeleton.drawOrder().begin());
    }
}

} // namespace eng::skeleton
