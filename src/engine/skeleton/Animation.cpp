// Timeline evaluation: find the key pair around the time, run each value along its curve, apply.
// Nothing here allocates (deform buffers are sized when the pose is made), so posing every frame
// is free of heap traffic.
#include "engine/skeleton/Animation.h"

#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace eng::skeleton {

namespace {

// Coordinate of a cubic bezier from 0 to 1 with inner control values p1, p2, at parameter t.
float bezier01(float p1, float p2, float t) {
    float u = 1.f - t;
    return (3.f * u * (u * p1 + t * p2) + t * t) * t;
}

constexpr int kHalvings = 24;

// The slope of bezier01 at t, in double: only used to guess where the halvings end up.
double slope01(double p1, double p2, double t) {
    double u = 1.0 - t;
    return 3.0 * (u * u * p1 + 2.0 * u * t * (p2 - p1) + t * t * (1.0 - p2));
}

// Where the halvings below probably end, as the integer of their 24 choices (first choice in the
// top bit): a few Newton steps from x, kept inside 0..1. A poor guess only costs time.
uint32_t guessChoices(float x1, float x2, float x) {
    double t = x;
    for (int step = 0; step < 4; ++step) {
        double slope = slope01(x1, x2, t);
        if (!(slope > 1e-9)) break;
        double u = 1.0 - t;
        double at = (3.0 * u * (u * x1 + t * x2) + t * t) * t;
        t = std::clamp(t - (at - x) / slope, 0.0, 1.0);
    }
    if (!(t > 0.0)) return 0;
    return static_cast<uint32_t>(std::min(t * (1 << kHalvings), double((1 << kHalvings) - 1)));
}

// The choice bit of halving step s (1 << (23 - s)), and the bits of the steps before it.
struct HalvingBits {
    uint32_t choice[kHalvings] = {};
    uint32_t before[kHalvings] = {};
    constexpr HalvingBits() {
        for (int step = 0; step < kHalvings; ++step) {
            choice[step] = 1u << (kHalvings - 1 - step);
            before[step] = ((1u << kHalvings) - 1) & ~((choice[step] << 1) - 1);
        }
    }
};
constexpr HalvingBits kBits;

// The parameter where a bezier from 0 to 1 with inner x controls x1, x2 (held in 0..1, so x
// rises along the curve) reaches x, by 24 halvings of 0..1. Step s halves [low, low + 2^-s],
// low being the choices made so far in units of 2^-24 (every value exact in a float), and goes
// up when the curve at the middle is still below x. Halving is a long chain of dependent steps,
// so the choices are guessed first and all checked at once (each check depends only on the
// guess); the halving goes on by itself only from the first wrong guess. Every step and the
// result are the plain halving's own, to the bit.
float parameterByHalving(float x1, float x2, float x) {
    x1 = std::clamp(x1, 0.f, 1.f);
    x2 = std::clamp(x2, 0.f, 1.f);
    constexpr float unit = 1.f / float(1 << kHalvings);
    auto below = [&](uint32_t middle) { return bezier01(x1, x2, float(int32_t(middle)) * unit) < x; };
    const uint32_t guess = guessChoices(x1, x2, x);
    // A mask rather than a branch, so the compiler runs the checks four at a time.
    uint32_t checked = 0;
    for (int step = 0; step < kHalvings; ++step)
        checked |=
            kBits.choice[step] & (0u - uint32_t(below((guess & kBits.before[step]) | kBits.choice[step])));
    // The first wrong choice is the highest bit that differs (none: all 24 were right).
    int step = std::countl_zero(checked ^ guess) - (32 - kHalvings);
    uint32_t low = step < kHalvings ? (guess & kBits.before[step]) | (checked & kBits.choice[step]) : guess;
    for (++step; step < kHalvings; ++step)
        low |= below(low | kBits.choice[step]) ? kBits.choice[step] : 0u;
    return 0.5f * (float(int32_t(low)) * unit + float(int32_t(low + 1)) * unit);
}

// The key at or before `time` (keys sorted, time >= times[0]).
size_t keyBefore(const std::vector<float>& times, float time) {
    auto after = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<size_t>(after - times.begin()) - 1;
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

void applyBone(const BoneTimeline& timeline, Skeleton& skeleton, float time, CurveMemo& memo) {
    const KeyedValues& keys = timeline.keys;
    if (keys.times.empty() || time < keys.times.front()) return;
    Bone& bone = skeleton.bones()[static_cast<size_t>(timeline.bone)];
    const BoneData& setup = *bone.data;
    float value[2] = {0.f, 0.f};
    keys.sample(time, value, &memo);
    const float first = value[0];
    switch (timeline.property) {
    case BoneProperty::Rotate:
        bone.rotation = setup.rotation + first;
        break;
    case BoneProperty::Translate:
        bone.x = setup.x + first;
        bone.y = setup.y + value[1];
        break;
    case BoneProperty::Scale:
        bone.scaleX = setup.scaleX * first;
        bone.scaleY = setup.scaleY * value[1];
        break;
    case BoneProperty::Shear:
        bone.shearX = setup.shearX + first;
        bone.shearY = setup.shearY + value[1];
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

void applyColor(const ColorTimeline& timeline, Skeleton& skeleton, float time, CurveMemo& memo) {
    const KeyedValues& keys = timeline.keys;
    if (keys.times.empty() || time < keys.times.front()) return;
    Color4F& color = skeleton.slots()[static_cast<size_t>(timeline.slot)].color;
    float value[4] = {1.f, 1.f, 1.f, 1.f};
    keys.sample(time, value, &memo);
    switch (timeline.kind) {
    case ColorChannels::Rgba:
        color = {value[0], value[1], value[2], value[3]};
        break;
    case ColorChannels::Rgb:
        color = {value[0], value[1], value[2], color.a};
        break;
    case ColorChannels::Alpha:
        color.a = value[0];
        break;
    }
}

void applyDeform(const DeformTimeline& timeline, Skeleton& skeleton, float time, CurveMemo& memo) {
    if (timeline.times.empty() || time < timeline.times.front()) return;
    Slot& slot = skeleton.slots()[static_cast<size_t>(timeline.slot)];
    const RegionAttachment* mesh = slot.attachment;
    if (!mesh || mesh->deformSource != timeline.attachment || mesh->deformSize != timeline.size) return;
    size_t i = keyBefore(timeline.times, time);
    float mix = 0.f;
    if (i + 1 < timeline.times.size())
        mix = timeline.curves[i].value(timeline.times[i], 0.f, timeline.times[i + 1], 1.f, time, &memo);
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

float CurveMemo::parameterAt(float x1, float x2, float x) {
    const uint32_t b1 = std::bit_cast<uint32_t>(x1);
    const uint32_t b2 = std::bit_cast<uint32_t>(x2);
    const uint32_t bx = std::bit_cast<uint32_t>(x);
    for (const Lookup& lookup : mLookups)
        if (lookup.t >= 0.f && lookup.x == bx && lookup.x1 == b1 && lookup.x2 == b2) return lookup.t;
    Lookup& lookup = mLookups[mNext];
    mNext = (mNext + 1) % 4;
    lookup = {b1, b2, bx, parameterByHalving(x1, x2, x)};
    return lookup.t;
}

float Curve::apply(float percent, CurveMemo* memo) const {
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
    return bezier01(cy1, cy2,
                    memo ? memo->parameterAt(cx1, cx2, percent) : parameterByHalving(cx1, cx2, percent));
}

float Curve::value(float t0, float v0, float t1, float v1, float time, CurveMemo* memo) const {
    float span = t1 - t0;
    if (!(span > 0.f) || time >= t1) return type == Type::Stepped && time < t1 ? v0 : v1;
    if (time <= t0) return v0;
    float percent = (time - t0) / span;
    if (type != Type::Bezier || !absolute) return v0 + (v1 - v0) * apply(percent, memo);
    // Control times taken as fractions of the span; values stay in their own units.
    const float x1 = (cx1 - t0) / span;
    const float x2 = (cx2 - t0) / span;
    float t = memo ? memo->parameterAt(x1, x2, percent) : parameterByHalving(x1, x2, percent);
    float u = 1.f - t;
    return u * u * u * v0 + 3.f * u * t * (u * cy1 + t * cy2) + t * t * t * v1;
}

void KeyedValues::sample(float time, float* out, CurveMemo* memo) const {
    const size_t key = keyBefore(times, time);
    const size_t count = static_cast<size_t>(channels);
    const float* from = values.data() + key * count;
    if (key + 1 >= times.size()) {
        std::copy(from, from + count, out);
        return;
    }
    const float* to = from + count;
    const float t0 = times[key];
    const float t1 = times[key + 1];
    const Curve& shared = curves[key * static_cast<size_t>(curveStride)];
    if (curveStride == 1 && !shared.absolute) {
        // One fraction of the span for every channel.
        float span = t1 - t0;
        float fraction = shared.apply(span > 0.f ? std::clamp((time - t0) / span, 0.f, 1.f) : 1.f, memo);
        for (size_t c = 0; c < count; ++c)
            out[c] = lerp(from[c], to[c], fraction);
        return;
    }
    for (size_t c = 0; c < count; ++c) {
        const Curve& curve = curves[key * static_cast<size_t>(curveStride) +
                                    std::min(c, static_cast<size_t>(curveStride - 1))];
        out[c] = curve.value(t0, from[c], t1, to[c], time, memo);
    }
}

void Animation::apply(Skeleton& skeleton, float time) const {
    CurveMemo memo;
    for (const BoneTimeline& timeline : boneTimelines)
        applyBone(timeline, skeleton, time, memo);

    for (const AttachmentTimeline& timeline : attachmentTimelines) {
        if (timeline.times.empty() || time < timeline.times.front()) continue;
        Slot& slot = skeleton.slots()[static_cast<size_t>(timeline.slot)];
        slot.attachment =
            skeleton.resolveAttachment(timeline.slot, timeline.names[keyBefore(timeline.times, time)]);
    }

    for (const ColorTimeline& timeline : colorTimelines)
        applyColor(timeline, skeleton, time, memo);
    for (const DeformTimeline& timeline : deformTimelines)
        applyDeform(timeline, skeleton, time, memo);

    const size_t slotCount = skeleton.slots().size();
    if (!drawOrder.times.empty() && time >= drawOrder.times.front()) {
        const int* order = drawOrder.orders.data() + keyBefore(drawOrder.times, time) * slotCount;
        std::copy(order, order + slotCount, skeleton.drawOrder().begin());
    }
}

} // namespace eng::skeleton
