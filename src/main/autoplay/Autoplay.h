// The autoplay commands of the program: the bots playing a range of levels with their report,
// the replay of a recorded run, and the monkey. Each returns the process exit status.
#pragma once

#include "main/autoplay/LevelStats.h"
#include "main/autoplay/Recording.h"

#include <cstdint>
#include <string>
#include <vector>

namespace autoplay {

class Autoplay {
public:
    struct Options {
        std::string bot = "expert";
        int firstLevel = 1;
        int lastLevel = 40;
        uint32_t seed = 1;
        std::string report;
        std::string plot;
        std::string record;
        std::string replay;
        long monkeyEvents = 0;
        std::string dataDir;
        bool quiet = false;
    };

    // What a replay came to: the first frame whose hash differed (or -1), the frames it ran and
    // the store it left.
    struct ReplayOutcome {
        long firstDifference = -1;
        long frames = 0;
        std::string store;
    };
    // A bot's run over the options' levels; the recording and final store of it when asked for.
    struct BotRun {
        std::string bot;
        std::vector<LevelStats> levels;
        Recording recording;
        std::string store;
        double seconds = 0.0;
        long frames = 0;
        bool stuck = false;
    };

    static BotRun playWith(const std::string& bot, const Options& options);
    static ReplayOutcome replayRecording(const Recording& recorded, const std::string& dataDir);

    static int play(const Options& options);
    static int replay(const Options& options);
    static int monkey(const Options& options);
};

} // namespace autoplay
