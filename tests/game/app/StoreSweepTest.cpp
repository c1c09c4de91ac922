// The program against a damaged settings file: the store a player built up is cut at every byte
// and has bytes flipped at random; each time the application launches and runs its first
// screens. It must start, keep the unreadable file aside, and never write a value that neither
// the player (the original file) nor a fresh start would have written.
#include "app/GameApplication.h"
#include "config/AgentCreater.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/store/UserDefault.h"
#include "engine/testing/Stage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

using namespace eng;
using eng::testing::Stage;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// What the store folder holds after the application ran its first screens on `bytes` as the
// settings file (absent when `bytes` is null).
struct LaunchOutcome {
    json written;
    bool setAside = false;
    bool running = false;
};

LaunchOutcome launchOn(const std::string* bytes) {
    Stage stage{Stage::Options{.assetRoot = SNACKBAR_ASSET_DIR}};
    const fs::path folder = stage.dataDir();
    UserDefault::destroyInstance();
    for (const auto& entry : fs::directory_iterator(folder))
        fs::remove_all(entry.path());
    if (bytes) writeFile(folder / "settings.json", *bytes);
    LaunchOutcome run;
    {
        AgentCreater::resetForTests();
        auto app = std::make_unique<GameApplication>();
        if (app->applicationDidFinishLaunching()) {
            // The loading screen reads in the background; waiting for the decoder each frame
            // makes every run reach the same screens.
            for (int frame = 0; frame < 180; ++frame) {
                TextureCache::getInstance().waitUntilIdle();
                stage.frame();
            }
        }
        // The first screens read progress; make sure the store has been opened whatever they do.
        UserDefault::getInstance()->getIntegerForKey("limitLevel", 1);
        run.running = stage.director()->getRunningScene() != nullptr;
        app->applicationDidEnterBackground();
        app.reset();
        AgentCreater::resetForTests();
    }
    UserDefault::destroyInstance();
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) run.setAside = true;
    // No file at all is fine: nothing was set that had to be written.
    run.written = fs::exists(folder / "settings.json")
                      ? json::parse(readFile(folder / "settings.json"), nullptr, false)
                      : json::object();
    return run;
}

// A store as a player who has played a while leaves it.
const char* const kPlayedStore =
    R"({"EffectVol": 1.0, "MusicVol": 0.0, "firstGame": false, "lastDay": 15, "lastMonth": 1,)"
    R"( "lastYear": 2026, "level1.star": 3, "level2.star": 2, "limitLevel": 3, "property": 1234.5,)"
    R"( "series": 2, "tableNum": 3})";

// Every key written is the player's own value, a value a fresh start writes, or (for flipped
// bytes that still parse) the value the damaged file itself says.
void expectNothingInvented(const LaunchOutcome& run, const json& player, const json& fresh,
                           const json& damaged, const std::string& label) {
    ASSERT_TRUE(run.written.is_object()) << label << ": the store must read back";
    for (const auto& [key, value] : run.written.items()) {
        bool known = (player.contains(key) && player[key] == value) ||
                     (fresh.contains(key) && fresh[key] == value) ||
                     (damaged.is_object() && damaged.contains(key) && damaged[key] == value);
        EXPECT_TRUE(known) << label << ": invented " << key << " = " << value.dump();
    }
}

} // namespace

TEST(StoreSweep, EveryTruncationAndRandomFlipsStartCleanly) {
    const json player = json::parse(kPlayedStore);
    const LaunchOutcome fresh = launchOn(nullptr);
    ASSERT_TRUE(fresh.running);
    const std::string original = kPlayedStore;
    const LaunchOutcome intact = launchOn(&original);
    ASSERT_TRUE(intact.running);
    EXPECT_FALSE(intact.setAside);

    for (size_t cut = 0; cut < original.size(); ++cut) {
        const std::string bytes = original.substr(0, cut);
        const LaunchOutcome run = launchOn(&bytes);
        const std::string label = "cut at " + std::to_string(cut);
        EXPECT_TRUE(run.running) << label;
        const json damaged = json::parse(bytes, nullptr, false);
        if (cut > 0 && damaged.is_discarded()) {
            EXPECT_TRUE(run.setAside) << label << ": the bad file is kept aside";
        }
        expectNothingInvented(run, player, fresh.written, damaged, label);
    }

    std::mt19937 random(20270104);
    for (int trial = 0; trial < 120; ++trial) {
        std::string bytes = original;
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i)
            bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
        const LaunchOutcome run = launchOn(&bytes);
        const std::string label = "flip trial " + std::to_string(trial);
        EXPECT_TRUE(run.running) << label;
        const json damaged = json::parse(bytes, nullptr, false);
        expectNothingInvented(run, player, fresh.written, damaged, label);
    }
}
