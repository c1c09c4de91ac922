// The numbers a level is built from, all derived from the level number: guests, pass mark, the
// value up to which orders are drawn, the mean gap between arrivals, how far along the menu and
// the extras a level may draw, which counter files it loads and what it introduces.
// Pure functions; levels outside 1..40 read the nearest table row.
#pragma once

#include <string>
#include <vector>

class LevelTable {
public:
    LevelTable() = delete;

    static constexpr int FirstLevel = 1;
    static constexpr int LastLevel = 40;

    static int guestCount(int level);
    static int targetTurnover(int level);
    static float menuTurnover(int level);
    // Seconds, the middle of the drawn arrival gap.
    static float guestInterval(int level);

    // Highest index (inclusive) of the menu sequence and of the extras a level draws from.
    static int menuLimit(int level);
    static int extrasLimit(int level);

    // The number in "gameScene/foodLayer/foodLayer%d.csb" and ".../drinkLayer%d.csb".
    static int foodLayoutNumber(int level);
    static int drinkLayoutNumber(int level);
    // Levels that introduce a drink-counter item open on the drink counter.
    static bool drinkCounterFirst(int level);

    // The layout keys of the pictures the menu board shows on the level's first visit; empty for
    // a level that introduces nothing.
    static const std::vector<std::string>& introPictures(int level);
    // The board alone ends these introductions; on the others a counter item fades in.
    static bool boardEndsIntro(int level);

    static int clamp(int level);
};
