// Skeletal animation cost: one frame of a 24-bone, 24-slot character (advance, pose from set-up,
// world transforms, quads into a draw list), with heap allocations per frame counted (they
// should be zero once the draw list has grown), and reading the same character's JSON; the same
// frame for a 4.x character whose slots show weighted meshes with deform keys; the frame of a
// hidden character, and one bezier key lookup.
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <string_view>

using namespace eng;
using namespace eng::skeleton;

namespace {

constexpr int kLimbs = 4;
constexpr int kBonesPerLimb = 6;

// Joins by appending (GCC 12 misreports string prepending at -O3).
std::string cat(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts)
        text += part;
    return text;
}

// Four six-bone limbs off a root; every bone carries a region, rotates on a bezier, moves
// linearly and scales in steps; every slot changes colour and attachment.
std::string benchRig() {
    std::string bones = R"({"name": "root"})";
    std::string slots;
    std::string skin;
    std::string boneKeys;
    std::string slotKeys;
    for (int limb = 0; limb < kLimbs; ++limb) {
        for (int i = 0; i < kBonesPerLimb; ++i) {
            std::string name = cat({"b", std::to_string(limb), "_", std::to_string(i)});
            std::string parent =
                i == 0 ? "root" : cat({"b", std::to_string(limb), "_", std::to_string(i - 1)});
            std::string_view sep = slots.empty() ? "" : ", ";
            bones += cat({R"(, {"name": ")", name, R"(", "parent": ")", parent, R"(", "x": 10, "rotation": )",
                          std::to_string(limb * 90 + 5), "}"});
            slots += cat({sep, R"({"name": "s_)", name, R"(", "bone": ")", name, R"(", "attachment": "a"})"});
            skin += cat({sep, R"("s_)", name, R"(": {"a": {"name": "head"}, "b": {"name": "arm"}})"});
            boneKeys += cat({sep, "\"", name, R"(": {
                "rotate": [{"time": 0, "angle": 0, "curve": [0.25, 0, 0.75, 1]}, {"time": 0.5, "angle": 30,
                           "curve": 0.3, "c2": 0.1, "c3": 0.6, "c4": 0.9}, {"time": 1, "angle": -20}, {"time": 1.5, "angle": 0}],
                "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.75, "x": 3, "y": -2}, {"time": 1.5, "x": 0, "y": 0}],
                "scale": [{"time": 0, "x": 1, "y": 1, "curve": "stepped"}, {"time": 0.75, "x": 1.1, "y": 0.9}]})"});
            slotKeys += cat({sep, R"("s_)", name, R"(": {
                "color": [{"time": 0, "color": "ffffffff"}, {"time": 1.5, "color": "ff8080c0"}],
                "attachment": [{"time": 0, "name": "a"}, {"time": 0.7, "name": "b"}, {"time": 1.2, "name": "a"}]})"});
        }
    }
    return cat({R"({"bones": [)", bones, R"(], "slots": [)", slots, R"(], "skins": {"default": {)", skin,
                R"(}}, "animations": {"walk": {"bones": {)", boneKeys, R"(}, "slots": {)", slotKeys, "}}}}"});
}

// The same bones in a 4.x file: every slot a 3 x 3 grid mesh, each vertex weighted half to its
// bone and half to the parent, with a deform key pair and 4.x curves on the rotations.
std::string benchMeshRig() {
    std::string bones = R"({"name": "root"})";
    std::string slots;
    std::string skin;
    std::string boneKeys;
    std::string deforms;
    int index = 1;
    for (int limb = 0; limb < kLimbs; ++limb) {
        for (int i = 0; i < kBonesPerLimb; ++i, ++index) {
            std::string name = cat({"b", std::to_string(limb), "_", std::to_string(i)});
            std::string parent =
                i == 0 ? "root" : cat({"b", std::to_string(limb), "_", std::to_string(i - 1)});
            std::string parentIndex = std::to_string(i == 0 ? 0 : index - 1);
            std::string_view sep = slots.empty() ? "" : ", ";
            bones += cat({R"(, {"name": ")", name, R"(", "parent": ")", parent, R"(", "x": 10, "rotation": )",
                          std::to_string(limb * 90 + 5), "}"});
            slots += cat({sep, R"({"name": "s_)", name, R"(", "bone": ")", name, R"(", "attachment": "m"})"});
            std::string uvs;
            std::string vertices;
            for (int row = 0; row < 3; ++row) {
                for (int column = 0; column < 3; ++column) {
                    std::string_view comma = uvs.empty() ? "" : ", ";
                    uvs += cat({comma, std::to_string(column * 0.5f), ", ", std::to_string(row * 0.5f)});
                    std::string x = std::to_string(column * 8);
                    std::string y = std::to_string(row * 8);
                    vertices += cat({comma, "2, ", std::to_string(index), ", ", x, ", ", y, ", 0.5, ",
                                     parentIndex, ", ", x, ", ", y, ", 0.5"});
                }
            }
            std::string triangles = "0, 1, 3, 1, 4, 3, 1, 2, 4, 2, 5, 4, 3, 4, 6, 4, 7, 6, 4, 5, 7, 5, 8, 7";
            skin += cat({sep, R"("s_)", name, R"(": {"m": {"type": "mesh", "path": "leg", "uvs": [)", uvs,
                         R"(], "triangles": [)", triangles, R"(], "vertices": [)", vertices, "]}}"});
            boneKeys += cat({sep, "\"", name, R"(": {
                "rotate": [{"value": 0, "curve": [0.17, 0, 0.33, 30]}, {"time": 0.5, "value": 30,
                           "curve": [0.67, 30, 0.83, -20]}, {"time": 1, "value": -20}, {"time": 1.5, "value": 0}],
                "translatex": [{"value": 0}, {"time": 0.75, "value": 3}, {"time": 1.5, "value": 0}]})"});
            deforms += cat({sep, R"("s_)", name, R"(": {"m": {"deform": [{"time": 0},
                {"time": 0.75, "offset": 4, "vertices": [1, 1, 2, 2, 1, 1]}, {"time": 1.5}]}})"});
        }
    }
    return cat({R"({"skeleton": {"spine": "4.1.17"}, "bones": [)", bones, R"(], "slots": [)", slots,
                R"(], "skins": [{"name": "default", "attachments": {)", skin,
                R"(}}], "animations": {"walk": {"bones": {)", boneKeys, R"(}, "attachments": {"default": {)",
                deforms, "}}}}}"});
}

Atlas* benchAtlas() {
    return Atlas::createFromFile(SNACKBAR_FIXTURE_DIR "/skeleton/legacy.atlas");
}

void frameOf(benchmark::State& state, const std::string& json) {
    RefPtr<Atlas> atlas(benchAtlas());
    RefPtr<SkeletonData> data(SkeletonData::createFromString(json, atlas.get()));
    RefPtr<SkeletonAnimation> node(SkeletonAnimation::createWithData(data.get()));
    if (!node) {
        state.SkipWithError("rig did not load");
        return;
    }
    node->setAnimation(0, "walk", true);
    DrawList list;
    DrawContext context{list};
    const AffineTransform world = AffineTransform::translation(400, 240);
    for (int warm = 0; warm < 10; ++warm) {
        list.clear();
        node->update(1.f / 60.f);
        node->draw(context, world);
    }
    size_t before = gAllocations.load();
    for (auto _ : state) {
        list.clear();
        node->update(1.f / 60.f);
        node->draw(context, world);
        benchmark::DoNotOptimize(list.quads().data());
    }
    state.counters["allocs/frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["quads"] = static_cast<double>(list.size());
    AutoreleasePool::instance().clear();
}

void skeletonFrame(benchmark::State& state) {
    frameOf(state, benchRig());
}
BENCHMARK(skeletonFrame);

void skeletonMeshFrame(benchmark::State& state) {
    frameOf(state, benchMeshRig());
}
BENCHMARK(skeletonMeshFrame);

// A hidden character (a view not shown): the clock moves, the pose waits until it is drawn.
void skeletonHiddenFrame(benchmark::State& state) {
    RefPtr<Atlas> atlas(benchAtlas());
    RefPtr<SkeletonData> data(SkeletonData::createFromString(benchRig(), atlas.get()));
    RefPtr<SkeletonAnimation> node(SkeletonAnimation::createWithData(data.get()));
    if (!node) {
        state.SkipWithError("rig did not load");
        return;
    }
    node->setAnimation(0, "walk", true);
    node->setVisible(false);
    const SkeletonAnimation& hidden = *node;
    for (auto _ : state) {
        node->update(1.f / 60.f);
        benchmark::DoNotOptimize(hidden.getState().getTrackTime());
    }
    AutoreleasePool::instance().clear();
}
BENCHMARK(skeletonHiddenFrame);

// One bezier key lookup (time fraction -> value fraction), over ease, linear-ish and flat-ended
// curves and fractions spread through the span.
void skeletonCurveLookup(benchmark::State& state) {
    const Curve curves[] = {{Curve::Type::Bezier, 0.25f, 0.1f, 0.25f, 1.f},
                            {Curve::Type::Bezier, 0.42f, 0.f, 1.f, 1.f},
                            {Curve::Type::Bezier, 0.3f, 0.1f, 0.6f, 0.9f},
                            {Curve::Type::Bezier, 0.f, 0.5f, 1.f, 0.5f}};
    constexpr int kFractions = 97;
    size_t i = 0;
    for (auto _ : state) {
        const Curve& curve = curves[i % 4];
        benchmark::DoNotOptimize(curve.apply(static_cast<float>(i % kFractions + 1) / (kFractions + 1)));
        ++i;
    }
}
BENCHMARK(skeletonCurveLookup);

void skeletonRead(benchmark::State& state) {
    RefPtr<Atlas> atlas(benchAtlas());
    std::string json = benchRig();
    for (auto _ : state) {
        RefPtr<SkeletonData> data(SkeletonData::createFromString(json, atlas.get()));
        benchmark::DoNotOptimize(data.get());
        AutoreleasePool::instance().clear();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(json.size()));
}
BENCHMARK(skeletonRead);

} // namespace

BENCHMARK_MAIN();
