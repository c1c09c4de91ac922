// The stored-key catalogue: a fresh store reads as the starting game, every key is written under
// its exact name and JSON type (files of earlier runs depend on both), and GameData starts from
// its initial values.
#include "state/StoredKeys.h"
#include "state/GameData.h"

#include "engine/store/UserDefault.h"
#include "engine/testing/Stage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

using eng::UserDefault;
using eng::testing::Stage;

namespace {

// The JSON type a key must have in the stored file, checked against the parsed value and not
// against what the getter returns.
enum class Type { Int, Float, Bool };

// One stored key with its expected type, default and a sample write. All values pass through
// double so that one table can hold ints, floats and bools; a bool reads as 0 or 1.
struct Row {
    const char* key;
    Type type;
    // What the getter returns while the key is absent from the store.
    double fresh;
    std::function<double()> read;
    // Writes a value other than the default; `written` is what should read back.
    std::function<void()> write;
    // Differs from `fresh`, so a setter that does nothing is noticed. Fractions should be exact in
    // a float, as 12.5 is, because the comparison is made in double.
    double written;
};

// Shared by the default test and the write test. A new stored key needs a row here, or the write
// test's size check won't cover it; a row added without its own key breaks that check.
const std::vector<Row>& catalogue() {
    static const std::vector<Row> rows = {
        {"property", Type::Float, 0.0, [] { return stored::property(); }, [] { stored::setProperty(12.5f); },
         12.5},
        {"limitLevel", Type::Int, 1, [] { return stored::limitLevel(); }, [] { stored::setLimitLevel(7); },
         7},
        {"level3.star", Type::Int, 0, [] { return stored::levelStar(3); }, [] { stored::setLevelStar(3, 2); },
         2},
        {"level2.first", Type::Bool, 1, [] { return stored::levelFirst(2); },
         [] { stored::setLevelFirst(2, false); }, 0},
        {"level35.first", Type::Bool, 1, [] { return stored::levelFirst(35); },
         [] { stored::setLevelFirst(35, false); }, 0},
        {"dish.num", Type::Int, 1, [] { return stored::dishNum(); }, [] { stored::setDishNum(3); }, 3},
        {"table.num", Type::Int, 2, [] { return stored::tableNum(); }, [] { stored::setTableNum(4); }, 4},
        {"table.s", Type::Int, 1, [] { return stored::upgrade("table.s"); },
         [] { stored::setUpgrade("table.s", 2); }, 2},
        {"tablecloth.s", Type::Int, 1, [] { return stored::upgrade("tablecloth.s"); },
         [] { stored::setUpgrade("tablecloth.s", 3); }, 3},
        {"bacon.s", Type::Int, 1, [] { return stored::upgrade("bacon.s"); },
         [] { stored::setUpgrade("bacon.s", 2); }, 2},
        {"chips.s", Type::Int, 1, [] { return stored::upgrade("chips.s"); },
         [] { stored::setUpgrade("chips.s", 2); }, 2},
        {"coffee.s", Type::Int, 1, [] { return stored::upgrade("coffee.s"); },
         [] { stored::setUpgrade("coffee.s", 3); }, 3},
        {"icecream.s", Type::Int, 1, [] { return stored::upgrade("icecream.s"); },
         [] { stored::setUpgrade("icecream.s", 2); }, 2},
        {"soda.s", Type::Int, 1, [] { return stored::upgrade("soda.s"); },
         [] { stored::setUpgrade("soda.s", 2); }, 2},
        {"MusicVol", Type::Bool, 1, [] { return stored::musicVol(); }, [] { stored::setMusicVol(false); }, 0},
        {"EffectVol", Type::Float, 1.0, [] { return stored::effectVol(); }, [] { stored::setEffectVol(0.f); },
         0.0},
        {"firstGame", Type::Bool, 1, [] { return stored::firstGame(); }, [] { stored::setFirstGame(false); },
         0},
        {"time.year", Type::Int, 1900, [] { return stored::lastStartDate().year; },
         [] {
             // The three date rows write the same date, because one call sets year, month and day
             // together. All rows are written before any is read back, so a different date in one
             // would spoil the other two.
             stored::setLastStartDate({2026, 3, 9});
         },
         2026},
        {"time.month", Type::Int, 1, [] { return stored::lastStartDate().month; },
         [] {
             stored::setLastStartDate({2026, 3, 9});
         },
         3},
        {"time.day", Type::Int, 1, [] { return stored::lastStartDate().day; },
         [] {
             stored::setLastStartDate({2026, 3, 9});
         },
         9},
        {"keepDay", Type::Int, 0, [] { return stored::keepDay(); }, [] { stored::setKeepDay(5); }, 5},
        {"victory.time", Type::Int, 0, [] { return stored::victoryTime(); },
         [] { stored::setVictoryTime(2); }, 2},
        {"fail.time", Type::Int, 0, [] { return stored::failTime(); }, [] { stored::setFailTime(1); }, 1},
    };
    return rows;
}

// Reads the file on disk and not the store's memory, so the flush has to come first.
nlohmann::json storedFile() {
    EXPECT_TRUE(UserDefault::getInstance()->flush());
    std::ifstream in(UserDefault::getInstance()->getFilePath());
    // Exceptions are off: a missing or broken file gives a discarded value, which is not an object
    // and so fails the caller's is_object check instead of throwing.
    return nlohmann::json::parse(in, nullptr, false);
}

} // namespace

TEST(StoredKeys, FreshStoreGivesTheStartingGame) {
    Stage stage;
    for (const Row& row : catalogue())
        EXPECT_DOUBLE_EQ(row.read(), row.fresh) << row.key;
    // Checked apart from the table, as a row needs a writer and this key has none.
    EXPECT_FLOAT_EQ(stored::guestWaitT(), 65.f);
    for (int level = 1; level <= 40; ++level)
        EXPECT_EQ(stored::levelStar(level), 0) << level;
    for (int level : keys::IntroLevels)
        EXPECT_TRUE(stored::levelFirst(level)) << level;
    // Reading never writes a default into the store.
    for (const Row& row : catalogue())
        EXPECT_FALSE(UserDefault::getInstance()->hasKey(row.key)) << row.key;
}

TEST(StoredKeys, EachKeyIsWrittenUnderItsNameAndType) {
    Stage stage;
    // Every row is written before the file is read, so a single file holds all keys and its size
    // can be compared with the table.
    for (const Row& row : catalogue())
        row.write();
    nlohmann::json file = storedFile();
    ASSERT_TRUE(file.is_object());
    for (const Row& row : catalogue()) {
        // Must stop the test when the key is missing: operator[] on a non-const object would
        // insert a null under that name and change the size counted at the end.
        ASSERT_TRUE(file.contains(row.key)) << row.key;
        const nlohmann::json& value = file[row.key];
        switch (row.type) {
        case Type::Int:
            // A whole number stored as 4.0 fails here, since the parser keeps integers and floats
            // apart.
            EXPECT_TRUE(value.is_number_integer()) << row.key;
            break;
        case Type::Float:
            // The effect volume of 0 is the strict case: it has to be in the file as 0.0, because
            // a bare 0 parses as an integer.
            EXPECT_TRUE(value.is_number_float()) << row.key;
            break;
        case Type::Bool:
            EXPECT_TRUE(value.is_boolean()) << row.key;
            break;
        }
        EXPECT_DOUBLE_EQ(row.read(), row.written) << row.key;
    }
    // Nothing else was written, and "guestWaitT" has no writer at all.
    EXPECT_EQ(file.size(), catalogue().size());
}

TEST(StoredKeys, GuestPatienceSetOutsideTheGameIsRead) {
    Stage stage;
    // Written straight through UserDefault, standing in for a value put into the store from
    // outside.
    UserDefault::getInstance()->setFloatForKey("guestWaitT", 40.f);
    EXPECT_FLOAT_EQ(stored::guestWaitT(), 40.f);
}

TEST(StoredKeys, UpgradeNamesOutsideTheCatalogueAreRefused) {
    Stage stage;
    stored::setUpgrade("bacon.level", 3);
    EXPECT_FALSE(UserDefault::getInstance()->hasKey("bacon.level"));
    // A refused name still reads as level 1, the same as an upgrade never bought.
    EXPECT_EQ(stored::upgrade("bacon.level"), 1);
    // The refused write and the refused read together log two lines naming the key.
    EXPECT_EQ(stage.log().count("bacon.level"), 2u);
    EXPECT_TRUE(keys::isUpgradeKey("soda.s"));
}

// Needs no stage, as these functions only build strings and touch no store.
TEST(StoredKeys, LevelKeysCarryTheLevelNumber) {
    EXPECT_EQ(keys::levelStar(1), "level1.star");
    EXPECT_EQ(keys::levelStar(40), "level40.star");
    EXPECT_EQ(keys::levelFirst(18), "level18.first");
}

TEST(GameData, StartsFromItsInitialValuesAndTheStoredSoundSwitches) {
    Stage stage;
    // Each field is set to something other than its initial value, so a field that reset() forgets
    // shows up below.
    GameData::CurLevel = 12;
    GameData::IsEnglish = false;
    GameData::ShowHint = true;
    GameData::ForbidUI = true;
    GameData::FoodVol = 0;
    GameData::DrinkVol = 1;
    GameData::MusicVol = true;
    GameData::EffectVol = 1.f;
    GameData::reset();
    EXPECT_EQ(GameData::CurLevel, 0);
    EXPECT_TRUE(GameData::IsEnglish);
    EXPECT_FALSE(GameData::ShowHint);
    EXPECT_FALSE(GameData::ForbidUI);
    EXPECT_EQ(GameData::FoodVol, 1);
    EXPECT_EQ(GameData::DrinkVol, 0);
    // reset() leaves both sound switches off even though the store's defaults are on; they follow
    // the store only once loadSoundSettings() has run.
    EXPECT_FALSE(GameData::MusicVol);
    EXPECT_EQ(GameData::EffectVol, 0.f);

    // A fresh install has music and effects on.
    GameData::loadSoundSettings();
    EXPECT_TRUE(GameData::MusicVol);
    EXPECT_EQ(GameData::EffectVol, 1.f);
    // The first load left both switches on, so the second has to overwrite them and not merely
    // fill in unset ones.
    stored::setMusicVol(false);
    stored::setEffectVol(0.f);
    GameData::loadSoundSettings();
    EXPECT_FALSE(GameData::MusicVol);
    EXPECT_EQ(GameData::EffectVol, 0.f);
    // These fields are static and outlive the stage, so they are put back for whichever test runs
    // next.
    GameData::reset();
}
