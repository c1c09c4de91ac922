// Uniform random draws from one seeded Mersenne twister.
#include "engine/core/Random.h"

#include <utility>

namespace eng {

std::mt19937& Random::engine() {
    static std::mt19937 generator(5489u);
    return generator;
}

void Random::seed(uint32_t value) {
    engine().seed(value);
}

int Random::intBetween(int low, int high) {
    if (low > high) std::swap(low, high);
    std::uniform_int_distribution<int> dist(low, high);
    return dist(engine());
}

float Random::real01() {
    // 24 random bits give every float in [0, 1) on an even grid and never 1.0 itself.
    return static_cast<float>(engine()() >> 8) * (1.0f / 16777216.0f);
}

float Random::realBetween(float low, float high) {
    return low + (high - low) * real01();
}

float Random::minus1To1() {
    return real01() * 2.f - 1.f;
}

} // namespace eng
