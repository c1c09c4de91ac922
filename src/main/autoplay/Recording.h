// A recorded run: everything that decides how it plays (seed, language, date, first level, the
// store it started on, every input with its frame) and the state hashes taken every 60 frames
// to compare a replay against. Kept as a text file.
#pragma once

#include "main/autoplay/InputEvent.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace autoplay {

struct Recording {
    static constexpr long HashEvery = 60;

    std::string version;
    uint32_t seed = 1;
    std::string language = "en";
    int year = 2026;
    int month = 1;
    int day = 15;
    int firstLevel = 1;
    std::string store;
    std::vector<InputEvent> events;
    std::vector<std::pair<long, uint64_t>> hashes;
    long frames = 0;

    bool write(const std::string& path) const;
    // False with `error` set on a file that is missing, cut short or not a replay.
    static bool read(const std::string& path, Recording& out, std::string& error);
};

} // namespace autoplay
