// Cost of the screens around a level: building the victory screen, the level selection (forty
// buttons on four pages) and the shop (which draws the screen below it first), each to its first
// frame on stage; and a frame of the victory screen once it has settled, with its heap
// allocations, while the message board and the button pulses cycle. The shipped art is used.
#include "config/AgentCreater.h"
#include "config/ResourceLoader.h"
#include "engine/scene/Director.h"
#include "engine/testing/Stage.h"
#include "flow/SceneFactory.h"
#include "game/LevelResult.h"
#include "state/GameData.h"
#include "state/StoredKeys.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <functional>

using namespace eng;

namespace {

LevelResult gResult{140, 22, 48, 1, 15, -60};

void prepare() {
    AgentCreater::resetForTests();
    AgentCreater::initialize();
    ResourceLoader::loadAll();
    GameData::reset();
    GameData::EffectVol = 1.f;
    GameData::CurLevel = 12;
    stored::setLimitLevel(24);
    stored::setLevelStar(12, 3);
    stored::setProperty(1500.f);
}

// Builds the scene `make` gives and runs its first frame, once per iteration.
void buildToFirstFrame(benchmark::State& state, const std::function<Scene*()>& make) {
    testing::Stage stage{testing::Stage::Options{.assetRoot = SNACKBAR_ASSET_DIR}};
    prepare();
    stage.run(SceneFactory::sceneVictory(&gResult));
    for (auto _ : state) {
        Scene* scene = make();
        Director::getInstance()->pushScene(scene);
        stage.frame();
        state.PauseTiming();
        Director::getInstance()->popScene();
        stage.frame();
        state.ResumeTiming();
    }
    AgentCreater::resetForTests();
}

void BM_VictoryBuild(benchmark::State& state) {
    buildToFirstFrame(state, [] { return SceneFactory::sceneVictory(&gResult); });
}
BENCHMARK(BM_VictoryBuild)->Unit(benchmark::kMicrosecond);

void BM_SelectLevelBuild(benchmark::State& state) {
    buildToFirstFrame(state, [] { return SceneFactory::sceneSelectLevel(); });
}
BENCHMARK(BM_SelectLevelBuild)->Unit(benchmark::kMicrosecond);

void BM_ShopBuild(benchmark::State& state) {
    buildToFirstFrame(state, [] { return SceneFactory::sceneShop(); });
}
BENCHMARK(BM_ShopBuild)->Unit(benchmark::kMicrosecond);

void BM_VictorySettledFrame(benchmark::State& state) {
    testing::Stage stage{testing::Stage::Options{.assetRoot = SNACKBAR_ASSET_DIR}};
    prepare();
    stage.run(SceneFactory::sceneVictory(&gResult));
    // Past the count-up, the stars and the message board's first arrival.
    stage.step(9.f);
    long allocations = 0;
    long frames = 0;
    for (auto _ : state) {
        long before = gAllocations.load(std::memory_order_relaxed);
        stage.frame();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["quads"] = static_cast<double>(stage.drawList().size());
    AgentCreater::resetForTests();
}
// One full cycle of the message board at 60 frames a second.
BENCHMARK(BM_VictorySettledFrame)->Iterations(510)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
