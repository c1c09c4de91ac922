// Level formulas and the per-level tables of limits, counter files and introductions.
#include "game/LevelTable.h"

#include <algorithm>
#include <array>
#include <map>

int LevelTable::clamp(int level) {
    return std::clamp(level, FirstLevel, LastLevel);
}

// Integer division adds a guest every second level, and the two small terms cancel the steps at
// levels 33 and 37: level 1 gives 12, levels 32 and 33 both give 27, level 40 gives 12 + 19 - 1 -
// 1 = 29. The level is not clamped here.
int LevelTable::guestCount(int level) {
    int a = level - 1;
    return 12 + a / 2 - a / 32 - a / 36;
}

int LevelTable::targetTurnover(int level) {
    return 80 + 5 * (level - 1);
}

// The markup over the target shrinks as levels rise: level 9 gives 120 * 1.08 = 129.6, level 10
// gives 125 * 1.06 = 132.5, and from level 40 on the bare target is returned.
float LevelTable::menuTurnover(int level) {
    float factor = 1.0f;
    if (level <= 9)
        factor = 1.08f;
    else if (level <= 19)
        factor = 1.06f;
    else if (level <= 29)
        factor = 1.04f;
    else if (level <= 39)
        factor = 1.03f;
    return static_cast<float>(targetTurnover(level)) * factor;
}

// The division is on integers, so the gap drops a whole second every ten levels: 8 for levels 1 to
// 10, 5 for 31 to 40.
float LevelTable::guestInterval(int level) {
    return 8.0f - static_cast<float>((clamp(level) - 1) / 10);
}

int LevelTable::menuLimit(int level) {
    // Indexed by level - 1.
    static constexpr std::array<int, LastLevel> limits = {
        3,  4,  4,  5,  5,  7,  7,  9,  9,  10, 10, 12, 12, 14, 14, 15, 15, 18, 18, 20,
        20, 22, 22, 22, 24, 24, 24, 26, 26, 26, 26, 27, 27, 27, 29, 29, 29, 29, 29, 29};
    // The clamp keeps the index within 0..39. The array is sized by LastLevel, so raising that
    // without adding values would leave zeros at the end.
    return limits[static_cast<size_t>(clamp(level) - 1)];
}

int LevelTable::extrasLimit(int level) {
    int l = clamp(level);
    if (l == 1) return 1;
    if (l <= 3) return 2;
    if (l <= 9) return 3;
    if (l <= 15) return 4;
    if (l <= 17) return 5;
    return 6;
}

int LevelTable::foodLayoutNumber(int level) {
    int l = clamp(level);
    if (l == 1) return 1;
    if (l <= 5) return 2;
    if (l <= 13) return 3;
    if (l <= 19) return 4;
    if (l <= 31) return 5;
    if (l <= 34) return 6;
    return 7;
}

// The number steps up at levels 4, 10, 16 and 18, the levels drinkCounterFirst() lists, so the two
// must change together.
int LevelTable::drinkLayoutNumber(int level) {
    int l = clamp(level);
    if (l <= 3) return 1;
    if (l <= 9) return 2;
    if (l <= 15) return 3;
    if (l <= 17) return 4;
    return 5;
}

bool LevelTable::drinkCounterFirst(int level) {
    return level == 4 || level == 10 || level == 16 || level == 18;
}

const std::vector<std::string>& LevelTable::introPictures(int level) {
    static const std::map<int, std::vector<std::string>> pictures = {
        {2, {"chips.u"}},
        {4, {"dessert2.u"}},
        {6, {"hotdog123.u", "hamburger123.u"}},
        {8, {"hotdog124.u", "hotdog1234.u"}},
        {10, {"coffee.u"}},
        {12, {"hotdog125.u", "hotdog1235.u"}},
        {14, {"hamburger124.u", "hamburger1234.u"}},
        {16, {"dessert3.u"}},
        {18, {"icecream.u", "hamburger122.u", "hamburger1223.u"}},
        {20, {"hotdog126.u", "hotdog1236.u"}},
        {22, {"hotdog1256.u", "hotdog1246.u"}},
        {25, {"hotdog12346.u", "hotdog12356.u"}},
        {28, {"hamburger125.u", "hamburger1235.u"}},
        {32, {"hamburger1256.u"}},
        {35, {"hamburger12467.u", "hamburger12357.u"}},
    };
    // The function returns a reference, so the empty list has to outlive the call.
    static const std::vector<std::string> none;
    auto found = pictures.find(level);
    return found == pictures.end() ? none : found->second;
}

bool LevelTable::boardEndsIntro(int level) {
    return level == 22 || level == 25 || level == 28;
}
