// The commands. A bot run with --plot plays the range with both bots so the chart compares them;
// the table on standard output and the --report file are the bot asked for.
#include "main/autoplay/Autoplay.h"

#include "main/autoplay/Bot.h"
#include "main/autoplay/Monkey.h"
#include "main/autoplay/Report.h"
#include "main/autoplay/Runner.h"

#include <chrono>
#include <cstdio>
#include <iostream>

namespace autoplay {

namespace {

// Ten hours of game time per level is far beyond any level; a level stuck that long ends the run.
constexpr long kFramesPerLevel = 60L * 60 * 60;

} // namespace

// Plays firstLevel to lastLevel with one bot and gathers what the report needs. Any name but
// "casual" gives the expert, so a caller taking the name from the command line has to check it
// first, as play does.
Autoplay::BotRun Autoplay::playWith(const std::string& name, const Options& options) {
    const Bot::Kind kind = name == "casual" ? Bot::Casual : Bot::Expert;
    Bot bot(kind, options.seed, options.firstLevel, options.lastLevel);
    Runner::Options run;
    run.seed = options.seed;
    run.firstLevel = options.firstLevel;
    run.dataDir = options.dataDir;
    // Both ends of the range are played, hence the + 1: levels 1 to 40 allow 40 x 216000 = 8640000
    // frames. The retries of a failed level draw on the same total.
    run.frameLimit = kFramesPerLevel * (options.lastLevel - options.firstLevel + 1);
    Runner runner(run);
    // The clock starts after the runner is built, so its construction is not timed, while the
    // bot's own thinking is. A steady clock does not jump when the system time is changed.
    const auto start = std::chrono::steady_clock::now();
    runner.run([&](long frame, std::vector<InputEvent>& inputs) {
        bot.think(frame, inputs);
        return !bot.finished();
    });
    BotRun result;
    result.bot = Bot::nameOf(kind);
    result.levels = bot.levels();
    result.stuck = bot.stuck();
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.frames = runner.frames();
    result.recording = runner.recording();
    result.store = runner.finalStore();
    return result;
}

// Starts a run from the recorded seed, level, store, language and date, feeds it the recorded
// inputs and compares state hashes on the way. Only the data directory comes from the caller.
Autoplay::ReplayOutcome Autoplay::replayRecording(const Recording& recorded, const std::string& dataDir) {
    Runner::Options run;
    run.seed = recorded.seed;
    run.firstLevel = recorded.firstLevel;
    run.store = recorded.store;
    run.language = recorded.language;
    run.year = recorded.year;
    run.month = recorded.month;
    run.day = recorded.day;
    // The input callback below never asks to stop, so without a hash difference this limit is what
    // ends the replay.
    run.frameLimit = recorded.frames;
    run.dataDir = dataDir;
    Runner runner(run);
    size_t next = 0;
    size_t nextHash = 0;
    ReplayOutcome outcome;
    runner.run(
        [&](long frame, std::vector<InputEvent>& inputs) {
            // `next` only moves forward, so each event is handed over once, and the events must be
            // in frame order. With events at frames 10, 10 and 58, frame 10 takes the first two
            // and the third waits for 58.
            while (next < recorded.events.size() && recorded.events[next].frame <= frame)
                inputs.push_back(recorded.events[next++]);
            return true;
        },
        [&](long frame) {
            // Hashes need not exist for every frame. One whose frame has already passed is skipped
            // without a comparison, so it cannot hold up those after it.
            while (nextHash < recorded.hashes.size() && recorded.hashes[nextHash].first <= frame) {
                if (recorded.hashes[nextHash].first == frame &&
                    recorded.hashes[nextHash].second != Runner::stateHash())
                    outcome.firstDifference = frame;
                ++nextHash;
            }
            // Returning false at the first mismatch keeps a later one from overwriting
            // firstDifference.
            return outcome.firstDifference < 0;
        });
    outcome.frames = runner.frames();
    outcome.store = runner.finalStore();
    return outcome;
}

// Returns 2 for an unknown bot name, 1 when an output file could not be written and 0 otherwise. A
// stuck bot is reported but leaves the status alone, and one failed file does not keep the others
// from being tried.
int Autoplay::play(const Options& options) {
    if (options.bot != "expert" && options.bot != "casual") {
        std::fprintf(stderr, "snackbar: --bot is expert or casual\n");
        return 2;
    }
    const BotRun played = playWith(options.bot, options);
    const Report::Run run{played.bot, played.levels};
    Report::writeMarkdown(std::cout, run);
    if (played.stuck)
        std::printf("\nThe %s bot stopped: after the retries the next level was still locked.\n",
                    played.bot.c_str());
    const double gameSeconds = static_cast<double>(played.frames) / 60.0;
    // For example, 216000 frames are 3600 s of game time; played in 2 s that is 1800 x real time
    // and 9.3 us per frame. The checks avoid dividing by zero.
    std::printf("\n%ld frames (%.0f s of game time) in %.2f s: %.0f x real time, %.1f us per frame.\n",
                played.frames, gameSeconds, played.seconds,
                played.seconds > 0 ? gameSeconds / played.seconds : 0.0,
                played.frames > 0 ? played.seconds * 1e6 / static_cast<double>(played.frames) : 0.0);
    std::printf("Between levels the bot shops in this order: ");
    for (size_t i = 0; i < Bot::shopPriority().size(); ++i)
        std::printf("%s%s", i ? ", " : "", Bot::shopPriority()[i].c_str());
    std::printf(".\n");
    int status = 0;
    if (!options.report.empty() && !Report::writeFile(options.report, run)) {
        std::fprintf(stderr, "snackbar: cannot write %s\n", options.report.c_str());
        status = 1;
    }
    if (!options.record.empty() && !played.recording.write(options.record)) {
        std::fprintf(stderr, "snackbar: cannot write %s\n", options.record.c_str());
        status = 1;
    }
    if (!options.plot.empty()) {
        // The other bot gets the same seed and levels, so the two curves are comparable. Its
        // recording is dropped.
        const BotRun other = playWith(played.bot == "expert" ? "casual" : "expert", options);
        const Report::Run otherRun{other.bot, other.levels};
        // The expert comes first whichever bot was asked for, so the order of the runs in the
        // chart does not change.
        const std::vector<Report::Run> both = played.bot == "expert"
                                                  ? std::vector<Report::Run>{run, otherRun}
                                                  : std::vector<Report::Run>{otherRun, run};
        if (!Report::writeSvgFile(options.plot, both)) {
            std::fprintf(stderr, "snackbar: cannot write %s\n", options.plot.c_str());
            status = 1;
        }
    }
    return status;
}

// Returns 2 when the recording cannot be read, 1 when the run departs from it and 0 when it
// matches.
int Autoplay::replay(const Options& options) {
    Recording recorded;
    std::string error;
    if (!Recording::read(options.replay, recorded, error)) {
        std::fprintf(stderr, "snackbar: %s\n", error.c_str());
        return 2;
    }
    const ReplayOutcome outcome = replayRecording(recorded, options.dataDir);
    if (outcome.firstDifference >= 0) {
        std::printf("replay differs at frame %ld\n", outcome.firstDifference);
        return 1;
    }
    // A run can match every hash it reached and still stop early, so the length is compared too.
    if (outcome.frames != recorded.frames) {
        std::printf("replay ended at frame %ld of %ld\n", outcome.frames, recorded.frames);
        return 1;
    }
    std::printf("identical\n");
    return 0;
}

} // namespace autoplay

namespace autoplay {

int Autoplay::monkey(const Options& options) {
    Monkey monkey(options.seed, options.monkeyEvents);
    Runner::Options run;
    run.seed = options.seed;
    run.firstLevel = 0;
    run.dataDir = options.dataDir;
    // Inputs come every 1 to 12 frames; the limit only stops a run that hangs.
    run.frameLimit = options.monkeyEvents * 40 + 60 * 60;
    Runner runner(run);
    const auto start = std::chrono::steady_clock::now();
    // The monkey supplies the inputs through drive and examines the game through check; either can
    // end the run by returning false.
    runner.run([&](long frame, std::vector<InputEvent>& inputs) { return monkey.drive(frame, inputs); },
               [&](long frame) { return monkey.check(frame); });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("monkey: %ld events, %ld frames in %.1f s\n", monkey.eventsSent(), runner.frames(), seconds);
    // at() throws for a screen without a visit count, so the monkey must keep both maps under the
    // same names.
    for (const auto& [screen, frames] : monkey.screens())
        std::printf("  %-24s %9ld frames, %6ld visits\n", screen.c_str(), frames, monkey.visits().at(screen));
    if (monkey.failure().empty()) {
        std::printf("no failures\n");
        return 0;
    }
    std::printf("FAILED at %s\n", monkey.failure().c_str());
    // The recording is written only after a failure; --record merely chooses its path here. The
    // status is 1 even if that write fails.
    const std::string path = options.record.empty() ? "monkey-failure.replay" : options.record;
    if (runner.recording().write(path)) std::printf("replay of the run: %s\n", path.c_str());
    return 1;
}

} // namespace autoplay
