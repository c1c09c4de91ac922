// Launch to the interactive title screen on the shipped assets: the application launched on the
// store of an earlier game the same day (no story to wait for, no award), frames stepped as fast
// as they run while the loading screen reads all 30 items in the background, until the title
// screen is on stage with its fade done. Headless (the test stage's backend), and with SDL's
// software renderer offscreen. Every run starts with empty picture caches.
#include "app/GameApplication.h"
#include "config/AgentCreater.h"
#include "engine/backend/sdl/SdlRenderBackend.h"
#include "engine/backend/sdl/SdlView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"
#include "screens/GameStart.h"
#include "state/GameData.h"
#include "state/StoredKeys.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

constexpr long kMaxFrames = 100000;

// Frames until the title screen runs on its own; -1 when it never came.
long launchToTitle(bool sdl, double* titleFrameMs = nullptr) {
    eng::testing::Stage::Options options;
    options.assetRoot = SNACKBAR_ASSET_DIR;
    options.date = {2026, 3, 4};
    eng::testing::Stage stage(options);
    if (sdl) {
        eng::SdlView* view = eng::SdlView::createOffscreen(800, 480);
        if (!view) return -1;
        stage.director()->setRenderBackend(view->getBackend());
        stage.director()->setOpenGLView(view);
    }
    stored::setFirstGame(false);
    stored::setLastStartDate({2026, 3, 4});
    stored::setKeepDay(1);
    AgentCreater::resetForTests();
    GameData::reset();
    long frames = -1;
    {
        GameApplication app;
        if (app.applicationDidFinishLaunching()) {
            for (long frame = 1; frame <= kMaxFrames; ++frame) {
                stage.frame();
                eng::Scene* scene = stage.director()->getRunningScene();
                if (scene && scene->getChildrenCount() > 0 &&
                    dynamic_cast<GameStart*>(scene->getChildren().front())) {
                    frames = frame;
                    if (titleFrameMs) {
                        // What one frame of the title screen costs on its own, for the share of
                        // drawing in the launch.
                        const auto start = std::chrono::steady_clock::now();
                        for (int i = 0; i < 60; ++i)
                            stage.frame();
                        *titleFrameMs = std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - start)
                                            .count() /
                                        60.0;
                    }
                    break;
                }
            }
        }
    }
    AgentCreater::resetForTests();
    return frames;
}

void launch(benchmark::State& state, bool sdl) {
    long frames = 0;
    double frameMs = 0.0;
    for (auto _ : state) {
        frames = launchToTitle(sdl, nullptr);
        if (frames < 0) {
            state.SkipWithError("the title screen never came");
            return;
        }
    }
    state.counters["frames"] = static_cast<double>(frames);
    launchToTitle(sdl, &frameMs);
    state.counters["title_frame_ms"] = frameMs;
}

void BM_LaunchToTitleHeadless(benchmark::State& state) {
    launch(state, false);
}

void BM_LaunchToTitleSdlOffscreen(benchmark::State& state) {
    setenv("SDL_RENDER_DRIVER", "software", 0);
    launch(state, true);
}

} // namespace

BENCHMARK(BM_LaunchToTitleHeadless)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_LaunchToTitleSdlOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

BENCHMARK_MAIN();
