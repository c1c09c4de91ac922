// What a finished level hands to the victory or fail screen: six numbers, copied by the receiving
// screen while it is built (the record itself lives only as long as the game scene's call).
#pragma once

#include <cstdint>

struct LevelResult {
    int32_t turnover = 0;
    int32_t tips = 0;
    int32_t cost = 0;
    int32_t lostGuests = 0;
    int32_t guestCount = 0;
    // The pass mark less the truncated takings and tips; negative when the mark was beaten.
    int32_t shortfall = 0;
};
