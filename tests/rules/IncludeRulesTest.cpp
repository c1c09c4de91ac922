// The layers of src/ as include arrows: every #include line of every source is checked against
// the arrows that must not exist (the engine knows no game folder, game code reaches SDL only
// through the engine, and no folder includes one above it). A few made-up lines first show that
// each rule fires, so a scan that silently matches nothing cannot pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The game's folders, top to bottom; the engine is below them all.
const std::vector<std::string> kGameFolders = {"main", "host",   "app",     "screens", "game",
                                               "flow", "dining", "kitchen", "state",   "config"};

// One row of the layer table: a file whose folder is in `from` breaks the rule when it includes a
// path whose first part is in `forbidden`. A folder may stand in several rows, and the rows add
// up.
struct Rule {
    // The folder (first part of the path below src/) whose files the rule applies to.
    std::set<std::string> from;
    // Folders these files must not include.
    std::set<std::string> forbidden;
    // Ends the failure message after the file, line and include target, so it is worded as the
    // reason the arrow is forbidden.
    const char* why;
};

// The table is a function-local static, so it is built on the first call and shared by every later
// one. The engine row copies kGameFolders, so a folder added there is forbidden to the engine
// without touching this table; the other rows name their folders by hand and need the new name
// where it applies.
const std::vector<Rule>& rules() {
    static const std::vector<Rule> table = {
        {{"engine"}, {kGameFolders.begin(), kGameFolders.end()}, "the engine knows nothing of the game"},
        {{"kitchen"},
         {"dining", "game", "screens", "flow"},
         "the kitchen stands below the dining room and the game"},
        {{"dining"}, {"game", "screens", "flow"}, "the dining room stands below the game and the screens"},
        {{"screens", "game", "flow", "dining", "kitchen", "state", "config"},
         {"app"},
         "only the host and main include app/"},
        {{"flow"},
         {"screens", "game", "dining", "kitchen"},
         "the screen flow and the host bridge stand below the screens that call them"},
        {{"app", "screens", "game", "flow", "dining", "kitchen", "state", "config"},
         {"host", "main"},
         "the game defines the host interface; the host includes the game, not the other way"},
        {{"state"},
         {"kitchen", "dining", "game", "screens", "flow", "app"},
         "the game-wide state stands below its users"},
        {{"config"},
         {"state", "kitchen", "dining", "game", "screens", "flow", "app", "host", "main"},
         "config stands right above the engine"},
    };
    return table;
}

// Game code: everything but the engine and the program's entry point.
const std::set<std::string> kGameCode = {"host",   "app",     "screens", "game",  "flow",
                                         "dining", "kitchen", "state",   "config"};

// Without a slash find gives npos and substr returns the whole text, so "kitchen/Tray.cpp" gives
// "kitchen", while a file lying directly in src/ gives its own name and matches no row.
std::string firstPart(const std::string& path) {
    return path.substr(0, path.find('/'));
}

// The rules one include line breaks, as messages; `file` is relative to src/.
std::vector<std::string> check(const std::string& file, int line, const std::string& text) {
    // The anchor at the line start is what keeps a commented-out include from matching: only
    // blanks may stand before the #. Group 1 is the path between the quotes or angle brackets. The
    // regex is static because check runs for every line of every source, and compiling it each
    // time would be slow.
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::smatch match;
    // A line that is not an include breaks nothing.
    if (!std::regex_search(text, match, include)) return {};
    std::string target = match[1];
    std::string from = firstPart(file);
    std::string where = "src/" + file + ":" + std::to_string(line) + " includes " + target + ": ";
    std::vector<std::string> broken;
    // "engine" and "main" are absent from kGameCode, so the engine may use SDL and the entry point
    // may name a concrete backend.
    if (kGameCode.count(from)) {
        // rfind with start 0 is a prefix test, so "SDL.h", "SDL2/SDL.h" and "SDL_mixer.h" are all
        // caught.
        if (target.rfind("SDL", 0) == 0)
            broken.push_back(where + "game code reaches SDL only through the engine");
        // This needs a test of its own because the folder table sees just the first part,
        // "engine", which game code may include.
        if (target.rfind("engine/backend/", 0) == 0)
            broken.push_back(where + "game code reaches the backends only through the engine");
    }
    // A target without a slash names no folder, as with <vector> or a neighbouring header. This
    // return must come after the SDL test, since "SDL.h" has no slash either.
    if (target.find('/') == std::string::npos) return broken;
    std::string to = firstPart(target);
    // The loop does not stop at the first hit, so one line can give several messages: a config
    // file including "app/Host.h" breaks both the row that guards app/ and config's own row.
    for (const Rule& rule : rules())
        if (rule.from.count(from) && rule.forbidden.count(to)) broken.push_back(where + rule.why);
    return broken;
}

} // namespace

TEST(IncludeRules, EachRuleCatchesItsArrow) {
    // One made-up include: the file it stands in, relative to src/, the text of the line, and
    // whether check must object.
    struct Case {
        const char* file;
        const char* line;
        bool broken;
    };
    // Forbidden arrows are mixed with allowed ones in the opposite direction, such as kitchen to
    // dining and dining to kitchen, so a rule that fires on everything fails here just like one
    // that never fires.
    const Case cases[] = {
        {"engine/scene/Node.cpp", "#include \"config/AgentCreater.h\"", true},
        {"engine/ui/Widget.h", "  #  include \"app/Host.h\"", true},
        {"engine/backend/sdl/SdlHost.cpp", "#include <SDL.h>", false},
        {"kitchen/Tray.cpp", "#include <SDL2/SDL.h>", true},
        {"dining/Table.cpp", "#include \"SDL_mixer.h\"", true},
        {"screens/Title.cpp", "#include \"engine/backend/sdl/SdlView.h\"", true},
        {"host/DesktopHost.cpp", "#include \"engine/backend/headless/HeadlessHost.h\"", true},
        {"main/main.cpp", "#include \"engine/backend/sdl/SdlHost.h\"", false},
        {"kitchen/Dish.cpp", "#include \"dining/Table.h\"", true},
        {"kitchen/Dish.cpp", "#include \"game/GameScene.h\"", true},
        {"kitchen/Dish.cpp", "#include \"screens/Preload.h\"", true},
        {"kitchen/Dish.cpp", "#include \"state/GameData.h\"", false},
        {"dining/Table.cpp", "#include \"game/GameScene.h\"", true},
        {"dining/Table.cpp", "#include \"screens/Preload.h\"", true},
        {"dining/Table.cpp", "#include \"kitchen/Dish.h\"", false},
        {"game/GameScene.cpp", "#include \"app/GameApplication.h\"", true},
        {"game/GameScene.cpp", "#include \"flow/SceneFactory.h\"", false},
        {"config/LayerEx.cpp", "#include \"flow/LSAdHandler.h\"", true},
        {"kitchen/Dish.cpp", "#include \"flow/LSAdHandler.h\"", true},
        {"flow/LSAdHandler.cpp", "#include \"screens/Preload.h\"", true},
        {"flow/LSAdHandler.cpp", "#include \"host/DesktopHost.h\"", true},
        {"host/DesktopHost.cpp", "#include \"flow/LSAdHandler.h\"", false},
        {"state/GameData.cpp", "#include \"kitchen/FoodCode.h\"", true},
        {"state/GameData.cpp", "#include \"config/AgentCreater.h\"", false},
        {"config/ConfigParser.cpp", "#include \"state/StoredKeys.h\"", true},
        {"config/ConfigParser.cpp", "#include \"engine/core/Log.h\"", false},
        {"app/SceneFactory.cpp", "#include \"screens/Preload.h\"", false},
        {"kitchen/Tray.cpp", "// #include \"dining/Table.h\" is not an include", false},
        {"kitchen/Tray.cpp", "#include <vector>", false},
    };
    // Only whether there is a message is compared, not how many, because one include may break
    // more than one rule. The line number 1 is a filler for the message text.
    for (const Case& c : cases)
        EXPECT_EQ(!check(c.file, 1, c.line).empty(), c.broken) << c.file << ": " << c.line;
}

TEST(IncludeRules, SourcesFollowTheLayers) {
    // The macro has to be defined by the build as a string holding the path of src/.
    const fs::path root = SNACKBAR_SOURCE_DIR;
    ASSERT_TRUE(fs::is_directory(root)) << root;
    std::vector<std::string> broken;
    std::set<std::string> folders;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        std::string extension = entry.path().extension().string();
        // Folders and files with other extensions are passed over, so an include in a file ending
        // in .inl, say, would not be checked.
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        // generic_string writes forward slashes on every platform, which firstPart relies on to
        // find the folder.
        std::string file = fs::relative(entry.path(), root).generic_string();
        folders.insert(firstPart(file));
        std::ifstream in(entry.path());
        std::string text;
        // Counting starts at 1 so the "file:line" in a message matches what an editor shows.
        for (int line = 1; std::getline(in, text); ++line)
            for (std::string& message : check(file, line, text))
                broken.push_back(std::move(message));
    }
    // The scan saw the tree it is meant to guard.
    for (const char* folder : {"engine", "config", "state", "kitchen", "app", "host"})
        EXPECT_TRUE(folders.count(folder)) << "no sources in src/" << folder;
    // All breaches are gathered into one report, so a single run lists every bad include instead
    // of stopping at the first.
    std::string report;
    for (const std::string& message : broken)
        report += message + "\n";
    EXPECT_TRUE(broken.empty()) << report;
}
