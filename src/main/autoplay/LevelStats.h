// What one played level came to, as the balance report lists it.
#pragma once

#include <map>
#include <string>

namespace autoplay {

struct LevelStats {
    int level = 0;
    int arrived = 0;
    int served = 0;
    int lost = 0;
    float takings = 0.f;
    float tips = 0.f;
    float cost = 0.f;
    int target = 0;
    float menuValue = 0.f;
    int stars = 0;
    bool won = false;
    double seconds = 0.0;
    int taps = 0;
    // Seconds each machine stood with nothing cooking, by machine name.
    std::map<std::string, double> idle;

    float net() const { return takings + tips - cost; }
    // Takings and tips over the pass mark (negative when short of it).
    float margin() const { return takings + tips - static_cast<float>(target); }
};

} // namespace autoplay
