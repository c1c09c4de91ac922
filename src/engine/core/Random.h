// The engine's uniform random source. Seedable, so tests and autoplay repeat exactly.
#pragma once

#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    static void seed(uint32_t value);
    // A uniform integer in [low, high], both ends included. low > high swaps them.
    static int intBetween(int low, int high);
    // A uniform real in [0, 1).
    static float real01();
    // A uniform real in [low, high).
    static float realBetween(float low, float high);
    // -1 to 1, used for variances.
    static float minus1To1();

private:
    static std::mt19937& engine();
};

} // namespace eng
