// Timeline evaluation: find the key pair around the time, shape the fraction by the curve,
// interpolate. Nothing here allocates, so posing every frame is free of heap traffic.
#include "engine/skeleton/Animation.h"

#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace eng::skeleton {

namespace {

// Coordinate of a cubic bezier from 0 to 1 with inner control values p1, p2, at parameter t.
float bezier(float p1, float p2, float t) {
    float u = 1.f - t;
    return 3.f * u * u * t * p1 + 3.f * u * t * t * p2 + t * t * t;
}

// The key at or before `time` (keys sorted, time >= times[0]).
size_t keyBefore(const std::vector<float>& times, float time) {
    auto after = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<size_t>(after - times.begin()) - 1;
}

// Where `time` falls between key i and i + 1, shaped by the curve; 0 when i is the last key.
float fraction(const std::vector<float>& times, const std::vector<Curve>& curves, size_t i, float time) {
    if (i + 1 >= times.size()) return 0.f;
    float span = times[i + 1] - times[i];
    float percent = span > 0.f ? std::clamp((time - times[i]) / span, 0.f, 1.f) : 1.f;
    return curves[i].apply(percent);
}

// The change from a to b going the short way round, in (-180, 180].
float angleBetween(float a, float b) {
    float delta = std::fmod(b - a, 360.f);
    if (delta > 180.f) delta -= 360.f;
    if (delta <= -180.f) delta += 360.f;
    return delta;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

void applyBone(const BoneTimeline& timeline, Skeleton& skeleton, float time) {
    if (timeline.times.empty() || time < timeline.times.front()) return;
    size_t i = keyBefore(timeline.times, time);
    float t = fraction(timeline.times, timeline.curves, i, time);
    Vec2 from = timeline.values[i];
    Vec2 to = i + 1 < timeline.values.size() ? timeline.values[i + 1] : from;
    Bone& bone = skeleton.bones()[static_cast<size_t>(timeline.bone)];
    const BoneData& setup = *bone.data;
    switch (timeline.property) {
    case BoneProperty::Rotate:
        bone.rotation = setup.rotation + from.x + angleBetween(from.x, to.x) * t;
        break;
    case BoneProperty::Translate:
        bone.x = setup.x + lerp(from.x, to.x, t);
        bone.y = setup.y + lerp(from.y, to.y, t);
        break;
    case BoneProperty::Scale:
        bone.scaleX = setup.scaleX * lerp(from.x, to.x, t);
        bone.scaleY = setup.scaleY * lerp(from.y, to.y, t);
        break;
    case BoneProperty::Shear:
        bone.shearX = setup.shearX + lerp(from.x, to.x, t);
        bone.shearY = setup.shearY + lerp(from.y, to.y, t);
        break;
    }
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
    // Control x values held in 0..1 keep x(t) rising, so bisection finds the one t for percent.
    float x1 = std::clamp(cx1, 0.f, 1.f);
    float x2 = std::clamp(cx2, 0.f, 1.f);
    float low = 0.f;
    float high = 1.f;
    float t = percent;
    for (int step = 0; step < 24; ++step) {
        t = 0.5f * (low + high);
        if (bezier(x1, x2, t) < percent) {
            low = t;
        } else {
            high = t;
        }
    }
    return bezier(cy1, cy2, 0.5f * (low + high));
}

void Animation::apply(Skeleton& skeleton, float time) const {
    for (const BoneTimeline& timeline : boneTimelines) applyBone(timeline, skeleton, time);

    const auto& attachments = skeleton.getData().attachments();
    for (const AttachmentTimeline& timeline : attachmentTimelines) {
        if (timeline.times.empty() || time < timeline.times.front()) continue;
        int index = timeline.attachments[keyBefore(timeline.times, time)];
        skeleton.slots()[static_cast<size_t>(timeline.slot)].attachment =
            index >= 0 ? &attachments[static_cast<size_t>(index)] : nullptr;
    }

    for (const ColorTimeline& timeline : colorTimelines) {
        if (timeline.times.empty() || time < timeline.times.front()) continue;
        size_t i = keyBefore(timeline.times, time);
        float t = fraction(timeline.times, timeline.curves, i, time);
        const Color4F& from = timeline.colors[i];
        const Color4F& to = i + 1 < timeline.colors.size() ? timeline.colors[i + 1] : from;
        skeleton.slots()[static_cast<size_t>(timeline.slot)].color = {
            lerp(from.r, to.r, t), lerp(from.g, to.g, t), lerp(from.b, to.b, t), lerp(from.a, to.a, t)};
    }
}

} // namespace eng::skeleton
