// Start-up layout reading: the shipped `layout.ini` and the files it includes, read through the
// asset file access as the launch does, and the same bytes served from memory to separate the
// parsing from the file reads. Rates count every line of every file read.
#include "config/ConfigParser.h"
#include "engine/assets/FileUtils.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

// Every file one read of the layout opens, with its bytes, gathered once.
struct ShippedLayout {
    std::map<std::string, std::string> files;
    long lines = 0;

    ShippedLayout() {
        eng::FileUtils::getInstance().setAssetRoot(SNACKBAR_ASSET_DIR);
        mine::ConfigParser parser;
        parser.setReader([this](const std::string& path, std::string& bytes) {
            if (!eng::FileUtils::getInstance().getContents(path, bytes)) return false;
            files[path] = bytes;
            lines += std::count(bytes.begin(), bytes.end(), '\n');
            return true;
        });
        parser.init("layout.ini");
    }
};

const ShippedLayout& shipped() {
    static ShippedLayout layout;
    return layout;
}

void setLineRate(benchmark::State& state) {
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(shipped().lines),
                                                   benchmark::Counter::kIsIterationInvariantRate);
    state.counters["files"] = static_cast<double>(shipped().files.size());
}

void BM_ShippedLayoutFromAssets(benchmark::State& state) {
    shipped();
    for (auto _ : state) {
        mine::ConfigParser parser;
        parser.setReader([](const std::string& path, std::string& bytes) {
            return eng::FileUtils::getInstance().getContents(path, bytes);
        });
        parser.init("layout.ini");
        benchmark::DoNotOptimize(parser.getSize());
    }
    setLineRate(state);
}
BENCHMARK(BM_ShippedLayoutFromAssets)->Unit(benchmark::kMicrosecond);

void BM_ShippedLayoutFromMemory(benchmark::State& state) {
    const auto& files = shipped().files;
    for (auto _ : state) {
        mine::ConfigParser parser;
        parser.setReader([&files](const std::string& path, std::string& bytes) {
            auto it = files.find(path);
            if (it == files.end()) return false;
            bytes = it->second;
            return true;
        });
        parser.init("layout.ini");
        benchmark::DoNotOptimize(parser.getSize());
    }
    setLineRate(state);
}
BENCHMARK(BM_ShippedLayoutFromMemory)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
