// Every key the game keeps in the settings store, with its type and the default a read applies.
// Stored files of earlier runs rely on these names and types: never rename a key or change
// what type it is read and written as. Reads go through the typed accessors in `stored`, so a
// default is written down once, here. Main thread only.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace keys {

// The player's money. float.
constexpr const char* Property = "property";
constexpr float PropertyDefault = 0.f;
// Highest level open in level selection. int, at most LevelCount.
constexpr const char* LimitLevel = "limitLevel";
constexpr int LimitLevelDefault = 1;
constexpr int LevelCount = 40;
// Best star count (0 to 3) of a level; "%d" is the level number. int.
constexpr const char* LevelStar = "level%d.star";
constexpr int LevelStarDefault = 0;
// The level's new item has not been introduced yet; "%d" is the level number. bool.
constexpr const char* LevelFirst = "level%d.first";
constexpr bool LevelFirstDefault = true;
// The levels that introduce a new item, the only ones with a LevelFirst key.
constexpr std::array<int, 15> IntroLevels = {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 25, 28, 32, 35};

// Shop purchases. int.
constexpr const char* DishNum = "dish.num";
constexpr int DishNumDefault = 1;
constexpr const char* TableNum = "table.num";
constexpr int TableNumDefault = 2;
// Styles and upgrade levels, written by the shop under the name its layout gives. int.
constexpr const char* TableStyle = "table.s";
constexpr const char* TableclothStyle = "tablecloth.s";
constexpr const char* BaconLevel = "bacon.s";
constexpr const char* ChipsLevel = "chips.s";
constexpr const char* CoffeeLevel = "coffee.s";
constexpr const char* IcecreamLevel = "icecream.s";
constexpr const char* SodaLevel = "soda.s";
constexpr int UpgradeDefault = 1;
constexpr std::array<const char*, 7> UpgradeKeys = {TableStyle,  TableclothStyle, BaconLevel, ChipsLevel,
                                                    CoffeeLevel, IcecreamLevel,   SodaLevel};

// A guest's patience in seconds; the game never writes it. float.
constexpr const char* GuestWaitT = "guestWaitT";
constexpr float GuestWaitTDefault = 65.f;

// Sound switches: music on (bool), effects on 1.0 or off 0.0 (float).
constexpr const char* MusicVol = "MusicVol";
constexpr bool MusicVolDefault = true;
constexpr const char* EffectVol = "EffectVol";
constexpr float EffectVolDefault = 1.f;

// The game has never been played: the title screen's introduction is still due. bool.
constexpr const char* FirstGame = "firstGame";
constexpr bool FirstGameDefault = true;

// Date of the previous start. int each.
constexpr const char* TimeYear = "time.year";
constexpr const char* TimeMonth = "time.month";
constexpr const char* TimeDay = "time.day";
constexpr int TimeYearDefault = 1900;
constexpr int TimeMonthDefault = 1;
constexpr int TimeDayDefault = 1;
// Consecutive days with a start, 1 to 7. int.
constexpr const char* KeepDay = "keepDay";
constexpr int KeepDayDefault = 0;

// Levels won and lost in a row. int.
constexpr const char* VictoryTime = "victory.time";
constexpr int VictoryTimeDefault = 0;
constexpr const char* FailTime = "fail.time";
constexpr int FailTimeDefault = 0;

// The keys with a level number in them.
std::string levelStar(int level);
std::string levelFirst(int level);
// One of UpgradeKeys: the names the shop's layout may give as an item's ".save".
bool isUpgradeKey(std::string_view key);

} // namespace keys

namespace stored {

struct Date {
    int year = keys::TimeYearDefault;
    int month = keys::TimeMonthDefault;
    int day = keys::TimeDayDefault;
};

float property();
void setProperty(float money);
int limitLevel();
void setLimitLevel(int level);
int levelStar(int level);
void setLevelStar(int level, int stars);
bool levelFirst(int level);
void setLevelFirst(int level, bool first);

int dishNum();
void setDishNum(int count);
int tableNum();
void setTableNum(int count);
// Any of keys::UpgradeKeys ("table.s", "bacon.s", ...); another name logs one line and reads as
// the default, or is not written.
int upgrade(std::string_view key);
void setUpgrade(std::string_view key, int value);

float guestWaitT();

bool musicVol();
void setMusicVol(bool on);
float effectVol();
void setEffectVol(float volume);
bool firstGame();
void setFirstGame(bool first);

Date lastStartDate();
void setLastStartDate(const Date& date);
int keepDay();
void setKeepDay(int days);

int victoryTime();
void setVictoryTime(int wins);
int failTime();
void setFailTime(int losses);

} // namespace stored
