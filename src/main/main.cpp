// The program: reads the command line, points the engine at the assets and the settings folder,
// installs the desktop host, and runs the game (or the engine demo) in a window, offscreen for a
// screenshot, or headless.
#include "app/GameApplication.h"
#include "main/EngineDemo.h"
#include "main/autoplay/Autoplay.h"

#include "engine/assets/FileUtils.h"
#include "engine/backend/headless/HeadlessHost.h"
#include "engine/backend/sdl/SdlHost.h"
#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/store/UserDefault.h"
#include "flow/Host.h"
#include "host/DesktopHost.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Turns the command line into one of several ways to run: the autoplay tools, a headless game, or
// a window or offscreen picture through SDL. Parsing only fills a plain structure; nothing in the
// engine is touched until the whole line has been accepted. Then assets, settings folder and
// language are set before any host starts, since all the modes draw on them. The autoplay modes
// branch off first and return on their own, and the rest share one application object handed to
// the chosen host.
constexpr long kDefaultHeadlessFrames = 600;

// What the line asked for, with defaults for what it left out. Zero frames, level 0 and empty
// texts mean "not given". Language and seed are optional instead, so that seed 0 can be told apart
// from no seed.
struct CommandLine {
    bool headless = false;
    bool verbose = false;
    bool help = false;
    bool demo = false;
    std::optional<eng::LanguageType> language;
    std::string dataDir;
    std::string assets = SNACKBAR_ASSET_DIR;
    std::string screenshot;
    double at = 0.0;
    long frames = 0;
    long level = 0;
    std::optional<uint32_t> seed;
    bool autoplay = false;
    autoplay::Autoplay::Options play;
};

// Goes to the error stream after a bad line and to standard output when help was asked for. The
// asset folder and the frame count fill the two placeholders in that order.
void printUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: snackbar [options]\n"
                 "  --headless           run with no window, no pixels and no sound\n"
                 "  --data-dir DIR       folder of the settings store\n"
                 "  --assets DIR         folder of the game data (default %s)\n"
                 "  --screenshot FILE    draw offscreen and write the frame at --at seconds as PNG\n"
                 "  --at SECONDS         game time of the screenshot (default 0)\n"
                 "  --frames N           stop after N frames (headless default %ld)\n"
                 "  --seed N             seed the random source\n"
                 "  --level N            start level N (1 to 40) straight away\n"
                 "  --lang en|zh         English or Chinese whatever the system language\n"
                 "  --demo               run the engine demo instead of the game\n"
                 "  --autoplay           a bot plays the levels headless and reports each one\n"
                 "  --bot expert|casual  which bot (default expert)\n"
                 "  --levels A-B         the levels the bot plays (default 1-40)\n"
                 "  --report FILE        also write the report, as CSV or JSON by the extension\n"
                 "  --plot FILE.svg      chart stars and margin per level for both bots\n"
                 "  --record FILE        write a replay of the bot's run\n"
                 "  --replay FILE        play a replay back headless, say whether it came out identical\n"
                 "  --monkey N           N random inputs over every screen, checked after each frame\n"
                 "  --verbose            log what the program does\n"
                 "  --help               show this text\n",
                 SNACKBAR_ASSET_DIR, kDefaultHeadlessFrames);
}

// Accepts only a text that is a number to its very end: "12" passes, while "", "12x" and a value
// too big for a long fail. On failure the caller's value stays as it was.
bool parseLong(const char* text, long& out) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would look
    // like a new one.
    errno = 0;
    long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0') return false;
    out = value;
    return true;
}

// Same rules as parseLong, for a number with a fraction: "1.5" passes and "1.5s" does not.
bool parseDouble(const char* text, double& out) {
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text, &end);
    if (errno != 0 || end == text || *end != '\0') return false;
    out = value;
    return true;
}

// False (with a message) on an unknown option, a missing value or a value that is not a number.
bool parse(int argc, char** argv, CommandLine& line) {
    for (int i = 1; i < argc; ++i) {
        std::string_view option = argv[i];
        // Steps the loop's own index, so the value is not read as an option on the next round. It
        // takes the next word whatever it looks like, even one with leading dashes, and gives null
        // at the end of the line.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) return nullptr;
            return argv[++i];
        };
        bool ok = true;
        if (option == "--headless") {
            line.headless = true;
        } else if (option == "--verbose") {
            line.verbose = true;
        } else if (option == "--demo") {
            line.demo = true;
        } else if (option == "--lang") {
            const char* text = value();
            // A missing value becomes an empty text, which matches neither language and is refused
            // below.
            const std::string_view code = text ? text : "";
            ok = code == "en" || code == "zh";
            if (ok) line.language = code == "zh" ? eng::LanguageType::CHINESE : eng::LanguageType::ENGLISH;
        } else if (option == "--help" || option == "-h") {
            line.help = true;
        } else if (option == "--data-dir" || option == "--assets" || option == "--screenshot") {
            const char* text = value();
            // An empty text is refused, since the rest of the program reads it as "not given".
            ok = text && *text;
            if (ok)
                (option == "--data-dir" ? line.dataDir
                 : option == "--assets" ? line.assets
                                        : line.screenshot) = text;
        } else if (option == "--at") {
            const char* text = value();
            ok = text && parseDouble(text, line.at) && line.at >= 0;
        } else if (option == "--frames") {
            const char* text = value();
            // An explicit 0 is accepted and means the same as leaving the option out.
            ok = text && parseLong(text, line.frames) && line.frames >= 0;
        } else if (option == "--level") {
            const char* text = value();
            // The range also makes the later narrowing to int harmless.
            ok = text && parseLong(text, line.level) && line.level >= 1 && line.level <= 40;
        } else if (option == "--autoplay") {
            line.autoplay = true;
        } else if (option == "--bot" || option == "--report" || option == "--plot" || option == "--record" ||
                   option == "--replay") {
            const char* text = value();
            ok = text && *text;
            if (ok)
                (option == "--bot"      ? line.play.bot
                 : option == "--report" ? line.play.report
                 : option == "--plot"   ? line.play.plot
                 : option == "--record" ? line.play.record
                                        : line.play.replay) = text;
            if (ok && option == "--bot") ok = line.play.bot == "expert" || line.play.bot == "casual";
        } else if (option == "--levels") {
            const char* text = value();
            int first = 0;
            int last = 0;
            char tail = 0;
            // The extra character catches trailing text: "3-7" fills two fields and passes, "3-7x"
            // fills three and fails. The order and the limits of 1 and 40 are tested in the same
            // step.
            ok = text && std::sscanf(text, "%d-%d%c", &first, &last, &tail) == 2 && first >= 1 &&
                 first <= last && last <= 40;
            // Second try, for a single level: "12" becomes 12 to 12. "12-" fills the tail as well
            // and stays refused, as does "0-5".
            if (!ok && text && std::sscanf(text, "%d%c", &first, &tail) == 1 && first >= 1 && first <= 40) {
                last = first;
                ok = true;
            }
            if (ok) {
                line.play.firstLevel = first;
                line.play.lastLevel = last;
            }
        } else if (option == "--monkey") {
            const char* text = value();
            // Must be above zero, because main takes zero as "no monkey run".
            ok = text && parseLong(text, line.play.monkeyEvents) && line.play.monkeyEvents > 0;
        } else if (option == "--seed") {
            const char* text = value();
            long seed = 0;
            // Read as a long first, so a negative or too large number is refused and not wrapped
            // into the 32-bit seed. The largest accepted is 4294967295.
            ok = text && parseLong(text, seed) && seed >= 0 && seed <= 0xFFFFFFFFL;
            if (ok) line.seed = static_cast<uint32_t>(seed);
        } else {
            // Words without a dash end up here too; the program takes no plain arguments.
            std::fprintf(stderr, "snackbar: unknown option %s\n", argv[i]);
            return false;
        }
        if (!ok) {
            std::fprintf(stderr, "snackbar: %s needs a valid value\n", std::string(option).c_str());
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    CommandLine line;
    // The whole line is checked before help is looked at, so "--help" next to an unknown option
    // still ends with status 2.
    if (!parse(argc, argv, line)) {
        printUsage(stderr);
        return 2;
    }
    if (line.help) {
        printUsage(stdout);
        return 0;
    }
    eng::FileUtils::getInstance().setAssetRoot(line.assets);
    // Left alone when no folder was given, so the store picks its own place.
    if (!line.dataDir.empty()) eng::UserDefault::setDataDirectory(line.dataDir);
    if (line.verbose)
        eng::log("snackbar: assets %s, settings %s", line.assets.c_str(),
                 eng::UserDefault::resolveDataDirectory().c_str());

    if (line.language) eng::Device::setLanguageOverride(*line.language);
    // Without the option, the autoplay options keep their own default seed.
    if (line.seed) line.play.seed = *line.seed;
    line.play.dataDir = line.dataDir;
    if (line.autoplay || !line.play.replay.empty() || line.play.monkeyEvents > 0) {
        // These run headless whatever else the line says.
        DesktopHost desktop(line.verbose);
        // Declared after the host it points to, so it is destroyed first and does not outlive it.
        ScopedHost scopedHost(&desktop);
        // When several modes are asked for, a replay wins over the monkey, and the monkey over the
        // bot.
        if (!line.play.replay.empty()) return autoplay::Autoplay::replay(line.play);
        if (line.play.monkeyEvents > 0) return autoplay::Autoplay::monkey(line.play);
        return autoplay::Autoplay::play(line.play);
    }

    // The desktop host answers the codes the screens wait on, as the phone's host would.
    DesktopHost desktop(line.verbose);
    ScopedHost scopedHost(&desktop);
    // Set before the application runs; 0 stands for no level asked for.
    GameApplication::setStartLevel(static_cast<int>(line.level));
    std::unique_ptr<eng::Application> running;
    if (line.demo)
        running = std::make_unique<EngineDemo>();
    else
        running = std::make_unique<GameApplication>();
    eng::Application& app = *running;
    // A headless run draws no pixels, so a screenshot goes to the SDL host even with --headless,
    // which then only makes it offscreen.
    if (line.headless && line.screenshot.empty()) {
        eng::HeadlessHost::Options options;
        // With no window to close, a run without a frame count gets 600 frames so that it ends by
        // itself.
        options.frames = line.frames > 0 ? line.frames : kDefaultHeadlessFrames;
        options.seed = line.seed;
        eng::HeadlessHost host(options);
        int status = host.run(app);
        if (line.verbose) eng::log("snackbar: %ld headless frames", host.framesRun());
        return status;
    }
    eng::SdlHost::Options options;
    options.offscreen = line.headless;
    options.screenshotPath = line.screenshot;
    options.screenshotAt = line.at;
    options.frames = line.frames;
    options.seed = line.seed;
    eng::SdlHost host(options);
    int status = host.run(app);
    // Known only after the run was tried. It replaces the host's status with 1 and tells the user
    // what to run instead.
    if (host.hadNoDisplay()) {
        std::fprintf(stderr, "snackbar: no display to show a window on; use --headless, or --screenshot FILE "
                             "--at SECONDS, or run it under xvfb-run (xvfb-run -a scripts/run)\n");
        return 1;
    }
    if (line.verbose) eng::log("snackbar: %ld frames", host.framesRun());
    return status;
}
