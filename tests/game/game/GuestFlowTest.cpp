// The flow of guests and the end of a level: arrivals and the open sign, guests who give up at
// the door, the tutorial's pace, takings, the closing pause, and what "closeStore" stores and
// hands to the result screen.
#include "game/game/GameSceneFixture.h"

#include "ResultShown.h"
#include "dining/Guest.h"
#include "dining/PayRecord.h"
#include "engine/store/UserDefault.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "game/CutScene.h"
#include "game/LevelTable.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace eng;
using game_test::GameSceneFixture;

namespace {

// Steers a running level through the events it listens to rather than through real guests, so
// start() must have succeeded before pay() or settle() is called. pay() books one payment and
// returns with the totals already changed; settle() ends the level and gives back the result
// screen, or none if the switch did not happen.
struct GuestFlowTest : GameSceneFixture {
    // The result screen once the switch has happened, or none.
    std::optional<ResultShown> result() const { return ResultShown::onStage(); }
    void pay(float amount, float tip) {
        // The record lives on this stack frame and only its address is sent, so the game has to
        // read it during the dispatch. The tests rely on that and check the totals with no step in
        // between.
        PayRecord record{amount, tip, 300.f, 300.f};
        send("getPayFor", &record);
    }
    // Settles the level at once, as the closing gate does.
    std::optional<ResultShown> settle() {
        send("closeStore");
        // One second covers the switch to the result screen; without the step result() would still
        // look at the level.
        stage.step(1.f);
        return result();
    }
};

} // namespace

TEST_F(GuestFlowTest, ALevelWhereEveryGuestGivesUpStillClosesAndFails) {
    // Guests that lose patience at the door after a second.
    UserDefault::getInstance()->setFloatForKey(keys::GuestWaitT, 4.f);
    stored::setLevelFirst(2, false);
    ASSERT_NE(start(2), nullptr);
    const int guests = LevelTable::guestCount(2);
    Sprite* sign = game->getOpenSign();
    ASSERT_NE(sign, nullptr);
    // Taken while the sign still shows open, so the loop can prove that the picture changed as
    // well as what it changed to.
    SpriteFrame* open = sign->getSpriteFrame();

    bool sawTypesBack = false;
    bool sawGameover = false;
    events()->addCustomEventListener("gameover", [&](EventCustom*) { sawGameover = true; });
    // The 90 seconds are a ceiling: a level that never closes falls out of the loop and fails at
    // ASSERT_TRUE(screen) instead of hanging the run.
    for (int second = 0; second < 90 && !result(); ++second) {
        // From "gameover" on the pool and the door are not sampled any more; the fixed 0 and false
        // keep sawTypesBack from being set by a level that is ending.
        const size_t typesBefore = game && !sawGameover ? game->getGuestTypes().size() : 0;
        const bool doorBefore = game && !sawGameover && game->getDoorGuest();
        stage.step(1.f);
        // Leave before the checks below, which read the level, once the result screen has taken
        // its place.
        if (result()) break;
        // A guest lost at the door hands its type back at once.
        if (doorBefore && !game->getDoorGuest() && game->getGuestTypes().size() == 7 && typesBefore == 6)
            sawTypesBack = true;
        // Nobody left to come does not mean that the level is over: the last guest may still be at
        // the door, yet the counter and the sign must already have changed.
        if (game->getGuestsToCome() == 0 && !sawGameover) {
            EXPECT_EQ(game->getCustomerText()->getString(), "0");
            EXPECT_NE(sign->getSpriteFrame(), open);
            EXPECT_EQ(sign->getSpriteFrame(), frame("close.png"));
        }
        if (game->isClosing()) {
            EXPECT_EQ(game->getGuestsLeft(), 0);
        }
    }
    EXPECT_TRUE(sawTypesBack);
    EXPECT_TRUE(sawGameover);
    EXPECT_EQ(sounds("sound/door_close.mp3"), static_cast<size_t>(guests));
    EXPECT_EQ(sounds("sound/game_end.mp3"), 1u);
    // Round brackets matter here: they build one 500 per guest, while braces would build a list of
    // just two numbers, the count and 500.
    EXPECT_EQ(host.vibrations(), std::vector<long long>(static_cast<size_t>(guests), 500));
    EXPECT_EQ(sounds("sound/gateClose.mp3"), 1u) << "the closing gate came down";

    std::optional<ResultShown> screen = result();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->isWon());
    EXPECT_EQ(screen->getResult().turnover, 0);
    EXPECT_EQ(screen->getResult().lostGuests, guests);
    EXPECT_EQ(screen->getResult().guestCount, guests);
    // With no takings the shortfall is the whole target, 80 + 5 = 85 for level 2.
    EXPECT_EQ(screen->getResult().shortfall, LevelTable::targetTurnover(2));
    EXPECT_EQ(stored::limitLevel(), 3) << "failing the newest level opens the next one";
}

TEST_F(GuestFlowTest, ArrivalsHandOutOrdersAndTypes) {
    ASSERT_NE(start(1), nullptr);
    stage.step(4.1f);
    Guest* first = game->getDoorGuest();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getFoodList(), (std::vector<std::string>{"hamburger12"}))
        << "level 1 hands orders out in turn";
    // Level 1 has 12 guests and so 12 orders; the first guest took one.
    EXPECT_EQ(game->getOrderList().size(), 11u);
    EXPECT_EQ(game->getGuestTypes().size(), 6u);
    // The size alone would not show which type left the pool. Finding no copy of the guest's own
    // type proves that the right one was taken.
    EXPECT_EQ(std::count(game->getGuestTypes().begin(), game->getGuestTypes().end(), first->getGuestType()),
              0);
    EXPECT_EQ(first->getParent(), static_cast<Node*>(game->getFloorPanel()));
    EXPECT_FLOAT_EQ(first->getScale(), 0.8f);
    stage.step(0.5f);
    EXPECT_EQ(first->getPosition(), AgentCreater::getPoint("guest.pos") + Vec2(-150.f, 0.f));

    // The tutorial waits for a guest to be done before calling the next; then it takes 2 to 4 s.
    stage.step(20.f);
    EXPECT_EQ(game->getGuestsToCome(), 11);
    int type = first->getGuestType();
    // The event carries a pointer to the type. The type goes to the back of the pool, behind those
    // that have waited longer, and the guests left drop from 12 to 11.
    send("guestServed", &type);
    EXPECT_EQ(game->getGuestTypes().back(), type);
    EXPECT_EQ(game->getGuestsLeft(), 11);
    // 1.9 s lies just under the shortest wait of 2 s, and the next step brings the total to 4.1 s,
    // just over the longest, so the check holds whatever delay was drawn.
    stage.step(1.9f);
    EXPECT_EQ(game->getGuestsToCome(), 11);
    stage.step(2.2f);
    EXPECT_EQ(game->getGuestsToCome(), 10);
    EXPECT_EQ(game->getDoorGuest()->getFoodList(), (std::vector<std::string>{"hotdog12"}));

    // A guest done at step 21 ends the tutorial.
    game->setHintStep(21);
    send("guestServed", &type);
    EXPECT_FALSE(GameData::ShowHint);
}

TEST_F(GuestFlowTest, TakingsAddUpAndTheScreenShakesBack) {
    stored::setProperty(100.f);
    ASSERT_NE(start(3), nullptr);
    EXPECT_FLOAT_EQ(game->getMoney(), 100.f);
    pay(12.5f, 1.5f);
    pay(4.f, 0.f);
    // Tips stay out of the turnover but go into the money: 12.5 + 4 = 16.5 turnover, 1.5 tips, and
    // 100 + 16.5 + 1.5 = 118 money.
    EXPECT_FLOAT_EQ(game->getTurnover(), 16.5f);
    EXPECT_FLOAT_EQ(game->getTips(), 1.5f);
    EXPECT_FLOAT_EQ(game->getMoney(), 118.f);
    // The counter cuts the fraction off, so 16.5 shows as 16.
    EXPECT_EQ(game->getTurnoverText()->getString(), "16");
    EXPECT_EQ(sounds("sound/goldSound.mp3"), 2u);

    const Vec2 rest = game->getGridNode()->getPosition();
    game->shakeScreen();
    // 0.2 s falls in the middle of the shake and 0.45 s after its end. The exact comparison that
    // follows would catch a grid left slightly off its place, which repeated shakes could add up.
    stage.step(0.2f);
    EXPECT_NE(game->getGridNode()->getPosition(), rest);
    stage.step(0.25f);
    EXPECT_EQ(game->getGridNode()->getPosition(), rest);
    EXPECT_EQ(host.vibrations(), std::vector<long long>{500});

    std::optional<ResultShown> screen = settle();
    ASSERT_TRUE(screen);
    EXPECT_FLOAT_EQ(stored::property(), 118.f);
}

TEST_F(GuestFlowTest, StarsFollowTheMenuValue) {
    const float menu = LevelTable::menuTurnover(1);
    // One star starts halfway between the target and the menu value. For level 1 the menu value is
    // 86.4, so the marks are 83.2 for one star, 86.4 for two and 1.05 * 86.4 = 90.72 for three.
    const float one = 0.5f * (80.f + menu);
    struct Row {
        float sum;
        int stars;
    };
    // std::nextafter gives the closest float below a mark, so each pair of rows pins the mark
    // itself as included. Reaching the target of 80 alone earns no star.
    for (const Row& row : {Row{0.f, 0}, Row{80.f, 0}, Row{std::nextafter(one, 0.f), 0}, Row{one, 1},
                           Row{std::nextafter(menu, 0.f), 1}, Row{menu, 2},
                           Row{std::nextafter(1.05f * menu, 0.f), 2}, Row{1.05f * menu, 3}, Row{500.f, 3}})
        EXPECT_EQ(GameScene::starsFor(row.sum, 80, menu), row.stars) << row.sum;
}

TEST_F(GuestFlowTest, ClosingTheStoreStoresAndHandsOverTheResult) {
    struct Case {
        const char* what;
        int level;
        float pay, tip;
        int limitBefore, starBefore;
        bool won;
        int limitAfter, starAfter, turnover, tips, shortfall;
    };
    // The shortfall is the target less the whole-number turnover and the whole-number tips. 79.6
    // and 0.6 make 80.2 and win level 1, but are cut to 79 and 0, which leaves 80 - 79 - 0 = 1.
    // Extra takings make it negative: level 5 has a target of 100, so 110 and 5 give -15.
    const Case cases[] = {
        {"exactly the mark wins, without a star", 1, 80.f, 0.f, 1, 0, true, 2, 0, 80, 0, 0},
        {"truncation leaves a shortfall of 1 on a win", 1, 79.6f, 0.6f, 1, 0, true, 2, 0, 79, 0, 1},
        {"the menu value gives two stars", 5, 110.f, 0.f, 5, 0, true, 6, 2, 110, 0, -10},
        {"a better star count is kept", 5, 110.f, 5.f, 5, 3, true, 6, 3, 110, 5, -15},
        {"an older level opens nothing", 3, 1000.f, 0.f, 7, 0, true, 7, 3, 1000, 0, -910},
        {"a fail on the newest level opens the next", 3, 10.f, 1.f, 3, 0, false, 4, 0, 10, 1, 79},
        {"level 40 stays the last", 40, 400.f, 0.f, 40, 0, true, 40, 3, 400, 0, -125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Closing a level writes these values, so each case sets them again before its level
        // starts; otherwise it would inherit the limit, stars and money of the case before.
        stored::setLimitLevel(c.limitBefore);
        stored::setLevelStar(c.level, c.starBefore);
        stored::setProperty(0.f);
        stored::setLevelFirst(c.level, false);
        ASSERT_NE(start(c.level), nullptr);
        pay(c.pay, c.tip);
        std::optional<ResultShown> screen = settle();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->isWon(), c.won);
        EXPECT_EQ(stored::limitLevel(), c.limitAfter);
        EXPECT_EQ(stored::levelStar(c.level), c.starAfter);
        // The stored money keeps its fractions, unlike the turnover and tips on the result screen.
        // It starts at 0, so pay plus tip is the whole sum.
        EXPECT_FLOAT_EQ(stored::property(), c.pay + c.tip);
        const LevelResult& r = screen->getResult();
        EXPECT_EQ(r.turnover, c.turnover);
        EXPECT_EQ(r.tips, c.tips);
        // The level is settled right after its start, before anything was cooked or a guest could
        // be lost, so cost and losses must be 0.
        EXPECT_EQ(r.cost, 0);
        EXPECT_EQ(r.lostGuests, 0);
        EXPECT_EQ(r.guestCount, LevelTable::guestCount(c.level));
        EXPECT_EQ(r.shortfall, c.shortfall);
    }
}
