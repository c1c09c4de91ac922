// Layout reading speed: a generated file of 100,000 lines read from disk (and from memory, to
// separate the parsing from the file access), and typed lookups of every key it defines.
#include "config/ConfigParser.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A multiple of the 20-line cycle below, so each kind of line appears exactly 5,000 times and
// 90,000 lines define a key. The lines/s rate relies on one newline being written per step.
constexpr int kLines = 100000;

// Written once into a temporary folder that is removed at exit. Mostly integer values, with
// floats, texts, references to earlier keys, comments and blank lines mixed in.
struct GeneratedLayout {
    std::filesystem::path dir;
    std::string path;
    std::string bytes;
    std::vector<std::string> keys;

    // Builds the whole text in memory before writing it, so `bytes` and the file at `path` hold
    // the same content and the two reading benchmarks can be compared.
    GeneratedLayout() {
        // The process id keeps two runs at the same time out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("snackbar-config-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        path = (dir / "layout.ini").string();
        for (int i = 0; i < kLines; ++i) {
            std::string n = std::to_string(i);
            std::string key;
            std::string line;
            switch (i % 20) {
            case 0:
                line = "# counter group " + n;
                break;
            case 1:
                line = "";
                break;
            case 5:
                key = "guest." + n + ".speed";
                line = key + " = " + n + ".25";
                break;
            case 9:
                key = "label." + n + ".text";
                // A tab before the equals sign and spaces inside the value vary what the parser
                // has to trim and keep.
                line = key + "\t= Level " + n + " cleared!";
                break;
            case 13:
                key = "machine." + n + ".time";
                line = key + " = " + keys[keys.size() - 3];
                break;
            default:
                key = "counter." + n + ".pos";
                line = key + " = " + std::to_string(i * 7 % 800);
                break;
            }
            if (!key.empty()) keys.push_back(key);
            bytes += line;
            bytes += '\n';
        }
        // Binary mode keeps each newline a single byte. The unnamed stream closes at the end of
        // this statement, so the file is complete before a parser opens it.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    ~GeneratedLayout() {
        std::error_code ignored;
        // The error-code overload reports a failed removal without throwing, which must not happen
        // in a destructor.
        std::filesystem::remove_all(dir, ignored);
    }
};

GeneratedLayout& layout() {
    // Built on the first call and shared by every benchmark. Callers fetch it before their timed
    // loop so that generation is not measured.
    static GeneratedLayout generated;
    return generated;
}

void setLineRate(benchmark::State& state) {
    state.counters["lines/s"] = benchmark::Counter(kLines, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ReadFile(benchmark::State& state) {
    const std::string& path = layout().path;
    for (auto _ : state) {
        mine::ConfigParser parser(path);
        benchmark::DoNotOptimize(parser.getSize());
    }
    setLineRate(state);
}
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond);

void BM_ReadFromMemory(benchmark::State& state) {
    const std::string& bytes = layout().bytes;
    // Ignores the path and copies the full text on each call, so the copy is part of the measured
    // time.
    mine::ConfigParser::Reader reader = [&bytes](const std::string&, std::string& out) {
        out = bytes;
        return true;
    };
    for (auto _ : state) {
        mine::ConfigParser parser("layout.ini", reader);
        benchmark::DoNotOptimize(parser.getSize());
    }
    setLineRate(state);
}
BENCHMARK(BM_ReadFromMemory)->Unit(benchmark::kMillisecond);

// Every key once per iteration, in file order or shuffled.
template <typename T> void lookupEveryKey(benchmark::State& state, bool shuffled) {
    mine::ConfigParser parser(layout().path);
    std::vector<std::string> keys = layout().keys;
    // Works on a copy, leaving the shared file order intact; the fixed seed repeats the same
    // shuffle in each run.
    if (shuffled) std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
    for (auto _ : state) {
        for (const std::string& key : keys) {
            // Every key is asked for as T whatever its line holds, so the integer run also visits
            // float and text values.
            T value{};
            benchmark::DoNotOptimize(parser.parse(key, value));
            benchmark::DoNotOptimize(value);
        }
    }
    state.counters["lookups/s"] =
        benchmark::Counter(static_cast<double>(keys.size()), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_IntLookups(benchmark::State& state) {
    lookupEveryKey<int32_t>(state, false);
}
void BM_IntLookupsShuffled(benchmark::State& state) {
    lookupEveryKey<int32_t>(state, true);
}
void BM_FloatLookups(benchmark::State& state) {
    lookupEveryKey<float>(state, false);
}
void BM_BoolLookups(benchmark::State& state) {
    lookupEveryKey<bool>(state, false);
}
void BM_TextLookups(benchmark::State& state) {
    lookupEveryKey<std::string>(state, false);
}
BENCHMARK(BM_IntLookups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntLookupsShuffled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloatLookups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoolLookups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextLookups)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
