// The orders of a level, drawn once at set-up: one menu item per guest, then more menu items and
// extras until the orders together are worth the level's menu value; and the cost of each
// ingredient and side item the kitchen charges.
#include "game/GameScene.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/LevelTable.h"
#include "state/GameData.h"

#include <algorithm>
#include <array>

namespace {

// In kMenu and kExtras the value is what an item adds to the worth of the orders; in kCosts it is
// the charge that goes into mPriceMap. The same code can stand in both roles: soda is worth 3.0 in
// an order and costs 0.4.
struct Food {
    const char* code;
    float value;
};

// In the order the levels introduce them.
constexpr std::array<Food, 30> kMenu = {{
    {"hotdog12", 4.0f},       {"hamburger12", 5.0f},    {"dessert1", 3.0f},      {"soda", 3.0f},
    {"chips", 3.0f},          {"dessert2", 3.0f},       {"hotdog123", 4.5f},     {"hamburger123", 5.5f},
    {"hotdog124", 4.0f},      {"hotdog1234", 4.5f},     {"coffee", 4.5f},        {"hotdog125", 4.0f},
    {"hotdog1235", 4.5f},     {"hamburger124", 6.0f},   {"hamburger1234", 6.5f}, {"dessert3", 3.0f},
    {"icecream", 3.0f},       {"hamburger122", 6.0f},   {"hamburger1223", 6.5f}, {"hotdog126", 4.5f},
    {"hotdog1236", 5.0f},     {"hotdog1256", 4.5f},     {"hotdog12346", 5.0f},   {"hotdog1246", 4.5f},
    {"hotdog12356", 5.0f},    {"hamburger125", 5.5f},   {"hamburger1235", 6.0f}, {"hamburger1256", 6.0f},
    {"hamburger12357", 6.0f}, {"hamburger12467", 6.0f},
}};

// Draws take an index from 0 up to the level's extras limit, so the order decides what a level can
// offer, and the limit must stay below 7.
constexpr std::array<Food, 7> kExtras = {{
    {"dessert1", 3.0f},
    {"soda", 3.0f},
    {"chips", 3.0f},
    {"dessert2", 3.0f},
    {"coffee", 4.5f},
    {"dessert3", 3.0f},
    {"icecream", 4.0f},
}};

constexpr std::array<Food, 16> kCosts = {{
    {"hamburger.bread", 0.6f},
    {"vege", 0.2f},
    {"tomato", 0.3f},
    {"cheese", 0.4f},
    {"hotdog.bread", 0.5f},
    {"cuke", 0.3f},
    {"bacon", 1.0f},
    {"sausage", 0.8f},
    {"onion", 0.3f},
    {"dessert1", 0.6f},
    {"dessert2", 0.2f},
    {"dessert3", 0.8f},
    {"soda", 0.4f},
    {"coffee", 0.5f},
    {"icecream", 0.3f},
    {"chips", 1.0f},
}};

// However unlucky the draws, the filling stops after this many passes.
constexpr int kMaxPasses = 10000;

// Whether any order from `first` on can still take one of the extras up to `limit`.
bool extrasFit(const std::vector<std::vector<std::string>>& orders, size_t first, int limit) {
    // An order has room while it holds fewer than two of some extra. With a limit of 0 only
    // dessert1 counts, so the answer turns false once each order from `first` on has two of them.
    // An empty range also gives false.
    for (size_t j = first; j < orders.size(); ++j)
        for (int x = 0; x <= limit; ++x)
            if (GameScene::checkListNum(kExtras[static_cast<size_t>(x)].code, orders[j]) < 2) return true;
    return false;
}

} // namespace

// Counts exact matches of the whole code, so "hotdog12" does not count "hotdog123".
int GameScene::checkListNum(const std::string& code, const std::vector<std::string>& order) {
    return static_cast<int>(std::count(order.begin(), order.end(), code));
}

void GameScene::createMenu() {
    mPriceMap.clear();
    for (const Food& cost : kCosts)
        mPriceMap[cost.code] = cost.value;
    // Needs mGuestsToCome and mMenuTurnover to be set already; init() does that before it calls
    // createMenu().
    fillOrders(mOrderList, GameData::CurLevel, mGuestsToCome, mMenuTurnover);
}

float GameScene::fillOrders(std::vector<std::vector<std::string>>& orders, int level, int guestCount,
                            float target) {
    // A negative count becomes zero before the cast; otherwise it would turn into a huge unsigned
    // number and the loop below would run on it.
    const size_t guests = static_cast<size_t>(std::max(guestCount, 0));
    const int menuLimit = LevelTable::menuLimit(level);
    const int extrasLimit = LevelTable::extrasLimit(level);
    float total = 0.f;
    size_t first = 0;
    orders.clear();

    // Level 1 opens with three fixed orders. Setting `first` to 3 keeps the filling passes away
    // from them, while their 16.5 still counts towards the target.
    if (level == 1) {
        orders.push_back({"hamburger12"});
        orders.push_back({"hotdog12"});
        orders.push_back({"dessert1", "soda"});
        total = 4.5f + 4.0f + 8.0f;
        first = 3;
    }
    while (orders.size() < guests) {
        const Food& item = kMenu[static_cast<size_t>(eng::Random::intBetween(0, menuLimit))];
        orders.push_back({item.code});
        total += item.value;
    }
    // Only cuts when the fixed orders outnumber the guests; otherwise the size already matches.
    orders.resize(guests);

    // The first pass may add a second menu item to an order, later passes add extras only. No pass
    // runs if the first draws already reach the target.
    for (int pass = 1; total < target && first < guests; ++pass) {
        // The check for room starts with pass 2 because pass 1 draws from kMenu, which extrasFit
        // does not look at.
        if (pass > kMaxPasses || (pass > 1 && !extrasFit(orders, first, extrasLimit))) {
            eng::log("GameScene: the orders of level %d stop at %.1f of %.1f", level, total, target);
            break;
        }
        for (size_t j = first; j < guests; ++j) {
            // A draw of zero passes this guest over for the round, so the orders grow unevenly.
            if (eng::Random::intBetween(0, 2) == 0) continue;
            const Food& item = pass == 1
                                   ? kMenu[static_cast<size_t>(eng::Random::intBetween(0, menuLimit))]
                                   : kExtras[static_cast<size_t>(eng::Random::intBetween(0, extrasLimit))];
            // No order gets a third of the same item. A rejected draw is not repeated; the guest
            // waits for the next pass.
            if (checkListNum(item.code, orders[j]) <= 1) {
                orders[j].push_back(item.code);
                total += item.value;
            }
            // Stops in the middle of a pass, so the total overshoots by less than the last item:
            // at 19.0 of 20.0, a coffee ends it at 23.5.
            if (total >= target) break;
        }
    }
    return total;
}
