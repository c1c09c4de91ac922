// Whole levels played by touch: the tutorial followed finger by finger and then played to its
// end, and an ordinary level whose guests are served what they show, ending with the takings,
// tips, cost and stars the served orders add up to.
#include "game/game/PlayFixture.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/LevelTable.h"

#include <cmath>

using namespace eng;
using game_test::PlayFixture;

namespace {

// Plays two levels through the shared touch and serving helpers and checks them against two
// separate tallies. The fixture adds up expected pay and cost as guests reach the door, and tips
// from the payment events; the scene keeps its own turnover, tips and cost, copied here when the
// store closes. Both listeners are registered before the level starts, so no event can come before
// them. Guests are noted even while automatic seating is off, so tutorial guests count in the same
// sums.
struct PlayThroughTest : PlayFixture {
    // -1 marks a close that was never heard: tallies that start at 0 and add up prices cannot come
    // within 0.01 of it.
    float turnoverAtClose = -1.f;
    float tipsAtClose = -1.f;
    float costAtClose = -1.f;

    void noteTheClose() {
        events()->addCustomEventListener("closeStore", [this](EventCustom*) {
            turnoverAtClose = game->getTurnover();
            tipsAtClose = game->getTips();
            costAtClose = game->getCost();
        });
    }
    // Asks the food panel for its trays on each call, and is true when there are none.
    bool traysReady() const {
        for (Tray* tray : trays())
            if (!tray->getIsReady()) return false;
        return true;
    }
    // A hidden finger never counts as pointing, even when its position matches on both axes.
    bool fingerAt(Vec2 at) const {
        Sprite* finger = game->getFinger();
        return finger->isVisible() && std::abs(finger->getPositionX() - at.x) < 0.01f &&
               std::abs(finger->getPositionY() - at.y) < 0.01f;
    }
};

} // namespace

TEST_F(PlayThroughTest, TheTutorialFollowedFingerByFingerIsPlayedToAWin) {
    listenForPayments();
    noteTheClose();
    ASSERT_NE(start(1), nullptr);
    // Otherwise waitFor would seat the guest by itself and take the touch that a tutorial step is
    // waiting for.
    autoSeat = false;
    for (int step = 0; step <= 20; ++step) {
        // The finger has come to rest where the step points.
        const bool shown = waitFor(
            [&] {
                if (game->getHintStep() != step) return false;
                // Step 15 points at a HUD button, so it is checked against a fixed spot. Other
                // steps follow their target: one at (200, 300) puts the finger at (240, 260).
                if (step == 15) return fingerAt({118.f, 120.f});
                Node* target = game->getHintTarget();
                return target && fingerAt(target->getPosition() + Vec2(40.f, -40.f));
            },
            90.f);
        ASSERT_TRUE(shown) << "step " << step << " never pointed anywhere";
        // The box must show on every step except those listed, where it may be shown or hidden.
        // The text below is compared on all steps.
        EXPECT_TRUE(game->getHintBox()->isVisible() || step == 2 || step == 4 || step == 5 || step == 9 ||
                    step == 11 || step == 12 || step == 17 || step == 19)
            << step;
        EXPECT_EQ(game->getHintLabel()->getString(), GameScene::hintText(step));
        if (step == 15) {
            // The drink-counter button of the HUD.
            hud->callback(hud->getDrinkBtn());
            stage.frame();
        } else {
            Node* target = game->getHintTarget();
            // A player waits for what the finger shows to be ready to use.
            if (target == grill()) {
                ASSERT_TRUE(waitFor([&] { return grill()->getIsCooked(); }));
            }
            if (auto* machine = dynamic_cast<ProductMachine*>(target)) {
                ASSERT_TRUE(
                    waitFor([&] { return !machine->getIsWorking() && !machine->getProducts().empty(); }));
            }
            if (dynamic_cast<Dish*>(target)) {
                ASSERT_TRUE(waitFor([&] { return traysReady() && target->isVisible(); }));
            }
            // A table target means one of two things. With the dish selected the touch sends the
            // waitress, who must be idle; otherwise it seats a guest, who must be at the door.
            if (dynamic_cast<Table*>(target) && game->getSelected() == dish()) {
                ASSERT_TRUE(waitFor([&] { return game->getWaitress()->getWorkState() == Waitress::Idle; }));
            } else if (dynamic_cast<Table*>(target)) {
                ASSERT_TRUE(waitFor([&] { return game->getDoorGuest() != nullptr; }));
            }
            touch(target);
        }
        EXPECT_EQ(game->getHintStep(), step + 1);
    }
    EXPECT_FALSE(game->getFinger()->isVisible());
    ASSERT_TRUE(waitFor([] { return !GameData::ShowHint; }, 60.f)) << "the third guest ends the tutorial";
    EXPECT_EQ(game->getGuestsLeft(), LevelTable::guestCount(1) - 3);
    // Ingredient cost is no part of this sum: money gained so far is turnover plus tips.
    EXPECT_FLOAT_EQ(paidTips + game->getTurnover(), game->getMoney() - stored::property());

    autoSeat = true;
    playToTheEnd(1200.f);
    const Outcome screen = result();
    // playToTheEnd also returns when its time runs out, so a result screen has to be asserted.
    ASSERT_TRUE(screen.shown);
    EXPECT_TRUE(screen.won);
    EXPECT_EQ(screen.level.lostGuests, 0);
    EXPECT_NEAR(turnoverAtClose, expectedPay, 0.01f);
    EXPECT_NEAR(costAtClose, expectedCost, 0.01f);
    EXPECT_NEAR(tipsAtClose, paidTips, 0.01f);
    EXPECT_EQ(stored::limitLevel(), 2);
}

TEST_F(PlayThroughTest, AnOrdinaryLevelServedOrderByOrderEndsWithItsTakingsTipsCostAndStars) {
    stored::setLevelFirst(12, false);
    listenForPayments();
    noteTheClose();
    ASSERT_NE(start(12), nullptr);
    const int target = game->getTargetTurnover();
    const float menu = game->getMenuTurnover();
    // Read before play, because the stored money has changed by the time it is compared at the
    // end.
    const float moneyBefore = stored::property();

    playToTheEnd(1500.f);
    const Outcome screen = result();
    ASSERT_TRUE(screen.shown);
    const LevelResult& level = screen.level;
    EXPECT_EQ(level.lostGuests, 0);
    EXPECT_EQ(level.guestCount, LevelTable::guestCount(12));
    EXPECT_EQ(static_cast<int>(seen.size()), level.guestCount);

    EXPECT_NEAR(turnoverAtClose, expectedPay, 0.01f);
    EXPECT_NEAR(tipsAtClose, paidTips, 0.01f);
    EXPECT_NEAR(costAtClose, expectedCost, 0.01f);
    EXPECT_GT(paidTips, 0.f);
    // The result screen holds whole numbers with the fraction cut off: a turnover of 523.75 is
    // shown as 523.
    EXPECT_EQ(level.turnover, static_cast<int>(turnoverAtClose));
    EXPECT_EQ(level.tips, static_cast<int>(tipsAtClose));
    EXPECT_EQ(level.cost, static_cast<int>(costAtClose));
    // Worked out from the cut figures, and negative once the target is passed: target 500,
    // turnover 523 and tips 30 give -53.
    EXPECT_EQ(level.shortfall, target - level.turnover - level.tips);

    // Uses the fixture's own sums, so the stored stars are checked independently of the scene's
    // totals.
    const int stars = GameScene::starsFor(expectedPay + paidTips, target, menu);
    EXPECT_GE(stars, 2) << "every order served is worth the menu value";
    EXPECT_EQ(stored::levelStar(12), stars);
    EXPECT_TRUE(screen.won);
    EXPECT_NEAR(stored::property(), moneyBefore + turnoverAtClose + tipsAtClose - costAtClose, 0.01f);
}
