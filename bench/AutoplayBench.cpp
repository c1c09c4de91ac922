// The expert bot playing one level headless from a new store, as the campaign run does: the whole
// level (set-up, every frame of play, the result) per iteration, with frames per second, game time
// played per second of machine time, and machine time per frame as counters.
#include "engine/assets/FileUtils.h"
#include "flow/Host.h"
#include "host/RecordingHost.h"
#include "main/autoplay/Autoplay.h"

#include <benchmark/benchmark.h>

namespace {

void ExpertPlaysALevel(benchmark::State& state) {
    eng::FileUtils::getInstance().setAssetRoot(SNACKBAR_ASSET_DIR);
    RecordingHost host;
    ScopedHost scoped(&host);
    autoplay::Autoplay::Options options;
    options.firstLevel = static_cast<int>(state.range(0));
    options.lastLevel = options.firstLevel;
    long frames = 0;
    for (auto _ : state) {
        autoplay::Autoplay::BotRun run = autoplay::Autoplay::playWith("expert", options);
        frames += run.frames;
        benchmark::DoNotOptimize(run.levels);
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["x real time"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
    // Machine time per frame of play, set-up and result screens included.
    state.counters["s/frame"] = benchmark::Counter(static_cast<double>(frames),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ExpertPlaysALevel)->Arg(2)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
