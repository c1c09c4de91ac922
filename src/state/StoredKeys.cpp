// Typed reads and writes of the stored keys, all through one table of key, type and default.
#include "state/StoredKeys.h"

#include "engine/core/Log.h"
#include "engine/store/UserDefault.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>

namespace keys {

namespace {
std::string withLevel(const char* format, int level) {
    char text[32] = {};
    std::snprintf(text, sizeof text, format, level);
    return text;
}
} // namespace

std::string levelStar(int level) {
    return withLevel(LevelStar, level);
}
std::string levelFirst(int level) {
    return withLevel(LevelFirst, level);
}

bool isUpgradeKey(std::string_view key) {
    return std::any_of(UpgradeKeys.begin(), UpgradeKeys.end(),
                       [&](const char* known) { return key == known; });
}

} // namespace keys

namespace stored {

namespace {

// One stored value as the accessors read and write it: its key (a "%d" pattern for the per-level
// keys), its type (T) and the default a read applies. The reads and writes below take all three
// from here, so a key cannot be read as one type and written as another.
template <class T> struct Field {
    const char* key;
    T fallback;
};

constexpr Field<float> kProperty{keys::Property, keys::PropertyDefault};
constexpr Field<int> kLimitLevel{keys::LimitLevel, keys::LimitLevelDefault};
constexpr Field<int> kLevelStar{keys::LevelStar, keys::LevelStarDefault};
constexpr Field<bool> kLevelFirst{keys::LevelFirst, keys::LevelFirstDefault};
constexpr Field<int> kDishNum{keys::DishNum, keys::DishNumDefault};
constexpr Field<int> kTableNum{keys::TableNum, keys::TableNumDefault};
// Stands for every name in keys::UpgradeKeys.
constexpr Field<int> kUpgrade{"", keys::UpgradeDefault};
constexpr Field<float> kGuestWaitT{keys::GuestWaitT, keys::GuestWaitTDefault};
constexpr Field<bool> kMusicVol{keys::MusicVol, keys::MusicVolDefault};
constexpr Field<float> kEffectVol{keys::EffectVol, keys::EffectVolDefault};
constexpr Field<bool> kFirstGame{keys::FirstGame, keys::FirstGameDefault};
constexpr Field<int> kTimeYear{keys::TimeYear, keys::TimeYearDefault};
constexpr Field<int> kTimeMonth{keys::TimeMonth, keys::TimeMonthDefault};
constexpr Field<int> kTimeDay{keys::TimeDay, keys::TimeDayDefault};
constexpr Field<int> kKeepDay{keys::KeepDay, keys::KeepDayDefault};
constexpr Field<int> kVictoryTime{keys::VictoryTime, keys::VictoryTimeDefault};
constexpr Field<int> kFailTime{keys::FailTime, keys::FailTimeDefault};

eng::UserDefault& store() {
    return *eng::UserDefault::getInstance();
}

// `key` replaces the field's own for the keys with a level number or a shop name in them.
template <class T> T read(const Field<T>& field, std::string_view key) {
    if constexpr (std::is_same_v<T, bool>)
        return store().getBoolForKey(key, field.fallback);
    else if constexpr (std::is_same_v<T, int>)
        return store().getIntegerForKey(key, field.fallback);
    else
        return store().getFloatForKey(key, field.fallback);
}
template <class T> T read(const Field<T>& field) {
    return read(field, field.key);
}

// The field gives the type only: a value of another type does not compile.
template <class T> void write(const Field<T>&, std::string_view key, T value) {
    if constexpr (std::is_same_v<T, bool>)
        store().setBoolForKey(key, value);
    else if constexpr (std::is_same_v<T, int>)
        store().setIntegerForKey(key, value);
    else
        store().setFloatForKey(key, value);
}
template <class T> void write(const Field<T>& field, T value) {
    write(field, field.key, value);
}

} // namespace

float property() {
    return read(kProperty);
}
void setProperty(float money) {
    write(kProperty, money);
}
int limitLevel() {
    return read(kLimitLevel);
}
void setLimitLevel(int level) {
    write(kLimitLevel, level);
}

int levelStar(int level) {
    return read(kLevelStar, keys::levelStar(level));
}
void setLevelStar(int level, int stars) {
    write(kLevelStar, keys::levelStar(level), stars);
}
bool levelFirst(int level) {
    return read(kLevelFirst, keys::levelFirst(level));
}
void setLevelFirst(int level, bool first) {
    write(kLevelFirst, keys::levelFirst(level), first);
}

int dishNum() {
    return read(kDishNum);
}
void setDishNum(int count) {
    write(kDishNum, count);
}
int tableNum() {
    return read(kTableNum);
}
void setTableNum(int count) {
    write(kTableNum, count);
}

int upgrade(std::string_view key) {
    if (!keys::isUpgradeKey(key)) {
        eng::log("not an upgrade key: %.*s", static_cast<int>(key.size()), key.data());
        return kUpgrade.fallback;
    }
    return read(kUpgrade, key);
}

void setUpgrade(std::string_view key, int value) {
    if (!keys::isUpgradeKey(key)) {
        eng::log("not an upgrade key: %.*s", static_cast<int>(key.size()), key.data());
        return;
    }
    write(kUpgrade, key, value);
}

float guestWaitT() {
    return read(kGuestWaitT);
}

bool musicVol() {
    return read(kMusicVol);
}
void setMusicVol(bool on) {
    write(kMusicVol, on);
}
float effectVol() {
    return read(kEffectVol);
}
void setEffectVol(float volume) {
    write(kEffectVol, volume);
}
bool firstGame() {
    return read(kFirstGame);
}
void setFirstGame(bool first) {
    write(kFirstGame, first);
}

Date lastStartDate() {
    return {read(kTimeYear), read(kTimeMonth), read(kTimeDay)};
}

void setLastStartDate(const Date& date) {
    write(kTimeYear, date.year);
    write(kTimeMonth, date.month);
    write(kTimeDay, date.day);
}

int keepDay() {
    return read(kKeepDay);
}
void setKeepDay(int days) {
    write(kKeepDay, days);
}

int victoryTime() {
    return read(kVictoryTime);
}
void setVictoryTime(int wins) {
    write(kVictoryTime, wins);
}
int failTime() {
    return read(kFailTime);
}
void setFailTime(int losses) {
    write(kFailTime, losses);
}

} // namespace stored
