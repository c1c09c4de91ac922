// The dining room by touch: seating, the taps a table ignores, the waitress's legs and their
// durations, the one trip remembered while she is busy in each of her states, going on to a
// second table with what is left, and a guest who left before she arrived.
#include "game/game/PlayFixture.h"

#include "engine/scene/Sprite.h"

#include <cmath>

using namespace eng;
using game_test::PlayFixture;

namespace {

// Drives the waitress through her whole round and checks her state, position and dish at each
// stage. A test starts a level, seats guests at chosen tables, loads a dish and touches a table;
// she then goes from Idle through ToTable, BackToCounter and BackToStart to Idle again. Automatic
// seating is off, so a guest sits only where a test puts it. Tests that loop start a new level on
// each pass and fetch tables, dishes and guests again, since the earlier pointers belong to the
// earlier scene.
struct ServiceRoutesTest : PlayFixture {
    Waitress* waitress() const { return game->getWaitress(); }
    // Keeps the panel's order, so with two dishes front() and back() are different ones, while
    // with a single dish they are the same.
    std::vector<Dish*> dishes() const {
        std::vector<Dish*> found;
        for (Node* child : game->getDishPanel()->getChildren())
            if (auto* d = dynamic_cast<Dish*>(child)) found.push_back(d);
        return found;
    }
    // The stored level and dish settings are written before start(), so that the new scene is
    // built with them in place. Seating is turned off afterwards, and waitFor then only notes door
    // guests and leaves them standing.
    void startLevel(int dishCount = 1) {
        stored::setLevelFirst(12, false);
        stored::setDishNum(dishCount);
        ASSERT_NE(start(12), nullptr);
        autoSeat = false;
    }
    // Seats the next guest at `table` and waits until it shows its order.
    void seatAndOrder(Table* table) {
        ASSERT_TRUE(waitFor([&] { return game->getDoorGuest() != nullptr; }, 60.f));
        touch(table);
        ASSERT_TRUE(waitFor([&] { return table->getTableState() == Table::WaitingForFood; }, 10.f));
    }
    // The dessert is touched first and the dish second, the order in which picked food is put
    // down.
    void putDessert(Dish* onto) {
        touch(drink("dessert1"));
        touch(onto);
        stage.step(0.15f);
    }
    // Dish `onto` gets a dessert and is the selection.
    void readyDish(Dish* onto) {
        putDessert(onto);
        // The next touch on a table sends whatever is selected, so callers rely on the dish being
        // the selection here.
        ASSERT_EQ(game->getSelected(), onto);
    }
};

} // namespace

TEST_F(ServiceRoutesTest, SeatingAndTheTapsATableIgnores) {
    startLevel();
    Table* table = game->getTables().front();
    Table* other = game->getTables().back();
    touch(table);
    EXPECT_EQ(table->getTableState(), Table::Free) << "no guest at the door";

    ASSERT_TRUE(waitFor([&] { return game->getDoorGuest() != nullptr; }));
    // Kept because the door no longer holds the guest once it is seated, and the checks below
    // compare it with the table's child.
    Guest* guest = game->getDoorGuest();
    touch(table);
    EXPECT_EQ(table->getTableState(), Table::Seated);
    EXPECT_EQ(guest->getParent(), table);
    EXPECT_EQ(table->getChildByName(Guest::NodeName), guest);
    EXPECT_EQ(guest->getLocalZOrder(), 1);
    EXPECT_EQ(guest->getPosition(), Vec2(70.f, -15.f));
    EXPECT_EQ(game->getDoorGuest(), nullptr);
    EXPECT_TRUE(game->isScheduled("guestAppear")) << "the next guest is on its way";
    // The order may show on either side of the table, and a menu may be null, so each is tested
    // before it is asked whether it is visible.
    EXPECT_TRUE((table->getLeftMenu() && table->getLeftMenu()->isVisible()) ||
                (table->getRightMenu() && table->getRightMenu()->isVisible()));

    touch(table);
    touch(other);
    EXPECT_EQ(table->getTableState(), Table::Seated) << "nothing until the guest has ordered";
    EXPECT_EQ(other->getTableState(), Table::Free);

    ASSERT_TRUE(waitFor([&] { return table->getTableState() == Table::WaitingForFood; }, 10.f));
    // Two different reasons for her to stay idle are tried: first an empty dish is selected, then
    // the touch on the floor clears the selection and the table is touched with nothing chosen.
    touch(dishes().front());
    touch(table);
    EXPECT_EQ(waitress()->getWorkState(), Waitress::Idle) << "an empty dish is not taken";
    game->touchFunc(game->getFloorPanel(), ui::Widget::TouchEventType::BEGAN);
    EXPECT_EQ(game->getSelected(), nullptr);
    touch(table);
    EXPECT_EQ(waitress()->getWorkState(), Waitress::Idle);
}

TEST_F(ServiceRoutesTest, EachLegTakesItsLengthOverTwoHundredUnitsASecond) {
    for (float length : {400.f, 100.f, 0.f}) {
        SCOPED_TRACE(length);
        startLevel();
        Table* table = game->getTables().front();
        Dish* plate = dishes().front();
        seatAndOrder(table);
        readyDish(plate);
        const Vec2 start = AgentCreater::getPoint("waitress.pos");
        // Moves the dish so that the first leg is exactly `length` long and leads left. At 200
        // units a second, 400 units take 2 s and 100 take 0.5 s.
        plate->setPositionX(start.x - length);
        touch(table);
        // With no distance to walk, the single frame run by touch() is enough for her to pick up
        // the dish, so it is hidden already.
        if (length == 0.f) {
            EXPECT_FALSE(plate->isVisible()) << "a leg of no length ends at once";
        } else {
            const float seconds = length / GameScene::WalkSpeed;
            EXPECT_EQ(waitress()->getWorkState(), Waitress::ToTable);
            EXPECT_FLOAT_EQ(waitress()->getPositionY(), GameScene::CorridorY);
            EXPECT_FLOAT_EQ(waitress()->getScaleX(), Waitress::WalkScale) << "walking left";
            EXPECT_FLOAT_EQ(waitress()->getScaleY(), Waitress::WalkScale);
            stage.step(seconds / 2.f);
            // touch() has already run one frame of the walk, so she may be a little past halfway;
            // 4 units allow for that.
            EXPECT_NEAR(waitress()->getPositionX(), start.x - length / 2.f, 4.f);
            EXPECT_TRUE(plate->isVisible());
            stage.step(seconds / 2.f + 0.02f);
            EXPECT_FALSE(plate->isVisible()) << "she has the dish";
        }
        // Along x to the table, then up to the place in front of it, where she serves.
        const Vec2 spot = table->getPosition() + Vec2(10.f, -100.f);
        // Measured from where she is now, because the extra 0.02 s above may already have carried
        // her some way along this leg.
        const float toTable = std::abs(spot.x - waitress()->getPositionX()) / GameScene::WalkSpeed;
        const float upToTable = std::abs(spot.y - GameScene::CorridorY) / GameScene::WalkSpeed;
        stage.step(toTable + 0.02f);
        EXPECT_NEAR(waitress()->getPositionX(), spot.x, 0.01f);
        stage.step(upToTable + 0.02f);
        EXPECT_EQ(waitress()->getPosition(), spot);
        // She takes the table's drawing order while serving there and goes back to 1 when she
        // turns away.
        EXPECT_EQ(waitress()->getLocalZOrder(), table->getLocalZOrder());
        // The guest's order is not fixed by the test: the dessert is taken if it was wanted and
        // stays on the dish if not.
        EXPECT_LE(plate->getContainNum(), 1);
        stage.step(0.6f);
        EXPECT_EQ(waitress()->getWorkState(), Waitress::BackToCounter);
        EXPECT_EQ(waitress()->getLocalZOrder(), 1);
        ASSERT_TRUE(waitFor([&] { return waitress()->getWorkState() == Waitress::Idle; }, 20.f));
        EXPECT_TRUE(plate->isVisible());
        EXPECT_EQ(waitress()->getPosition(), start);
        EXPECT_FLOAT_EQ(waitress()->getScaleX(), 1.f);
    }
}

TEST_F(ServiceRoutesTest, ATripGivenWhileSheIsBusyIsRememberedOrTakenAtOnce) {
    enum Pick { Nothing, SameDish, OtherDish };
    // `state` is where she is in her round and `pick` is what is selected when the second table is
    // touched. The other fields are what must hold right after that touch.
    struct Case {
        int state;
        Pick pick;
        bool pendingTable;
        bool pendingDish;
        int stateAfter;
    };
    // On her way to a table any touch is remembered, and the dish with it only if it is not the
    // one she carries. On the way to the counter a touch without a selection clears the memory. On
    // the last stretch, BackToStart, nothing is remembered: with a dish selected she sets off at
    // once.
    const Case cases[] = {
        {Waitress::ToTable, Nothing, true, false, Waitress::ToTable},
        {Waitress::ToTable, SameDish, true, false, Waitress::ToTable},
        {Waitress::ToTable, OtherDish, true, true, Waitress::ToTable},
        {Waitress::BackToCounter, Nothing, false, false, Waitress::BackToCounter},
        {Waitress::BackToCounter, OtherDish, true, true, Waitress::BackToCounter},
        {Waitress::BackToStart, OtherDish, false, false, Waitress::ToTable},
        {Waitress::BackToStart, SameDish, false, false, Waitress::ToTable},
        {Waitress::BackToStart, Nothing, false, false, Waitress::BackToStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "state " << c.state << " pick " << c.pick);
        startLevel(2);
        Table* first = game->getTables().front();
        Table* second = game->getTables().back();
        Dish* carried = dishes().front();
        Dish* spare = dishes().back();
        seatAndOrder(first);
        seatAndOrder(second);
        // The spare is loaded first, so that the carried dish is the selection when the first
        // table is touched. The carried one gets two desserts: a guest who takes one leaves the
        // other, and the dish can be sent out again.
        putDessert(spare);
        putDessert(carried);
        putDessert(carried);
        touch(first);
        ASSERT_TRUE(waitFor([&] { return waitress()->getWorkState() == c.state; }, 30.f));
        if (c.state == Waitress::BackToCounter && c.pick == Nothing) {
            // Something remembered is forgotten again.
            touch(spare);
            touch(second);
            ASSERT_EQ(game->getPendingDish(), spare);
        }
        if (c.pick == OtherDish) touch(spare);
        if (c.pick == SameDish) touch(carried);
        if (c.pick == Nothing) game->touchFunc(game->getFloorPanel(), ui::Widget::TouchEventType::BEGAN);
        // Taken before the touch, to show below that she turns from this spot and does not jump
        // back to her starting place. The 4 units there allow for the frame that touch() runs.
        const Vec2 at = waitress()->getPosition();
        touch(second);
        EXPECT_EQ(game->getPendingTable() != nullptr, c.pendingTable);
        if (c.pendingTable) {
            EXPECT_EQ(game->getPendingTable(), second);
        }
        // Picking the dish she already carries leaves this null; only a different dish has to be
        // remembered.
        EXPECT_EQ(game->getPendingDish(), c.pendingDish ? spare : nullptr);
        EXPECT_EQ(waitress()->getWorkState(), c.stateAfter);
        if (c.state == Waitress::BackToStart && c.stateAfter == Waitress::ToTable) {
            EXPECT_NEAR(waitress()->getPositionX(), at.x, 4.f) << "she turns where she stands";
            EXPECT_EQ(waitress()->getHoldDish(), c.pick == OtherDish ? spare : carried);
        }
        if (c.pendingDish) {
            // From the counter she takes the other dish to the second table.
            ASSERT_TRUE(waitFor([&] { return waitress()->getHoldDish() == spare; }, 30.f));
            EXPECT_EQ(waitress()->getWorkState(), Waitress::ToTable);
            EXPECT_EQ(game->getPendingTable(), nullptr);
            // The first dish is back on the counter by the time she holds the other one.
            EXPECT_TRUE(carried->isVisible());
        }
    }
}

TEST_F(ServiceRoutesTest, ARememberedTableIsServedNextOnlyWhileTheDishHoldsFood) {
    for (bool foodLeft : {true, false}) {
        SCOPED_TRACE(foodLeft);
        startLevel();
        Table* first = game->getTables().front();
        Table* second = game->getTables().back();
        Dish* plate = dishes().front();
        seatAndOrder(first);
        seatAndOrder(second);
        // Held: a guest who has had everything vanishes.
        RefPtr<Guest> guest(guestAt(first));
        for (const std::string& code : guest->getFoodList())
            ASSERT_TRUE(load(code, plate));
        // A dessert the first guest did not ask for stays on the dish.
        if (foodLeft) {
            // If the order includes dessert1, dessert2 is added instead; if not, dessert1 is.
            const auto wanted = guest->getFoodList();
            const bool wantsOne = std::count(wanted.begin(), wanted.end(), "dessert1") > 0;
            touch(drink(wantsOne ? "dessert2" : "dessert1"));
            touch(plate);
        }
        stage.step(0.2f);
        if (game->getSelected() != plate) touch(plate);
        touch(first);
        // Clears the selection, so that only the table is remembered and she must go on with the
        // dish in her hands.
        game->touchFunc(game->getFloorPanel(), ui::Widget::TouchEventType::BEGAN);
        touch(second);
        ASSERT_EQ(game->getPendingTable(), second);
        // An empty order shows that the first guest has been served. The short step after it gives
        // her time to choose between the second table and the counter.
        ASSERT_TRUE(waitFor([&] { return guest->getFoodList().empty(); }, 30.f));
        stage.step(0.65f);
        if (foodLeft) {
            EXPECT_EQ(waitress()->getWorkState(), Waitress::ToTable) << "on to the second table";
            EXPECT_EQ(game->getPendingTable(), nullptr);
            ASSERT_TRUE(waitFor([&] { return waitress()->getWorkState() == Waitress::BackToCounter; }, 20.f));
            // A table above her is approached as from the counter, one level with or below her from
            // the side.
            const bool above = second->getPositionY() > first->getPositionY() - 100.f;
            EXPECT_NEAR(waitress()->getPositionX(), second->getPositionX() + (above ? 10.f : 0.f), 0.01f);
        } else {
            EXPECT_EQ(waitress()->getWorkState(), Waitress::BackToCounter);
            ASSERT_TRUE(waitFor([&] { return waitress()->getWorkState() == Waitress::Idle; }, 20.f));
            // Going idle does not clear the memory: the empty dish ended the trip, but the table
            // stays pending.
            EXPECT_EQ(game->getPendingTable(), second) << "still remembered";
        }
    }
}

TEST_F(ServiceRoutesTest, AGuestWhoLeftBeforeSheArrivedIsServedNothing) {
    startLevel();
    Table* table = game->getTables().front();
    Dish* plate = dishes().front();
    seatAndOrder(table);
    readyDish(plate);
    touch(table);
    // The guest goes only after she has been sent, so the trip is already under way when the table
    // stops waiting for food. She still has to walk there and turn back by herself.
    guestAt(table)->sitLeave();
    ASSERT_NE(table->getTableState(), Table::WaitingForFood);
    ASSERT_TRUE(waitFor([&] { return waitress()->getWorkState() == Waitress::BackToCounter; }, 20.f));
    // Exactly the one dessert that readyDish put on, so nothing was taken from the dish at the
    // table.
    EXPECT_EQ(plate->getFoodList(), (std::vector<std::string>{"dessert1"})) << "the dish keeps its food";
}
