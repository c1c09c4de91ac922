// The numbers of every level against their formulas and the rows the level design fixes, the
// counter files per level, and the value an order list of every level reaches.
#include "game/LevelTable.h"
#include "game/GameScene.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The order matters: a level may use the entries from the first up to its limit, so moving one
// changes which levels allow it.
const std::vector<std::string> kMenu = {
    "hotdog12",      "hamburger12",  "dessert1",      "soda",          "chips",          "dessert2",
    "hotdog123",     "hamburger123", "hotdog124",     "hotdog1234",    "coffee",         "hotdog125",
    "hotdog1235",    "hamburger124", "hamburger1234", "dessert3",      "icecream",       "hamburger122",
    "hamburger1223", "hotdog126",    "hotdog1236",    "hotdog1256",    "hotdog12346",    "hotdog1246",
    "hotdog12356",   "hamburger125", "hamburger1235", "hamburger1256", "hamburger12357", "hamburger12467"};
// The same rule with a limit of its own. Each of these codes is on the menu too, but a level may
// offer one as an extra before its menu reaches that far.
const std::vector<std::string> kExtras = {"dessert1", "soda",     "chips",   "dessert2",
                                          "coffee",   "dessert3", "icecream"};

} // namespace

TEST(LevelTable, EveryLevelFollowsTheFormulas) {
    for (int level = 1; level <= 40; ++level) {
        SCOPED_TRACE(level);
        const int a = level - 1;
        const float factor = level <= 9    ? 1.08f
                             : level <= 19 ? 1.06f
                             : level <= 29 ? 1.04f
                             : level <= 39 ? 1.03f
                                           : 1.f;
        // Whole-number division throughout: one guest more every second level, less one from level
        // 33 and one more from level 37. Level 40 has a = 39, so 12 + 19 - 1 - 1 = 29.
        EXPECT_EQ(LevelTable::guestCount(level), 12 + a / 2 - a / 32 - a / 36);
        EXPECT_EQ(LevelTable::targetTurnover(level), 80 + 5 * a);
        EXPECT_FLOAT_EQ(LevelTable::menuTurnover(level), static_cast<float>(80 + 5 * a) * factor);
        // The division comes before the cast, so the interval falls in whole seconds: 8 up to
        // level 10, 7 from level 11 and 5 from level 31.
        EXPECT_FLOAT_EQ(LevelTable::guestInterval(level), static_cast<float>(8 - a / 10));
    }
    struct Row {
        int level, guests, target;
        float menu, interval;
    };
    // Written out as plain numbers, so that an error made both in the table and in the formulas
    // above would still show. Level 10 is 125 * 1.06 = 132.5.
    for (const Row& row :
         {Row{1, 12, 80, 86.4f, 8}, Row{10, 16, 125, 132.5f, 8}, Row{11, 17, 130, 137.8f, 7},
          Row{20, 21, 175, 182.0f, 7}, Row{33, 27, 240, 247.2f, 5}, Row{40, 29, 275, 275.f, 5}}) {
        SCOPED_TRACE(row.level);
        EXPECT_EQ(LevelTable::guestCount(row.level), row.guests);
        EXPECT_EQ(LevelTable::targetTurnover(row.level), row.target);
        EXPECT_NEAR(LevelTable::menuTurnover(row.level), row.menu, 1e-3);
        EXPECT_FLOAT_EQ(LevelTable::guestInterval(row.level), row.interval);
    }
}

TEST(LevelTable, CounterFilesAndFirstCounterPerLevel) {
    // Level -> food file, drink file, at the edges of every range.
    struct Row {
        int level, food, drink;
    };
    // The rows stand on both sides of the changes. The food file changes at levels 2, 6, 14, 20,
    // 32 and 35, the drink file at 4, 10, 16 and 18.
    for (const Row& row :
         {Row{1, 1, 1},  Row{2, 2, 1},  Row{3, 2, 1},  Row{4, 2, 2},  Row{5, 2, 2},  Row{6, 3, 2},
          Row{9, 3, 2},  Row{10, 3, 3}, Row{13, 3, 3}, Row{14, 4, 3}, Row{15, 4, 3}, Row{16, 4, 4},
          Row{17, 4, 4}, Row{18, 4, 5}, Row{19, 4, 5}, Row{20, 5, 5}, Row{31, 5, 5}, Row{32, 6, 5},
          Row{34, 6, 5}, Row{35, 7, 5}, Row{40, 7, 5}}) {
        SCOPED_TRACE(row.level);
        EXPECT_EQ(LevelTable::foodLayoutNumber(row.level), row.food);
        EXPECT_EQ(LevelTable::drinkLayoutNumber(row.level), row.drink);
    }
    // The drink counter comes first on exactly the levels that bring a new drink file, so a change
    // to those ranges has to be made here too.
    for (int level = 1; level <= 40; ++level)
        EXPECT_EQ(LevelTable::drinkCounterFirst(level),
                  level == 4 || level == 10 || level == 16 || level == 18)
            << level;
}

TEST(Orders, EveryLevelOnManySeedsKeepsItsLimitsAndReachesTheMenuValue) {
    for (int level = 1; level <= 40; ++level) {
        // The limit is the index of the last code allowed, while the end of a range is left out,
        // hence the + 1.
        const std::set<std::string> menu(kMenu.begin(), kMenu.begin() + LevelTable::menuLimit(level) + 1);
        std::set<std::string> allowed = menu;
        allowed.insert(kExtras.begin(), kExtras.begin() + LevelTable::extrasLimit(level) + 1);
        const int guests = LevelTable::guestCount(level);
        const float target = LevelTable::menuTurnover(level);
        for (unsigned seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
            // Seeded again for every pair, so the level and seed in a failure's trace are enough
            // to repeat it alone.
            eng::Random::seed(seed);
            std::vector<std::vector<std::string>> orders;
            const float total = GameScene::fillOrders(orders, level, guests, target);
            EXPECT_GE(total, target);
            ASSERT_EQ(orders.size(), static_cast<size_t>(guests));
            for (const std::vector<std::string>& order : orders) {
                ASSERT_FALSE(order.empty());
                // Only the first item has to come from the menu; later ones may be extras, which
                // is why they are held against the wider set.
                EXPECT_TRUE(menu.count(order.front())) << order.front();
                for (const std::string& code : order) {
                    EXPECT_TRUE(allowed.count(code)) << code;
                    EXPECT_LE(GameScene::checkListNum(code, order), 2) << code;
                }
            }
            // These three are the tutorial's orders and must come out the same for every seed.
            if (level == 1) {
                EXPECT_EQ(orders[0], (std::vector<std::string>{"hamburger12"}));
                EXPECT_EQ(orders[1], (std::vector<std::string>{"hotdog12"}));
                EXPECT_EQ(orders[2], (std::vector<std::string>{"dessert1", "soda"}));
            }
        }
    }
}

TEST(Orders, FillingStopsWhenNoOrderCanTakeMore) {
    // A target no order list can reach: every order ends full of extras and the call returns.
    eng::Random::seed(3);
    std::vector<std::vector<std::string>> orders;
    // Filling can end in two ways, at the target or when nothing more fits. This target rules out
    // the first, so a loop without the second would never return.
    const float total = GameScene::fillOrders(orders, 1, 5, 1.0e6f);
    EXPECT_LT(total, 1.0e6f);
    ASSERT_EQ(orders.size(), 5u);
    // Starts behind the three fixed orders. Level 1 has two extras, and each full order holds both
    // of them twice, the most that is allowed.
    for (size_t j = 3; j < orders.size(); ++j)
        for (const char* extra : {"dessert1", "soda"})
            EXPECT_EQ(GameScene::checkListNum(extra, orders[j]), 2) << j << extra;
    EXPECT_EQ(orders[2], (std::vector<std::string>{"dessert1", "soda"}))
        << "the tutorial's orders are never extended";

    // Single items already worth the target: no filling at all.
    orders.clear();
    // Level 5 is used because level 1 has a fixed order of two items, which would break the check
    // on size.
    GameScene::fillOrders(orders, 5, 12, 1.f);
    for (const std::vector<std::string>& order : orders)
        EXPECT_EQ(order.size(), 1u);
}

TEST(Orders, CountsCopiesOfACode) {
    // The two copies are apart on purpose, so that counting only neighbours would fail.
    const std::vector<std::string> order = {"soda", "chips", "soda"};
    EXPECT_EQ(GameScene::checkListNum("soda", order), 2);
    EXPECT_EQ(GameScene::checkListNum("chips", order), 1);
    EXPECT_EQ(GameScene::checkListNum("coffee", order), 0);
}
