// Loading a dish by touch: from a tray, a drink machine, the chips and the desserts; what a full
// dish, an empty or busy source does; and taps faster than the flights never put a sixth item on.
#include "game/game/PlayFixture.h"

#include "kitchen/ChipsMachine.h"
#include "kitchen/Hamburger.h"

using namespace eng;
using game_test::PlayFixture;

namespace {

// Each test starts a level as a repeat visit and then works by pairs of touches: the first selects
// a source, the second names the plate as the goal. The stage must then step for the flight to end
// before the plate's list changes. The plate pointer is valid once startLevel has run. A failed
// ASSERT in these helpers ends the helper and not the test that called it.
struct DishLoadingTest : PlayFixture {
    Dish* plate = nullptr;

    void startLevel(int level) {
        stored::setLevelFirst(level, false);
        ASSERT_NE(start(level), nullptr);
        plate = dish();
        ASSERT_NE(plate, nullptr);
    }
    // Expects an empty plate, as the final check compares the total with the number asked for. The
    // 0.2 s step in each round lets one dessert land before the next is sent, and each one adds
    // 0.6 to the cost.
    void fill(int items) {
        for (int i = 0; i < items; ++i) {
            touch(drink("dessert1"));
            touch(plate);
            stage.step(0.2f);
        }
        ASSERT_EQ(plate->getContainNum(), items);
    }
    size_t moveSounds() const { return sounds("sound/moveSound.mp3"); }
};

} // namespace

TEST_F(DishLoadingTest, AReadySandwichGoesOntoTheNextFreeSlotAtHalfSize) {
    startLevel(12);
    Tray* tray = trays().front();
    touch(food("hamburger.bread"));
    touch(tray);
    // The slice does not exist at the start, so wait for it before touching it.
    ASSERT_TRUE(waitFor([&] { return food("bacon") != nullptr; }));
    touch(food("bacon"));
    touch(tray);
    // The bacon was sent to the tray in the same instant, so the sandwich is not complete and the
    // tray keeps it.
    touch(plate);
    EXPECT_EQ(plate->getContainNum(), 0) << "not ready while the bacon flies";
    EXPECT_EQ(tray->getTrayState(), Tray::HoldsHamburger);
    stage.step(0.3f);

    // One dessert takes slot 0, so the burger has to find slot 1 by itself.
    fill(1);
    touch(tray);
    touch(plate);
    // The tray is emptied at the tap, but the plate's count stays at 1 until the burger lands.
    EXPECT_EQ(tray->getTrayState(), Tray::Empty) << "the tray is free at once";
    EXPECT_EQ(plate->getContainNum(), 1);
    stage.step(0.15f);
    ASSERT_EQ(plate->getFoodList(), (std::vector<std::string>{"dessert1", "hamburger12"}));
    Node* burger = plate->getChildByName("hamburger12");
    ASSERT_NE(burger, nullptr);
    EXPECT_FLOAT_EQ(burger->getScale(), 0.5f);
    EXPECT_EQ(burger->getPosition(), Dish::slotPosition(1));
    EXPECT_EQ(game->getSelected(), plate);
}

TEST_F(DishLoadingTest, WhatEachSourceGivesAndCosts) {
    stored::setUpgrade(keys::ChipsLevel, 2);
    startLevel(12);
    struct Case {
        const char* source;
        const char* code; // what lands, "" for nothing
        float cost;
    };
    ProductMachine* coffee = drinkMachine("coffee");
    ASSERT_NE(coffee, nullptr);
    // Chips and coffee must both be ready before the loop, or their cases would meet a missing or
    // busy source.
    ASSERT_TRUE(
        waitFor([&] { return food("chips") && !coffee->getIsWorking() && !coffee->getProducts().empty(); }));
    const Case cases[] = {
        {"emptyTray", "", 0.f},  {"dessert1", "dessert1", 0.6f}, {"dessert2", "dessert2", 0.2f},
        {"chips", "chips", 1.f}, {"coffee", "coffee", 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Each case starts from an empty plate, so the list holds just its own item and the
        // five-item limit is out of play.
        plate->clear();
        // The level's cost keeps growing from case to case, so the difference is what counts: 0.6
        // for dessert1, 0 for the empty tray.
        const float before = game->getCost();
        const size_t sounded = moveSounds();
        const std::string source = c.source;
        if (source == "emptyTray")
            touch(trays().front());
        else if (source == "coffee")
            touch(drinkMachine("coffee"));
        else if (source == "chips")
            touch(food("chips"));
        else
            touch(drink(source));
        touch(plate);
        // The move sound answers the tap and not the result: it is heard for the empty tray too.
        EXPECT_EQ(moveSounds(), sounded + 1);
        stage.step(0.15f);
        EXPECT_EQ(plate->getFoodList(),
                  *c.code ? std::vector<std::string>{c.code} : std::vector<std::string>{});
        EXPECT_NEAR(game->getCost() - before, c.cost, 1e-4f);
        if (*c.code) {
            EXPECT_FLOAT_EQ(plate->getChildByName(c.code)->getScale(), 0.8f);
        }
        EXPECT_EQ(game->getSelected(), plate);
    }
    EXPECT_NE(drink("dessert1"), nullptr) << "desserts are never used up";
}

TEST_F(DishLoadingTest, AWorkingMachineGivesNothingAndTheLastCupOrPortionStartsTheNextBatch) {
    // At this level a batch of chips is a single portion, so taking it empties the stock.
    stored::setUpgrade(keys::ChipsLevel, 1);
    startLevel(12);
    ProductMachine* soda = drinkMachine("soda");
    ASSERT_NE(soda, nullptr);
    ASSERT_TRUE(soda->getIsWorking() || soda->getProducts().empty());
    touch(soda);
    touch(plate);
    // An exact count works here because nothing else has been moved in this level yet; the refused
    // move sounds as well.
    EXPECT_EQ(moveSounds(), 1u);
    stage.step(0.15f);
    EXPECT_EQ(plate->getContainNum(), 0);

    // Exactly one cup, so that the next touch takes the last.
    ASSERT_TRUE(waitFor([&] { return !soda->getIsWorking() && soda->getProducts().size() == 1; }));
    touch(soda);
    touch(plate);
    // Checked before any step: the new batch begins at the tap, not when the cup lands.
    EXPECT_TRUE(soda->getIsWorking()) << "the last cup taken starts the next batch";
    stage.step(0.15f);
    EXPECT_EQ(plate->getFoodList(), (std::vector<std::string>{"soda"}));

    ASSERT_TRUE(waitFor([&] { return food("chips") != nullptr; }));
    ASSERT_EQ(game->getChipsNum(), 1);
    touch(food("chips"));
    touch(plate);
    EXPECT_EQ(food("chips"), nullptr);
    EXPECT_EQ(game->getChipsNum(), 0);
    EXPECT_TRUE(game->getChipsMachine()->isWorking());
    EXPECT_EQ(game->getSelected(), plate);
}

TEST_F(DishLoadingTest, AFullDishRefusesEverythingButTakesTheSelection) {
    startLevel(12);
    fill(5);
    const float before = game->getCost();
    touch(drink("dessert2"));
    touch(plate);
    stage.step(0.2f);
    EXPECT_EQ(plate->getContainNum(), 5);
    EXPECT_FLOAT_EQ(game->getCost(), before);
    // The refused dessert does not stay selected, so the next touch starts from the plate.
    EXPECT_EQ(game->getSelected(), plate);
}

TEST_F(DishLoadingTest, TapsFasterThanTheFlightsStopAtFiveItems) {
    startLevel(12);
    // Leaves one free slot for two desserts.
    fill(4);
    const float before = game->getCost();
    // Two desserts tapped onto the dish within one frame each: the first is still in the air.
    touch(drink("dessert1"));
    touch(plate);
    touch(drink("dessert2"));
    touch(plate);
    EXPECT_EQ(plate->getContainNum(), 4) << "both taps came before the first landing";
    // Room is counted as landed plus flying: 4 + 1 = 5 when the second dessert is tapped, so it is
    // refused. Counting the landed ones alone would let it through as a sixth.
    EXPECT_EQ(game->itemsFlyingTo(plate), 1);
    stage.step(0.3f);
    EXPECT_EQ(plate->getContainNum(), 5);
    EXPECT_EQ(plate->getFoodList().back(), "dessert1");
    EXPECT_EQ(game->itemsFlyingTo(plate), 0);
    // Had both been charged, the difference would be 0.6 + 0.2 = 0.8.
    EXPECT_NEAR(game->getCost() - before, 0.6f, 1e-4f) << "the refused dessert costs nothing";
}
