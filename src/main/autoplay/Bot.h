// A player that plays the campaign through the touch path: after every frame it looks at what the
// screen shows (the guest at the door, the orders in the bubbles, the trays, machines and dishes,
// the tutorial's finger) and answers with taps on the centres of the nodes it means. The expert
// taps at most every 0.25 s, seats at once and builds orders on every dish in parallel; the casual
// player taps at most every 0.8 s, serves one guest at a time and lands 5 % of its taps on a
// wrong but nearby target. It also keeps the balance figures of every level it plays.
#pragma once

#include "main/autoplay/InputEvent.h"
#include "main/autoplay/LevelStats.h"

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace eng {
class Scene;
}
class Dish;
class Fail;
class Victory;
class GameScene;
class GameUI;
class Guest;
class Table;
class Tray;

namespace autoplay {

class Bot {
public:
    enum Kind { Expert, Casual };
    Bot(Kind kind, uint32_t seed, int firstLevel, int lastLevel);

    // Called after every frame with the number of the frame about to run; appends the inputs that
    // go in before it.
    void think(long frame, std::vector<InputEvent>& out);
    bool finished() const { return mFinished; }
    // The next level stayed locked after the retries: the run ended before the last level.
    bool stuck() const { return mStuck; }
    const std::vector<LevelStats>& levels() const { return mLevels; }
    static const char* nameOf(Kind kind) { return kind == Expert ? "expert" : "casual"; }
    // The order the shop's upgrades would be bought in between levels, most wanted first.
    static const std::vector<std::string>& shopPriority();

private:
    struct Job {
        Table* table = nullptr;
        Guest* guest = nullptr;
        Dish* dish = nullptr;
    };
    // A tray building a sandwich for the guest at `table`; the sandwich waits on it for a dish.
    struct Reservation {
        Table* table = nullptr;
        std::string code;
    };

    void playLevel(long frame, std::vector<InputEvent>& out);
    eng::Node* betweenLevels(eng::Scene* running, Victory* won, Fail* lost);
    void watch(GameScene* game);
    void endLevel(bool won, int lost, int guests);
    eng::Node* decide();
    eng::Node* tutorialTarget();
    eng::Node* seatTarget();
    eng::Node* deliverTarget();
    eng::Node* binTarget();
    eng::Node* workTarget(bool onShownCounter, bool& wantsOther);
    eng::Node* itemTarget(const Job& job, const std::string& code, bool onShownCounter, bool& wantsOther);
    eng::Node* sandwichTarget(const Job& job, const std::string& code, bool& wantsOther);
    void assignJobs();
    void dropStaleJobs();
    // A tap that selects `item` without moving the current selection onto it; null when it may.
    eng::Node* selectFirst(eng::Node* item);
    eng::Node* deselect();
    void findFloorSpot();
    eng::Node* nearbyWrong(eng::Node* meant);
    std::vector<eng::Node*> touchables() const;
    std::vector<std::string> missingOn(const Job& job) const;
    bool foodShown() const;
    bool usable(const eng::Node* node) const;
    eng::Node* counterSwitch(bool toFood) const;
    Guest* guestAt(Table* table) const;
    std::vector<Tray*> trays() const;
    eng::Node* food(const std::string& name) const;
    eng::Node* drink(const std::string& name) const;
    void tap(eng::Node* node, long frame, std::vector<InputEvent>& out);

    Kind mKind;
    std::mt19937 mRandom;
    int mLevel;
    int mLastLevel;
    long mTapGap;
    long mNextTap = 0;
    long mLevelStart = 0;
    long mResultSince = -1;
    bool mFinished = false;
    bool mShopDone = false;
    bool mStuck = false;
    int mAttempts = 0;
    long mSettle = 0;
    bool mPretendOther = false;
    GameScene* mGame = nullptr;
    GameUI* mHud = nullptr;
    eng::RefPtr<eng::Node> mFloorSpot;
    std::vector<Job> mJobs;
    // Trays in counter order, left to right, so the bot's choices never hang on where a tray
    // happens to sit in memory (and a campaign comes out the same on every run).
    struct CounterOrder {
        bool operator()(const Tray* a, const Tray* b) const;
    };
    std::map<Tray*, Reservation, CounterOrder> mReserved;
    LevelStats mCurrent;
    std::vector<LevelStats> mLevels;
};

} // namespace autoplay
