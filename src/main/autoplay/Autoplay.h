// The autoplay commands of the program: the bots playing a range of levels with their report,
// the replay of a recorded run, and the monkey. Each returns the process exit status.
#pragma once

#include <cstdint>
#include <string>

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

    static int play(const Options& options);
    static int replay(const Options& options);
    static int monkey(const Options& options);
};

} // namespace autoplay
