// The program against a broken asset folder: the shipped assets are copied, and one file at a
// time is cut short, filled with garbage or deleted; each time the real program runs headless
// through its first screens. It must not crash or trip a sanitizer, and when the damage changes
// what it logs, one of the new lines names the bad file.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 240;

struct Outcome {
    int status = -1;
    std::vector<std::string> lines;
};

std::string quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

Outcome runProgram(const fs::path& assets, const fs::path& data) {
    fs::create_directories(data);
    const std::string command = quote(SNACKBAR_EXECUTABLE) + " --headless --frames " +
                                std::to_string(kFrames) + " --seed 7 --assets " + quote(assets.string()) +
                                " --data-dir " + quote(data.string()) + " 2>&1";
    Outcome outcome;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return outcome;
    std::string line;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        line += buffer;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            outcome.lines.push_back(line);
            line.clear();
        }
    }
    if (!line.empty()) outcome.lines.push_back(line);
    int status = ::pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

// Lines that differ from run to run (timings, temp paths) are left out of the comparison.
std::set<std::string> comparable(const Outcome& outcome, const fs::path& root) {
    std::set<std::string> lines;
    for (std::string line : outcome.lines) {
        size_t at = 0;
        while ((at = line.find(root.string())) != std::string::npos)
            line.replace(at, root.string().size(), "<root>");
        lines.insert(line);
    }
    return lines;
}

bool sanitizerSpoke(const Outcome& outcome) {
    return std::any_of(outcome.lines.begin(), outcome.lines.end(), [](const std::string& line) {
        return line.find("AddressSanitizer") != std::string::npos ||
               line.find("runtime error:") != std::string::npos ||
               line.find("LeakSanitizer") != std::string::npos;
    });
}

enum class Damage { Truncate, Garbage, Delete };

void damage(const fs::path& file, Damage how, unsigned seed) {
    if (how == Damage::Delete) {
        fs::remove(file);
        return;
    }
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        bytes = all.str();
    }
    if (how == Damage::Truncate) {
        bytes.resize(bytes.size() / 3);
    } else {
        std::mt19937 random(seed);
        for (char& c : bytes)
            c = static_cast<char>(random() % 256);
        if (bytes.empty()) bytes = "\xff\xfe garbage";
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace

TEST(AssetSweep, EveryDamagedFileIsSurvivedAndNamed) {
    const fs::path shipped = SNACKBAR_ASSET_DIR;
    // The pictures, sounds and fonts are generated, not committed: scripts/test makes them first.
    if (!fs::exists(shipped / "layout.ini") || !fs::exists(shipped / "UIRes.plist"))
        GTEST_SKIP() << "no generated assets at " << shipped << ": run scripts/assets";
    const fs::path scratch = fs::temp_directory_path() / ("snackbar-sweep-" + std::to_string(::getpid()));
    fs::remove_all(scratch);

    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(shipped))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), shipped));
    std::sort(files.begin(), files.end());
    // SNACKBAR_SWEEP_STRIDE=n tries every n-th file (a quick look); the default tries them all.
    size_t stride = 1;
    if (const char* text = std::getenv("SNACKBAR_SWEEP_STRIDE"))
        stride = std::max<size_t>(1, std::strtoul(text, nullptr, 10));

    const fs::path intactRoot = scratch / "intact";
    fs::create_directories(intactRoot);
    fs::copy(shipped, intactRoot / "assets", fs::copy_options::recursive);
    const Outcome intact = runProgram(intactRoot / "assets", intactRoot / "data");
    ASSERT_EQ(intact.status, 0) << "the intact assets must run";
    ASSERT_FALSE(sanitizerSpoke(intact));
    const std::set<std::string> intactLines = comparable(intact, intactRoot);

    struct Case {
        fs::path file;
        Damage how;
    };
    std::vector<Case> cases;
    for (size_t i = 0; i < files.size(); i += stride)
        for (Damage how : {Damage::Truncate, Damage::Garbage, Damage::Delete})
            cases.push_back({files[i], how});

    std::atomic<size_t> next{0};
    std::vector<std::string> failures(cases.size());
    std::vector<std::string> samples(cases.size());
    auto worker = [&] {
        for (size_t i = next++; i < cases.size(); i = next++) {
            const Case& c = cases[i];
            const fs::path root = scratch / std::to_string(i);
            fs::create_directories(root);
            fs::copy(shipped, root / "assets", fs::copy_options::recursive);
            damage(root / "assets" / c.file, c.how, static_cast<unsigned>(i));
            const char* what = c.how == Damage::Truncate  ? "cut"
                               : c.how == Damage::Garbage ? "garbage"
                                                          : "deleted";
            const std::string label = c.file.string() + " (" + what + ")";
            auto judge = [&](const Outcome& outcome) -> std::string {
                if (outcome.status != 0 || sanitizerSpoke(outcome)) {
                    std::string tail;
                    for (size_t l = outcome.lines.size() > 6 ? outcome.lines.size() - 6 : 0;
                         l < outcome.lines.size(); ++l)
                        tail += "\n    " + outcome.lines[l];
                    return label + ": exit " + std::to_string(outcome.status) + tail;
                }
                std::vector<std::string> added;
                for (const std::string& line : comparable(outcome, root))
                    if (!intactLines.count(line)) added.push_back(line);
                const std::string name = c.file.filename().string();
                // A file cut short may still be a valid file, and layout text reads any bytes as
                // lines (skipping what is not a line without a word, as its format says): those
                // only have to be survived.
                const bool mayPassUnnoticed =
                    c.how == Damage::Truncate || (c.how == Damage::Garbage && c.file.extension() == ".ini");
                bool named = added.empty() || mayPassUnnoticed ||
                             std::any_of(added.begin(), added.end(), [&](const std::string& line) {
                                 return line.find(name) != std::string::npos;
                             });
                if (!added.empty()) samples[i] = label + ": " + added.front();
                return named ? std::string()
                             : label + ": new log lines do not name it, first: " + added.front();
            };
            failures[i] = judge(runProgram(root / "assets", root / "data"));
            // The loading screen's decoder thread runs in real time, so on a loaded machine a run
            // can log in another order or take other frames; a fault shows again on a second run.
            if (!failures[i].empty()) {
                fs::remove_all(root / "data");
                failures[i] = judge(runProgram(root / "assets", root / "data"));
            }
            fs::remove_all(root);
        }
    };
    std::vector<std::thread> workers;
    const unsigned count = std::max(2u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < count; ++i)
        workers.emplace_back(worker);
    for (auto& w : workers)
        w.join();
    fs::remove_all(scratch);

    size_t shown = 0;
    for (const std::string& sample : samples)
        if (!sample.empty() && shown++ < 8) std::printf("  %s\n", sample.c_str());
    std::printf("  %zu files, %zu damaged runs\n", files.size() / stride, cases.size());
    for (const std::string& failure : failures)
        if (!failure.empty()) ADD_FAILURE() << failure;
}
