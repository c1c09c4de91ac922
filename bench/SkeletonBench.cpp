// Skeletal animation cost: one frame of a 24-bone, 24-slot character (advance, pose from set-up,
// world transforms, quads into a draw list), with heap allocations per frame counted (they
// should be zero once the draw list has grown), and reading the same character's JSON.
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <initializer_list>
#include <string>
#include <string_view>

namespace {
std::atomic<size_t> gAllocations{0};
} // namespace

// Counting replacements of the global allocation functions; GCC takes the malloc/free pairing
// inside them for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace eng;
using namespace eng::skeleton;

namespace {

constexpr int kLimbs = 4;
constexpr int kBonesPerLimb = 6;

// Joins by appending (GCC 12 misreports string prepending at -O3).
std::string cat(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text += part;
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
            std::string parent = i == 0 ? "root" : cat({"b", std::to_string(limb), "_", std::to_string(i - 1)});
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

Atlas* benchAtlas() { return Atlas::createFromFile(SNACKBAR_FIXTURE_DIR "/skeleton/legacy.atlas"); }

void skeletonFrame(benchmark::State& state) {
    RefPtr<Atlas> atlas(benchAtlas());
    RefPtr<SkeletonData> data(SkeletonData::createFromString(benchRig(), atlas.get()));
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
BENCHMARK(skeletonFrame);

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
