// A guest's visit: patience from the stored base time and the level, the door and table clocks
// with their states, anger marks and bar, seating and waving, serving and meals, the bill and tip,
// both ways of giving up, and a visit that goes on without any of its pictures.
#include "dining/Guest.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/store/UserDefault.h"
#include "state/StoredKeys.h"

#include "game/dining/GuestFixture.h"

#include <cmath>

using namespace eng;
using guest_test::GuestFixture;

namespace {

// Adds two helpers to the fixture: one moves time forward by the guest's own clock instead of a
// computed duration, the other turns a sprite's current frame back into the name of its animation.
struct GuestTest : GuestFixture {
    // Steps until the guest has waited `seconds` in its current phase (door or table).
    void waitUntil(Guest* guest, float seconds) {
        // Ends up to one frame past the target. The loop has no other way out, so call it only
        // while the clock runs: at the door, or at the table once the order shows.
        while (guest->getWaitTime() < seconds)
            stage.frame();
    }
    // Knows only the "man" frames, which the fixture gives to type 0. Either frame of an animation
    // counts, so the result does not depend on where in the cycle the sprite is; no match gives an
    // empty string.
    static std::string frameOf(const Sprite* sprite) {
        for (const char* name : {"man_stand", "man_sit", "man_wave", "man_ready", "man_eat", "man_angry"})
            for (const char* n : {"_1.png", "_2.png"})
                if (shows(sprite, std::string(name) + n)) return name;
        return "";
    }
};

} // namespace

TEST_F(GuestTest, PatienceComesFromTheStoredBaseTimeAndTheLevel) {
    struct Case {
        float stored; // < 0: never written
        int level;
        float door, table;
    };
    // The rows follow one rule: the base (65 s if never stored) loses 5 s for every five full
    // levels passed, and a quarter goes to the door, the rest to the table. 80 s at level 11 gives
    // 80 - 10 = 70, so 17.5 and 52.5. When nothing is left, as with 35 - 35 at level 40, both
    // become 1 s.
    const Case cases[] = {{-1.f, 1, 16.25f, 48.75f}, {-1.f, 5, 16.25f, 48.75f}, {-1.f, 6, 15.f, 45.f},
                          {-1.f, 40, 7.5f, 22.5f},   {80.f, 11, 17.5f, 52.5f},  {36.f, 40, 0.25f, 0.75f},
                          {2.f, 1, 0.5f, 1.5f},      {35.f, 40, 1.f, 1.f},      {20.f, 40, 1.f, 1.f},
                          {6.f, 1, 1.5f, 4.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stored << " s, level " << c.level);
        // The stored value outlasts the row that wrote it, so a "never written" row has to delete
        // the key rather than skip the write.
        if (c.stored >= 0.f)
            UserDefault::getInstance()->setFloatForKey(keys::GuestWaitT, c.stored);
        else
            UserDefault::getInstance()->deleteValueForKey(keys::GuestWaitT);
        GameData::CurLevel = c.level;
        Guest* guest = Guest::create(0);
        EXPECT_FLOAT_EQ(guest->getStandPatience(), c.door);
        EXPECT_FLOAT_EQ(guest->getSitPatience(), c.table);
    }

    // The last case's guest: a patience of a few seconds still counts down and ends cleanly.
    UserDefault::getInstance()->setFloatForKey(keys::GuestWaitT, 30.f);
    GameData::CurLevel = 40;
    // 30 s at level 40 comes to 30 - 35, below zero, so the table patience is the 1 s minimum: 0.5
    // s empties half the bar and 0.6 s more passes the end.
    Guest* guest = seatedGuest(0, {"soda"});
    stage.step(0.5f);
    // A share worked out against a patience of zero would show up here as infinity or NaN.
    EXPECT_TRUE(std::isfinite(guest->getBarPercent()));
    EXPECT_NEAR(guest->getBarPercent(), 50.f, 2.f);
    stage.step(0.6f);
    EXPECT_EQ(guest->getState(), Guest::Leaving);
    // The flag tells where the guest was lost: true at the door, false at the table.
    EXPECT_EQ(lost, std::vector<bool>{false});
}

TEST_F(GuestTest, CreationBuildsThePersonsTheBubbleAndThePriceList) {
    Guest* single = Guest::create(0);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->getGuestType(), 0);
    EXPECT_EQ(single->getGuestNum(), 1);
    EXPECT_EQ(single->getExBody(), nullptr);
    EXPECT_EQ(single->getBody()->getPosition(), Vec2(0.f, 0.f));
    // An anchor at the bottom middle makes the position the point where the person stands, so
    // pictures of different heights keep the same ground line.
    EXPECT_EQ(single->getBody()->getAnchorPoint(), Vec2(0.5f, 0.f));
    EXPECT_FALSE(single->getDialog()->isVisible()) << "the bubble waits for the order";
    EXPECT_EQ(single->getBar()->getParent(), single->getDialog());
    EXPECT_EQ(single->getBar()->getPosition(), Vec2(60.f, 14.f));
    EXPECT_FLOAT_EQ(single->getBar()->getScaleY(), 0.5f);
    auto* bar = dynamic_cast<ProgressTimer*>(single->getBar()->getChildByTag(Guest::BarTag));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100.f);
    // Midpoint and change rate together fix the bar's left end and let only its width change.
    EXPECT_EQ(bar->getMidpoint(), Vec2(0.f, 0.5f));
    EXPECT_EQ(bar->getBarChangeRate(), Vec2(1.f, 0.f));

    struct Price {
        const char* code;
        float price;
    };
    // A code that is not on the list, such as hotdog13, costs 0 instead of failing.
    for (const Price& p :
         {Price{"hotdog12", 4.f}, Price{"hamburger1234", 6.5f}, Price{"coffee", 4.5f},
          Price{"hamburger12467", 6.f}, Price{"hotdog12356", 5.f}, Price{"hotdog13", 0.f}, Price{"", 0.f}})
        EXPECT_FLOAT_EQ(single->priceOf(p.code), p.price) << p.code;

    // A pair stands side by side, 70 apart, on either side by chance.
    bool seen[2] = {false, false};
    // The side is drawn anew for each pair. With even odds, twelve pairs all on one side would
    // come up about once in 2048 runs, so a failure below points to a side that is never used.
    for (int i = 0; i < 12; ++i) {
        Guest* pair = Guest::create(3);
        EXPECT_EQ(pair->getGuestNum(), 2);
        ASSERT_NE(pair->getExBody(), nullptr);
        float x = pair->getBody()->getPositionX();
        EXPECT_FLOAT_EQ(std::abs(x), 35.f);
        EXPECT_FLOAT_EQ(pair->getExBody()->getPositionX(), -x);
        // Index 1 records a first person standing on the right at +35, index 0 one on the left at
        // -35.
        seen[x > 0.f] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
    EXPECT_EQ(Guest::create(4)->getGuestNum(), 2);
    EXPECT_EQ(Guest::create(6)->getGuestNum(), 1);
}

TEST_F(GuestTest, OrderIconsStandInARowCentredInTheBubble) {
    Guest* guest = Guest::create(0);
    guest->setFoodList({"hotdog12", "soda", "chips"});
    EXPECT_EQ(guest->getFoodList(), (std::vector<std::string>{"hotdog12", "soda", "chips"}));
    // Icons are 30 apart around x = 60 and run from right to left, so the first dish of the order
    // sits at 60 + 30 = 90 and the last at 30.
    const std::pair<const char*, float> icons[] = {{"hotdog12", 90.f}, {"soda", 60.f}, {"chips", 30.f}};
    for (const auto& [code, x] : icons) {
        // Each icon is a child of the bubble named after its food code.
        auto* icon = dynamic_cast<Sprite*>(guest->getDialog()->getChildByName(code));
        ASSERT_NE(icon, nullptr) << code;
        EXPECT_TRUE(shows(icon, std::string(code) + "_icon.png"));
        EXPECT_EQ(icon->getPosition(), Vec2(x, 45.f)) << code;
        EXPECT_FLOAT_EQ(icon->getScale(), 0.7f);
    }
}

TEST_F(GuestTest, DoorPatienceMakesTheGuestImpatientThenAngryThenGone) {
    for (int type : {0, 3}) {
        SCOPED_TRACE(type);
        lost.clear();
        Guest* guest = doorGuest(type);
        // The steps below are shares of this time: impatient at 0.5, angry at 0.8, gone at 1. With
        // 16.25 s they fall at 8.125, 13 and 16.25 s.
        const float p = guest->getStandPatience();
        EXPECT_EQ(guest->getState(), Guest::AtDoor);
        EXPECT_NE(guest->getBody()->getNumberOfRunningActions(), 0u) << "stands and sways";

        // Stopping 0.1 s short and then going on to the limit pins the change to the threshold
        // itself, not just to some moment before it.
        waitUntil(guest, 0.5f * p - 0.1f);
        EXPECT_EQ(guest->getState(), Guest::AtDoor);
        waitUntil(guest, 0.5f * p);
        EXPECT_EQ(guest->getState(), Guest::Impatient);
        stage.step(0.05f);
        // frameOf has no names for the pair's pictures, so only the single guest's frame is
        // compared.
        if (type == 0) {
            EXPECT_EQ(frameOf(guest->getBody()), "man_angry");
        }
        // Impatience changes the animation only; the mark has to wait for the angry state.
        EXPECT_EQ(guest->getBody()->getChildrenCount(), 0u);

        waitUntil(guest, 0.8f * p);
        EXPECT_EQ(guest->getState(), Guest::Angry);
        for (Sprite* person : {guest->getBody(), guest->getExBody()}) {
            if (!person) continue;
            // Must stop the test on failure, because the next line reads the first child.
            ASSERT_EQ(person->getChildrenCount(), 1u) << "one anger mark each";
            Node* mark = person->getChildren()[0];
            EXPECT_EQ(mark->getPosition(), Vec2(44.f, 104.f));
            EXPECT_FLOAT_EQ(mark->getScale(), 0.4f);
        }
        // The guest stays angry over many frames, so a mark added per frame instead of on entering
        // the state would raise the count here.
        stage.step(0.2f);
        EXPECT_EQ(guest->getBody()->getChildrenCount(), 1u) << "marked once";
        EXPECT_TRUE(lost.empty());

        waitUntil(guest, p);
        EXPECT_EQ(guest->getState(), Guest::Leaving);
        EXPECT_EQ(lost, std::vector<bool>{true});
        EXPECT_TRUE(guest->getBody()->isFlippedX()) << "faces away";
        if (guest->getExBody()) {
            EXPECT_TRUE(guest->getExBody()->isFlippedX());
        }
        // Far beyond the patience: a clock still running would report the same guest again.
        stage.step(30.f);
        EXPECT_EQ(lost.size(), 1u) << "the clock stops";
        EXPECT_TRUE(served.empty());
        EXPECT_EQ(guest->getParent(), scene()) << "the game scene walks it out";
        guest->removeFromParent();
    }
}

TEST_F(GuestTest, SittingGivesSeatCodesWavesThenOrders) {
    struct Seen {
        bool left = false, right = false;
    } seen;
    for (int i = 0; i < 10; ++i) {
        Table* t = newTable();
        Guest* guest = Guest::create(0);
        guest->setFoodList({"soda"});
        t->addChild(guest, 1, Guest::NodeName);
        guest->stand();
        // A door scale and half a second of door time are put on first, so the checks after sit()
        // show that it really resets both scale and clock.
        guest->setScale(0.8f);
        stage.step(0.5f);
        int seat = guest->sit();
        EXPECT_FLOAT_EQ(guest->getScale(), 1.f);
        EXPECT_EQ(guest->getState(), Guest::Seated);
        EXPECT_TRUE(guest->isSeated());
        EXPECT_FLOAT_EQ(guest->getWaitTime(), 0.f);
        ASSERT_TRUE(seat == Table::LeftSeat || seat == Table::RightSeat) << seat;
        // Seat code, flip and place have to agree: the left seat is 85 to the left with the
        // picture flipped, the right seat 85 to the right without.
        EXPECT_EQ(guest->getBody()->isFlippedX(), seat == Table::LeftSeat);
        EXPECT_EQ(guest->getBody()->getPosition(), Vec2(seat == Table::LeftSeat ? -85.f : 85.f, 15.f));
        (seat == Table::LeftSeat ? seen.left : seen.right) = true;

        stage.step(0.95f);
        EXPECT_FLOAT_EQ(guest->getWaitTime(), 0.f) << "the clock waits for the order";
        EXPECT_EQ(stage.audio().countCalls("playEffect", "sound/hand_snap.mp3"), 0u) << "no wave before 1 s";
        // Brings the time since sitting to 4.55 s, just over the longest case of 4 s before waving
        // plus two waves of 0.2 s. Both waves share a single snap sound.
        stage.step(3.6f);
        EXPECT_EQ(stage.audio().countCalls("playEffect", "sound/hand_snap.mp3"), 1u);
        EXPECT_TRUE(guest->getDialog()->isVisible());
        EXPECT_EQ(t->getTableState(), Table::WaitingForFood);
        EXPECT_GT(guest->getWaitTime(), 0.f) << "the clock runs again";
        // The next round counts from zero again, and removing the table takes its guest along.
        stage.audio().clearCalls();
        t->removeFromParent();
    }
    EXPECT_TRUE(seen.left && seen.right);
    EXPECT_EQ(orders, 0) << "\"orderDish\" is for the tutorial";

    // A pair takes both seats, one of them turned towards the other.
    Table* t = newTable();
    Guest* pair = Guest::create(3);
    t->addChild(pair);
    EXPECT_EQ(pair->sit(), Table::BothSeats);
    // Which person takes which seat is left to chance, so the flip picks the left one. If neither
    // were flipped the next check fails, and if both were, the one after it.
    Sprite* left = pair->getBody()->isFlippedX() ? pair->getBody() : pair->getExBody();
    Sprite* right = left == pair->getBody() ? pair->getExBody() : pair->getBody();
    EXPECT_TRUE(left->isFlippedX());
    EXPECT_FALSE(right->isFlippedX());
    EXPECT_EQ(left->getPosition(), Vec2(-85.f, 15.f));
    EXPECT_EQ(right->getPosition(), Vec2(85.f, 15.f));

    // Sound off: a silent wave.
    GameData::EffectVol = 0.f;
    stage.audio().clearCalls();
    // The helper waits for the order, which comes after the waves, so a count of zero means a
    // silent wave and not one still to come.
    seatedGuest(0, {"soda"});
    EXPECT_EQ(stage.audio().countCalls("playEffect", "sound/hand_snap.mp3"), 0u);
}

TEST_F(GuestTest, TablePatienceFillsTheBarAngersThenLeaves) {
    struct Case {
        int type;
        bool eatsFirst;
    };
    for (const Case& c : {Case{0, false}, Case{3, false}, Case{0, true}, Case{3, true}}) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << (c.eatsFirst ? " eats" : " unserved"));
        served.clear();
        lost.clear();
        payments.clear();
        Table* t = newTable();
        Guest* guest = seatedGuest(c.type, {"soda", "chips"}, t);
        RefPtr<Guest> kept(guest); // to look at it after it left
        // With 48.75 s the bar is half empty at 24.375 s, anger comes at 34.125 s and the end at
        // 48.75 s.
        const float p = guest->getSitPatience();
        if (c.eatsFirst) {
            // Only one of the two dishes is served, so after the meal the guest goes on waiting
            // for the chips and can still run out of patience.
            guest->ready({"soda"});
            stage.step(MealTime + 0.1f);
        }
        waitUntil(guest, 0.5f * p);
        EXPECT_NEAR(guest->getBarPercent(), 50.f, 0.1f);
        waitUntil(guest, 0.7f * p - 0.1f);
        EXPECT_EQ(guest->getState(), Guest::Seated);
        waitUntil(guest, 0.7f * p);
        EXPECT_EQ(guest->getState(), Guest::Angry);
        // Anger at the table differs from anger at the door: the person switches to the still
        // ".anger" picture, and the mark uses that key's point and scale 0.3 instead of the
        // ".angry" point and 0.4.
        EXPECT_TRUE(shows(guest->getBody(), c.type == 0 ? "man_anger.png" : "lover_anger.png"));
        ASSERT_EQ(guest->getBody()->getChildrenCount(), 1u);
        EXPECT_EQ(guest->getBody()->getChildren()[0]->getPosition(), Vec2(46.f, 82.f));
        EXPECT_FLOAT_EQ(guest->getBody()->getChildren()[0]->getScale(), 0.3f);
        if (guest->getExBody()) {
            EXPECT_TRUE(shows(guest->getExBody(), "girl_anger.png"));
        }

        waitUntil(guest, p);
        EXPECT_EQ(guest->getState(), Guest::Leaving);
        EXPECT_EQ(served, std::vector<int>{c.type}) << "served or not, the visit counts as done";
        EXPECT_EQ(t->getTableState(), Table::Free);
        EXPECT_FALSE(t->getLeftMenu()->isVisible());
        EXPECT_FALSE(t->getRightMenu()->isVisible());
        EXPECT_FALSE(guest->getDialog()->isVisible());
        EXPECT_EQ(t->getChildByName(Guest::NodeName), nullptr) << "serving no longer finds it";
        // The puff in the test layout takes 2 x 0.1 s, so one second covers it.
        stage.step(1.f);
        EXPECT_FALSE(guest->getParent()) << "gone after the puff";
        if (c.eatsFirst) {
            EXPECT_TRUE(lost.empty()) << "partly served counts as served";
            ASSERT_EQ(payments.size(), 1u);
            // Only the eaten soda is charged; the chips that never came are not.
            EXPECT_FLOAT_EQ(payments[0].pay, 3.f);
        } else {
            EXPECT_EQ(lost, std::vector<bool>{false});
            EXPECT_TRUE(payments.empty()) << "nothing eaten, nothing paid";
            EXPECT_EQ(t->getChildByTag(Table::CoinsTag), nullptr);
        }
        // Longer than the whole table patience, so a clock or payment that had not been stopped
        // would repeat itself by now.
        stage.step(60.f);
        EXPECT_EQ(served.size(), 1u);
        EXPECT_EQ(payments.size(), c.eatsFirst ? 1u : 0u);
        t->removeFromParent();
    }
}

TEST_F(GuestTest, ServingTakesOnlyWhatIsStillWanted) {
    struct Case {
        const char* what;
        std::vector<std::string> order, served, left;
        float pay;
        bool meal;
    };
    // Each served dish can strike out one equal code, the earliest in the order: one soda for
    // soda, chips, soda leaves chips, soda. In the doubled row the third soda finds no partner, so
    // two are paid, 2 x 3 = 6.
    const Case cases[] = {
        {"unmatched dish", {"hotdog12", "soda"}, {"chips", "coffee"}, {"hotdog12", "soda"}, 0.f, false},
        {"one of two", {"hotdog12", "soda"}, {"soda", "chips"}, {"hotdog12"}, 3.f, true},
        {"doubled code, one copy", {"soda", "chips", "soda"}, {"soda"}, {"chips", "soda"}, 3.f, true},
        {"doubled code, both", {"soda", "chips", "soda"}, {"soda", "soda", "soda"}, {"chips"}, 6.f, true},
        {"everything", {"hotdog12", "chips"}, {"chips", "hotdog12"}, {}, 7.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table* t = newTable();
        Guest* guest = seatedGuest(0, c.order, t);
        // The clock must stand above the five seconds a meal gives back, or the floor at zero
        // would hide the exact difference checked below.
        stage.step(10.f);
        const float waited = guest->getWaitTime();
        const float total = guest->getTotalTime();
        // The bubble also holds the bar, so the check compares the count before and after instead
        // of expecting a fixed number.
        const size_t icons = guest->getDialog()->getChildrenCount();
        guest->ready(c.served);
        EXPECT_EQ(guest->getFoodList(), c.left);
        EXPECT_FLOAT_EQ(guest->getPay(), c.pay);
        EXPECT_EQ(guest->getDialog()->getChildrenCount(), icons - (c.order.size() - c.left.size()));
        // The seat is random, so the cutlery may lie on either side.
        bool setting = t->getLeftSetting()->isVisible() || t->getRightSetting()->isVisible();
        EXPECT_EQ(setting, c.meal);
        if (c.meal) {
            // The time is given back once per serving, not per dish: the rows where two dishes are
            // taken also lose a single MealGiveBack.
            EXPECT_FLOAT_EQ(guest->getWaitTime(), waited - Guest::MealGiveBack);
            EXPECT_FLOAT_EQ(guest->getTotalTime(), total - Guest::MealGiveBack);
        } else {
            EXPECT_FLOAT_EQ(guest->getWaitTime(), waited);
            EXPECT_FLOAT_EQ(guest->getTotalTime(), total);
        }
        EXPECT_EQ(guest->getDialog()->isVisible(), !c.left.empty());
        t->removeFromParent();
    }
}

TEST_F(GuestTest, AMealGivesBackFiveSecondsButNeverBelowZero) {
    Guest* guest = seatedGuest(0, {"soda", "chips", "hotdog12"});
    stage.step(2.f);
    // About 2 s waited minus 5 s stops at zero for the current wait, while the visit's total drops
    // to about -3 s.
    guest->ready({"soda"});
    EXPECT_FLOAT_EQ(guest->getWaitTime(), 0.f);
    EXPECT_LT(guest->getTotalTime(), 0.f) << "the whole visit's time has no floor";
    stage.step(MealTime + 0.1f);
    // The order still holds chips and a hot dog, so the end of the meal returns the guest to
    // waiting and reports nothing.
    EXPECT_EQ(guest->getState(), Guest::Seated);
    EXPECT_TRUE(served.empty());
}

TEST_F(GuestTest, AFullyServedGuestVanishesThenPaysWithItsTip) {
    // Three quick meals leave the visit's time negative: the best tip.
    Table* t = newTable();
    Guest* guest = seatedGuest(3, {"soda", "chips", "soda"}, t);
    RefPtr<Guest> kept(guest); // to look at it after it left
    // Three separate servings give back 5 s each, which brings the total to about -15 s. All come
    // at the same moment, so the meal still ends one MealTime from now.
    guest->ready({"soda"});
    guest->ready({"chips"});
    guest->ready({"soda"});
    EXPECT_LT(guest->getTotalTime(), 0.f);
    EXPECT_FALSE(guest->getDialog()->isVisible());
    stage.step(MealTime - 0.1f);
    EXPECT_TRUE(served.empty());
    // Crosses the end of the meal at 6.2 s (now 6.25 s): the visit is reported and the persons
    // shrink as the puff starts, but no money has moved yet.
    stage.step(0.15f);
    EXPECT_EQ(served, std::vector<int>{3});
    EXPECT_EQ(t->getChildByName(Guest::NodeName), nullptr) << "a vanishing guest takes no more dishes";
    EXPECT_FLOAT_EQ(guest->getBody()->getScale(), 0.3f);
    EXPECT_FLOAT_EQ(guest->getExBody()->getScale(), 0.3f);
    EXPECT_TRUE(payments.empty());
    // Now 6.5 s, past the end of the puff at 6.4 s. The guest is gone and its coins lie on the
    // table; the payment event follows within the next half second.
    stage.step(0.25f);
    EXPECT_FALSE(guest->getParent());
    EXPECT_EQ(t->getTableState(), Table::Free);
    ASSERT_NE(t->getChildByTag(Table::CoinsTag), nullptr);
    stage.step(0.5f);
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_FLOAT_EQ(payments[0].pay, 9.f);
    // Three dishes at 3 make 9, and a negative total falls in the 10 % row.
    EXPECT_FLOAT_EQ(payments[0].tip, 0.9f);
    EXPECT_TRUE(lost.empty());
    stage.step(60.f);
    EXPECT_EQ(served.size(), 1u);
    EXPECT_EQ(payments.size(), 1u);
}

TEST_F(GuestTest, TipFollowsTheShareOfPatienceWaited) {
    struct Case {
        float ratio, rate;
    };
    // Upper limits belong to their row: 0.1 still earns 10 %, 0.1001 only 8 %. Above 0.4 there is
    // no tip, and a negative share counts as the best row.
    const Case cases[] = {{-2.f, 0.10f}, {0.f, 0.10f},     {0.1f, 0.10f}, {0.1001f, 0.08f},
                          {0.2f, 0.08f}, {0.2001f, 0.05f}, {0.3f, 0.05f}, {0.3001f, 0.02f},
                          {0.4f, 0.02f}, {0.4001f, 0.f},   {5.f, 0.f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Guest::tipRate(c.ratio), c.rate) << c.ratio;

    // Through a visit: 10 s of the visit's 65 s of patience after a meal is the 8 % row.
    Guest* guest = seatedGuest(0, {"soda", "chips"});
    guest->ready({"soda"});
    // Watches the visit's total, not the wait. The meal took the total below zero while the wait
    // stopped at zero, so the two clocks no longer agree.
    while (guest->getTotalTime() < 10.f)
        stage.frame();
    // Called directly, so the tip is worked out at this very moment: 10 / 65 is about 0.15, the 8
    // % row, on a bill of 3.
    guest->pay();
    EXPECT_FLOAT_EQ(guest->getTip(), 0.08f * 3.f);
}

TEST_F(GuestTest, PatienceRunningOutMidMealEndsTheVisitOnce) {
    // The meal lasts longer than the five seconds it gives back: the table patience runs out
    // while the guest still eats. It pays once, reports once, and its meal never finishes.
    struct Case {
        int type;
        std::vector<std::string> order, served;
        float pay;
    };
    // Covers an order emptied by the meal, the same for a pair, and one with a dish still open.
    const Case cases[] = {
        {0, {"soda"}, {"soda"}, 3.f}, {3, {"soda"}, {"soda"}, 3.f}, {0, {"soda", "chips"}, {"chips"}, 3.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order.size());
        served.clear();
        lost.clear();
        payments.clear();
        Table* t = newTable();
        Guest* guest = seatedGuest(c.type, c.order, t);
        // Half a second before the end, the serving gives back 5 s and leaves about 5.5 s. The 5.6
        // s below use that up while the 6.2 s meal still has about 0.6 s to go.
        waitUntil(guest, guest->getSitPatience() - 0.5f);
        guest->ready(c.served);
        stage.step(5.6f);
        EXPECT_EQ(guest->getState(), Guest::Leaving) << "left during the meal";
        EXPECT_EQ(served, std::vector<int>{c.type});
        // Long enough for the interrupted meal to have ended, so a meal left running would add a
        // second report or payment.
        stage.step(MealTime + 30.f);
        EXPECT_EQ(served, std::vector<int>{c.type}) << "the meal's end never reports";
        ASSERT_EQ(payments.size(), 1u) << "paid once";
        EXPECT_FLOAT_EQ(payments[0].pay, c.pay);
        EXPECT_TRUE(lost.empty());
        t->removeFromParent();
    }
}

TEST_F(GuestTest, AVanishingGuestIsNeverServedInsteadOfTheNextOne) {
    // A slow puff: the old guest stays under the table for 10 s after it gave up, while the
    // table already takes the next guest.
    AgentCreater::mLayout.add_line("dispear.anim.delay = 5");
    for (bool eatsFirst : {false, true}) {
        SCOPED_TRACE(eatsFirst);
        served.clear();
        payments.clear();
        Table* t = newTable();
        Guest* old = seatedGuest(0, {"soda", "chips"}, t);
        RefPtr<Guest> kept(old); // to look at it after it left
        if (eatsFirst) {
            old->ready({"chips"});
            stage.step(MealTime + 0.1f);
        }
        waitUntil(old, old->getSitPatience());
        // The table is free as soon as the guest gives up, not when its puff is over; the next
        // guest depends on that.
        ASSERT_EQ(t->getTableState(), Table::Free);
        // Lets the old guest's payment for its chips arrive first, so the single new payment
        // counted at the end can only be the next guest's.
        stage.step(0.6f);
        const size_t paidBefore = payments.size();

        Guest* next = seatedGuest(0, {"soda"}, t);
        // Seating takes at most about 4.4 s, so together with the 0.6 s above the old guest is
        // still well inside its 10 s puff. Without this overlap the lookup below would prove
        // nothing.
        ASSERT_EQ(old->getParent(), t) << "still vanishing";
        EXPECT_EQ(t->getChildByName(Guest::NodeName), next);
        auto* found = dynamic_cast<Guest*>(t->getChildByName(Guest::NodeName));
        ASSERT_NE(found, nullptr);
        found->ready({"soda"});
        // What the old guest still wanted when it left: the soda alone if it had its chips,
        // otherwise both.
        const std::vector<std::string> oldLeft =
            eatsFirst ? std::vector<std::string>{"soda"} : std::vector<std::string>{"soda", "chips"};
        EXPECT_EQ(old->getFoodList(), oldLeft);
        old->ready({"soda", "chips"});
        EXPECT_EQ(old->getFoodList(), oldLeft) << "not even by hand";
        EXPECT_TRUE(next->getFoodList().empty());
        // The next guest needs 6.2 s for the meal and 10 s for its own slow puff, 16.2 s of the
        // 17.2 s given here.
        stage.step(MealTime + 11.f);
        EXPECT_EQ(served, (std::vector<int>{0, 0})) << "one report from each guest";
        EXPECT_EQ(payments.size(), paidBefore + 1);
        EXPECT_FLOAT_EQ(payments.back().pay, 3.f);
        EXPECT_FALSE(old->getParent());
        t->removeFromParent();
    }
}

TEST_F(GuestTest, TutorialGuestsNeverGetImpatient) {
    GameData::ShowHint = true;
    Guest* door = doorGuest(0);
    // Three times the patience would pass the impatient, angry and leaving limits if any of them
    // still applied.
    stage.step(3.f * door->getStandPatience());
    EXPECT_EQ(door->getState(), Guest::AtDoor);
    EXPECT_GT(door->getWaitTime(), 2.f * door->getStandPatience()) << "the clock still counts";
    EXPECT_EQ(door->getBody()->getChildrenCount(), 0u);

    Guest* seated = seatedGuest(0, {"soda"});
    EXPECT_EQ(orders, 1) << "the tutorial hears of the order";
    stage.step(3.f * seated->getSitPatience());
    EXPECT_EQ(seated->getState(), Guest::Seated);
    // The wait goes on counting, but the bar stays full.
    EXPECT_FLOAT_EQ(seated->getBarPercent(), 100.f);
    EXPECT_TRUE(lost.empty());
    EXPECT_TRUE(served.empty());

    seated->ready({"soda"});
    // The tutorial stops only the loss of patience; a finished order ends the visit as usual.
    stage.step(MealTime + 1.f);
    EXPECT_EQ(served, std::vector<int>{0}) << "served guests still leave";
}

TEST_F(GuestTest, AGuestWithoutPicturesOrAnimationsStillCompletesItsVisit) {
    // Type 5 has no layout keys in this fixture, and the bubble and icons have no pictures.
    for (const char* key : {"dialog", "bar.content", "soda.icon", "dispear.anim", "effect1"})
        AgentCreater::mLayout.add_line(std::string(key) + " = missing_" + key);
    for (bool eats : {true, false}) {
        SCOPED_TRACE(eats);
        served.clear();
        lost.clear();
        payments.clear();
        // The log is emptied each round so that the counts below belong to one guest, which
        // reports a missing animation once.
        stage.log().clear();
        Table* t = newTable();
        Guest* guest = seatedGuest(5, {"soda"}, t);
        RefPtr<Guest> kept(guest); // to look at it after it left
        EXPECT_EQ(stage.log().count("guest: no animation guest5.eat"), 1u);
        EXPECT_EQ(stage.log().count("guest: no animation dispear.anim"), 1u);
        ASSERT_EQ(t->getTableState(), Table::WaitingForFood) << "waves and orders without pictures";
        if (eats) {
            guest->ready({"soda"});
            // Without an eating animation the meal takes no time, so the report comes within 0.1 s
            // instead of after 6.2 s.
            stage.step(0.1f);
            EXPECT_EQ(served, std::vector<int>{5});
            stage.step(1.f);
            ASSERT_EQ(payments.size(), 1u);
            EXPECT_FLOAT_EQ(payments[0].pay, 3.f);
        } else {
            // The door guest has a third of the table patience, so it gives up first and the two
            // flags arrive in this order.
            Guest* door = doorGuest(5);
            waitUntil(door, door->getStandPatience());
            EXPECT_EQ(lost, std::vector<bool>{true});
            waitUntil(guest, guest->getSitPatience());
            // With no puff to play, the guest is removed almost at once.
            stage.step(0.1f);
            EXPECT_EQ(lost, (std::vector<bool>{true, false}));
        }
        EXPECT_FALSE(guest->getParent());
        t->removeFromParent();
    }
}
