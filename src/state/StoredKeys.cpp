// Typed reads and writes of the stored keys; each read passes the key's catalogue default.
#include "state/StoredKeys.h"

#include "engine/core/Log.h"
#include "engine/store/UserDefault.h"

#include <algorithm>
#include <cstdio>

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
eng::UserDefault& store() {
    return *eng::UserDefault::getInstance();
}
} // namespace

float property() {
    return store().getFloatForKey(keys::Property, keys::PropertyDefault);
}
void setProperty(float money) {
    store().setFloatForKey(keys::Property, money);
}
int limitLevel() {
    return store().getIntegerForKey(keys::LimitLevel, keys::LimitLevelDefault);
}
void setLimitLevel(int level) {
    store().setIntegerForKey(keys::LimitLevel, level);
}

int levelStar(int level) {
    return store().getIntegerForKey(keys::levelStar(level), keys::LevelStarDefault);
}
void setLevelStar(int level, int stars) {
    store().setIntegerForKey(keys::levelStar(level), stars);
}
bool levelFirst(int level) {
    return store().getBoolForKey(keys::levelFirst(level), keys::LevelFirstDefault);
}
void setLevelFirst(int level, bool first) {
    store().setBoolForKey(keys::levelFirst(level), first);
}

int dishNum() {
    return store().getIntegerForKey(keys::DishNum, keys::DishNumDefault);
}
void setDishNum(int count) {
    store().setIntegerForKey(keys::DishNum, count);
}
int tableNum() {
    return store().getIntegerForKey(keys::TableNum, keys::TableNumDefault);
}
void setTableNum(int count) {
    store().setIntegerForKey(keys::TableNum, count);
}

int upgrade(std::string_view key) {
    if (!keys::isUpgradeKey(key)) {
        eng::log("not an upgrade key: %.*s", static_cast<int>(key.size()), key.data());
        return keys::UpgradeDefault;
    }
    return store().getIntegerForKey(key, keys::UpgradeDefault);
}

void setUpgrade(std::string_view key, int value) {
    if (!keys::isUpgradeKey(key)) {
        eng::log("not an upgrade key: %.*s", static_cast<int>(key.size()), key.data());
        return;
    }
    store().setIntegerForKey(key, value);
}

float guestWaitT() {
    return store().getFloatForKey(keys::GuestWaitT, keys::GuestWaitTDefault);
}

bool musicVol() {
    return store().getBoolForKey(keys::MusicVol, keys::MusicVolDefault);
}
void setMusicVol(bool on) {
    store().setBoolForKey(keys::MusicVol, on);
}
float effectVol() {
    return store().getFloatForKey(keys::EffectVol, keys::EffectVolDefault);
}
void setEffectVol(float volume) {
    store().setFloatForKey(keys::EffectVol, volume);
}
bool firstGame() {
    return store().getBoolForKey(keys::FirstGame, keys::FirstGameDefault);
}
void setFirstGame(bool first) {
    store().setBoolForKey(keys::FirstGame, first);
}

Date lastStartDate() {
    Date date;
    date.year = store().getIntegerForKey(keys::TimeYear, keys::TimeYearDefault);
    date.month = store().getIntegerForKey(keys::TimeMonth, keys::TimeMonthDefault);
    date.day = store().getIntegerForKey(keys::TimeDay, keys::TimeDayDefault);
    return date;
}

void setLastStartDate(const Date& date) {
    store().setIntegerForKey(keys::TimeYear, date.year);
    store().setIntegerForKey(keys::TimeMonth, date.month);
    store().setIntegerForKey(keys::TimeDay, date.day);
}

int keepDay() {
    return store().getIntegerForKey(keys::KeepDay, keys::KeepDayDefault);
}
void setKeepDay(int days) {
    store().setIntegerForKey(keys::KeepDay, days);
}

int victoryTime() {
    return store().getIntegerForKey(keys::VictoryTime, keys::VictoryTimeDefault);
}
void setVictoryTime(int wins) {
    store().setIntegerForKey(keys::VictoryTime, wins);
}
int failTime() {
    return store().getIntegerForKey(keys::FailTime, keys::FailTimeDefault);
}
void setFailTime(int losses) {
    store().setIntegerForKey(keys::FailTime, losses);
}

} // namespace stored
