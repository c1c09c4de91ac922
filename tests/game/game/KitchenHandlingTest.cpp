// The kitchen by touch: every row of the tray's ingredient rules and the hamburger rule, the
// sausage from the grill, what a flight or a squeeze still under way counts for, the bacon and
// chips batches laid out on the counter, and the tutorial's gate on the trays.
#include "game/game/PlayFixture.h"

#include "engine/action/Actions.h"
#include "kitchen/BaconMachine.h"
#include "kitchen/ChipsMachine.h"
#include "kitchen/Hamburger.h"
#include "kitchen/Hotdog.h"

#include <cmath>

using namespace eng;
using game_test::PlayFixture;

namespace {

// Works on one tray, the first of the level. prepare() puts a sandwich there without touches, cost
// or flights, the test then touches an ingredient and the tray, and trayCode() and flying() read
// back what is on the tray and what is still on its way. startKitchen() has to run first, or the
// tray pointer is null.
struct KitchenHandlingTest : PlayFixture {
    Tray* tray = nullptr;

    // Level 20 has every ingredient but cucumber and onion on its food counter.
    void startKitchen(int level = 20) {
        stored::setLevelFirst(level, false);
        ASSERT_NE(start(level), nullptr);
        // ASSERT needs a function that returns void, and it leaves only this helper, not the test
        // that called it.
        ASSERT_FALSE(trays().empty());
        tray = trays().front();
    }
    // Puts a sandwich of `kind` made of `keys` on the tray at once, as if built earlier.
    void prepare(const std::string& kind, std::initializer_list<const char*> keys) {
        // Both kinds are removed whichever one comes next, so the tray never carries two
        // sandwiches and trayCode() cannot find a leftover. An empty `kind` stops after this and
        // leaves the tray empty.
        for (const char* name : {"hamburger", "hotdog"})
            if (Node* old = tray->getChildByName(name)) old->removeFromParentAndCleanup(true);
        tray->setTrayState(Tray::Empty);
        if (kind == "hamburger") {
            Hamburger* hamburger = Hamburger::create();
            for (const char* key : keys)
                hamburger->addMaterial(key);
            // The child's name and the tray state have to agree: trayCode() finds the sandwich by
            // its name, while the state is kept separately on the tray.
            tray->addChild(hamburger, 0, "hamburger");
            tray->setTrayState(Tray::HoldsHamburger);
        } else if (kind == "hotdog") {
            Hotdog* hotdog = Hotdog::create();
            for (const char* key : keys)
                hotdog->addMaterial(key);
            tray->addChild(hotdog, 0, "hotdog");
            tray->setTrayState(Tray::HoldsHotdog);
        }
    }
    std::string trayCode() const {
        // A code is the kind followed by one digit per ingredient. On a hotdog 1 is the roll, 2
        // sausage, 3 vege, 4 salad, 5 ketchup and 6 tomato; on a hamburger 1 is the bun, 2 bacon,
        // 3 vege, 4 cheese and 5 tomato. The same ingredient can therefore have a different digit
        // on each kind.
        if (auto* hamburger = dynamic_cast<Hamburger*>(tray->getChildByName("hamburger")))
            return "hamburger" + hamburger->getCode();
        if (auto* hotdog = dynamic_cast<Hotdog*>(tray->getChildByName("hotdog")))
            return "hotdog" + hotdog->getCode();
        return "";
    }
    // Pictures flying in the food layer (the counter's own nodes stand still).
    int flying() const {
        int count = 0;
        // Order 2 alone is not enough, so a node counts only while it also has an action running;
        // a picture that has landed drops out of the count.
        for (Node* child : game->getFoodLayer()->getChildren())
            if (child->getLocalZOrder() == 2 && child->getNumberOfRunningActions() > 0) ++count;
        return count;
    }
};

} // namespace

TEST_F(KitchenHandlingTest, EveryRowOfTheIngredientRules) {
    startKitchen();
    struct Row {
        const char* key;
        const char* kind; // what the tray holds before: "", "hamburger" or "hotdog"
        // Row must stay a plain aggregate. The lists in the table then live as long as `rows`; a
        // constructor that took them as arguments would leave them pointing at arrays already
        // gone.
        std::initializer_list<const char*> holds;
        const char* after; // the tray's food code once everything has landed, "" for empty
        float cost;
        bool flies;
    };
    // The rows in short: a hotdog takes toppings only once it has its sausage, each of them once,
    // and either salad or ketchup but not both. Vege and tomato on an empty tray begin a
    // hamburger, while sauces need a hotdog. A refused ingredient costs nothing. Bacon first and
    // bun second still gives "hamburger12", so the digits do not follow the order of landing.
    const Row rows[] = {
        {"hotdog.bread", "", {}, "hotdog1", 0.5f, true},
        {"hotdog.bread", "hamburger", {"hamburger.bread"}, "hamburger1", 0.f, false},
        {"hotdog.bread", "hotdog", {"hotdog.bread", "sausage"}, "hotdog12", 0.f, false},
        {"vege", "hotdog", {"hotdog.bread", "sausage"}, "hotdog123", 0.2f, true},
        {"vege", "hotdog", {"hotdog.bread", "sausage", "vege"}, "hotdog123", 0.f, false},
        {"salad", "hotdog", {"hotdog.bread", "sausage"}, "hotdog124", 0.f, true},
        {"ketchup", "hotdog", {"hotdog.bread", "sausage", "vege"}, "hotdog1235", 0.f, true},
        {"salad", "hotdog", {"hotdog.bread"}, "hotdog1", 0.f, false},
        {"ketchup", "hotdog", {"hotdog.bread", "sausage", "salad"}, "hotdog124", 0.f, false},
        {"salad", "hotdog", {"hotdog.bread", "sausage", "ketchup"}, "hotdog125", 0.f, false},
        {"tomato", "hotdog", {"hotdog.bread", "sausage"}, "hotdog126", 0.3f, true},
        {"tomato", "hotdog", {"hotdog.bread", "tomato"}, "hotdog16", 0.f, false},
        {"salad", "", {}, "", 0.f, false},
        {"ketchup", "hamburger", {"hamburger.bread"}, "hamburger1", 0.f, false},
        {"vege", "", {}, "hamburger3", 0.2f, true},
        {"tomato", "", {}, "hamburger5", 0.3f, true},
        {"tomato", "hamburger", {"hamburger.bread", "bacon"}, "hamburger125", 0.3f, true},
        {"hamburger.bread", "", {}, "hamburger1", 0.6f, true},
        {"hamburger.bread", "hamburger", {"hamburger.bread"}, "hamburger1", 0.f, false},
        {"hamburger.bread", "hamburger", {"bacon"}, "hamburger12", 0.6f, true},
        {"cheese", "hamburger", {"hamburger.bread", "bacon"}, "hamburger124", 0.4f, true},
        {"cheese", "hotdog", {"hotdog.bread", "sausage"}, "hotdog12", 0.f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " on " + (*row.kind ? row.kind : "an empty tray"));
        prepare(row.kind, row.holds);
        // The cost runs on through all rows of the one level, so each row is judged by the
        // difference.
        const float costBefore = game->getCost();
        Node* button = food(row.key);
        ASSERT_NE(button, nullptr);
        touch(button);
        touch(tray);
        // Read before any time passes. Either sign counts as a flight, a picture in motion or a
        // tray that is not ready, and a refused ingredient must show neither.
        EXPECT_EQ(flying() > 0 || !tray->getIsReady(), row.flies);
        EXPECT_EQ(game->getSelected(), tray) << "the tray is picked whatever happened";
        // Longer than the slowest way onto the tray, the one-second squeeze of a sauce, so nothing
        // is left in the air for the next row.
        stage.step(1.1f);
        EXPECT_EQ(trayCode(), row.after);
        EXPECT_NEAR(game->getCost() - costBefore, row.cost, 1e-4f);
        EXPECT_TRUE(tray->getIsReady());
        EXPECT_TRUE(button->isVisible()) << "a bottle is back once it has squeezed";
    }
}

TEST_F(KitchenHandlingTest, ASauceSqueezesFromAboveTheTrayForASecond) {
    startKitchen();
    prepare("hotdog", {"hotdog.bread", "sausage"});
    Node* bottle = food("ketchup");
    touch(bottle);
    touch(tray);
    EXPECT_FALSE(bottle->isVisible());
    EXPECT_EQ(sounds("sound/saladSound.mp3"), 1u);
    EXPECT_FALSE(tray->getIsReady());
    Sprite* sauce = nullptr;
    // The picture has no name to look up, so it is found by its order in the layer. It is the only
    // thing on its way here; a second flight would make the choice unclear.
    for (Node* child : game->getFoodLayer()->getChildren())
        if (child->getLocalZOrder() == 2) sauce = dynamic_cast<Sprite*>(child);
    ASSERT_NE(sauce, nullptr);
    EXPECT_TRUE(sauce->isFlippedY());
    // 0.9 s and then 1.1 s in total lie on either side of the one-second squeeze.
    stage.step(0.9f);
    EXPECT_EQ(trayCode(), "hotdog12") << "the sauce is on only when the squeeze ends";
    stage.step(0.2f);
    EXPECT_EQ(trayCode(), "hotdog125");
    EXPECT_TRUE(bottle->isVisible());
    EXPECT_TRUE(tray->getIsReady());
}

TEST_F(KitchenHandlingTest, WhatIsStillFlyingCountsAsOnTheSandwich) {
    startKitchen();
    // Two buns tapped within one flight make one bottom bun, paid once.
    prepare("", {});
    float before = game->getCost();
    // No time passes between the two rounds, so the second bun meets a tray that is still empty.
    // It is refused only because the first one counts while it flies; otherwise the cost would be
    // 1.2.
    for (int i = 0; i < 2; ++i) {
        touch(food("hamburger.bread"));
        touch(tray);
    }
    stage.step(0.5f);
    EXPECT_EQ(trayCode(), "hamburger1");
    EXPECT_NEAR(game->getCost() - before, 0.6f, 1e-4f);

    // Salad and then ketchup while the salad still squeezes: only the salad goes on.
    prepare("hotdog", {"hotdog.bread", "sausage"});
    before = game->getCost();
    touch(food("salad"));
    touch(tray);
    // The hotdog's code is still 12 at this moment, so a rule that looked only at what has landed
    // would let the ketchup on as well and give "hotdog1245".
    touch(food("ketchup"));
    touch(tray);
    stage.step(1.2f);
    EXPECT_EQ(trayCode(), "hotdog124");
    EXPECT_TRUE(food("ketchup")->isVisible());

    // The tray is ready only when the last of several flights has landed.
    prepare("hamburger", {"hamburger.bread"});
    touch(food("vege"));
    touch(tray);
    // The vege starts at 0 s and the cheese at 0.1 s. At 0.25 s the vege has landed while the
    // cheese has flown for only 0.15 s; at 0.35 s both are down. Readiness must depend on all
    // flights, since a plain flag set by the first landing would free the tray too early.
    stage.step(0.1f);
    touch(food("cheese"));
    touch(tray);
    stage.step(0.15f);
    EXPECT_EQ(trayCode(), "hamburger13");
    EXPECT_FALSE(tray->getIsReady()) << "the cheese is still in the air";
    stage.step(0.1f);
    EXPECT_EQ(trayCode(), "hamburger134");
    EXPECT_TRUE(tray->getIsReady());
}

TEST_F(KitchenHandlingTest, AnIngredientLandingAfterTheSandwichWentToTheBinIsDropped) {
    startKitchen();
    prepare("", {});
    touch(food("hamburger.bread"));
    touch(tray);
    // The bin empties the tray that is picked, and touching the tray above picked it. The bun is
    // still in the air at this point.
    hud->callback(hud->getRubbishBtn());
    EXPECT_EQ(tray->getTrayState(), Tray::Empty);
    // Long enough for the bun to arrive. It must not start a new hamburger on the emptied tray,
    // yet its flight still has to end for the tray to become ready again.
    stage.step(0.5f);
    EXPECT_EQ(tray->getTrayState(), Tray::Empty);
    EXPECT_EQ(trayCode(), "");
    EXPECT_TRUE(tray->getIsReady());
}

TEST_F(KitchenHandlingTest, TheSausageComesOnlyFromACookedGrillOntoARoll) {
    stored::setLevelFirst(20, false);
    ASSERT_NE(start(20), nullptr);
    tray = trays().front();
    ASSERT_NE(grill(), nullptr);
    prepare("hotdog", {"hotdog.bread"});
    // The check below means something only while the grill is still cooking, so the test stops
    // here if it is not.
    ASSERT_FALSE(grill()->getIsCooked());
    float before = game->getCost();
    touch(grill());
    touch(tray);
    stage.step(0.2f);
    EXPECT_EQ(trayCode(), "hotdog1") << "a grill still cooking gives nothing";
    EXPECT_FLOAT_EQ(game->getCost(), before);

    ASSERT_TRUE(waitFor([&] { return grill()->getIsCooked(); }));
    // Counted once the grill is done; the later checks compare with this number rather than with a
    // fixed batch size.
    const size_t sausages = grill()->getSausages().size();
    touch(grill());
    EXPECT_EQ(game->getSelected(), static_cast<ImageViewEx*>(grill()));
    touch(tray);
    // The sausage leaves the grill at the touch, before it lands, so it cannot be used a second
    // time while it flies.
    EXPECT_EQ(grill()->getSausages().size(), sausages - 1);
    stage.step(0.05f);
    EXPECT_EQ(trayCode(), "hotdog1") << "the sausage flies for 0.1 s";
    stage.step(0.1f);
    EXPECT_EQ(trayCode(), "hotdog12");
    // Measured from before the first try, so this also shows that the touch on the uncooked grill
    // was free and that the sausage was paid once.
    EXPECT_NEAR(game->getCost() - before, 0.8f, 1e-4f);

    // A roll that has its sausage, and a hamburger, take none.
    touch(grill());
    touch(tray);
    prepare("hamburger", {"hamburger.bread"});
    touch(grill());
    touch(tray);
    stage.step(0.2f);
    // Two more tries have left the count alone: a refused sausage stays on the grill.
    EXPECT_EQ(grill()->getSausages().size(), sausages - 1);
    EXPECT_EQ(trayCode(), "hamburger1");
}

TEST_F(KitchenHandlingTest, BaconSlicesAreLaidOnTheRackAndTheLastUsedStartsTheNextBatch) {
    startKitchen(2);
    const Vec2 rack = game->getFoodLayout()->getChildByName("tray")->getPosition();
    game->newBacon(2);
    std::vector<Node*> slices;
    for (Node* child : game->getFoodPanel()->getChildren())
        if (child->getName() == "bacon") slices.push_back(child);
    ASSERT_EQ(slices.size(), 2u);
    // Each slice lies 10 higher than the one before: 2 for the first, 12 for the second.
    EXPECT_EQ(slices[0]->getPosition(), rack + Vec2(0.f, 2.f));
    EXPECT_EQ(slices[1]->getPosition(), rack + Vec2(0.f, 12.f));
    EXPECT_EQ(game->getBaconNum(), 2);

    prepare("hamburger", {"hamburger.bread"});
    touch(slices[0]);
    touch(tray);
    EXPECT_EQ(game->getBaconNum(), 1);
    // getChildByName gives the first child of that name, so getting the second slice shows that
    // the first has left the panel.
    EXPECT_EQ(game->getFoodPanel()->getChildByName("bacon"), slices[1]);
    EXPECT_EQ(game->getSelected(), tray);
    // With a slice still on the rack no batch may start. Only both signs together, a working
    // machine and the logged picture, count as a start.
    EXPECT_FALSE(game->getBaconMachine()->isWorking() && stage.log().count("produceBacon") > 0);

    touch(slices[1]);
    // The sandwich is swapped after the slice was picked, which leaves the selection alone,
    // because prepare() changes only the tray. The new hamburger has no bacon yet.
    prepare("hamburger", {"hamburger.bread"});
    touch(tray);
    EXPECT_EQ(game->getBaconNum(), 0);
    EXPECT_EQ(game->getFoodPanel()->getChildByName("bacon"), nullptr);
    EXPECT_TRUE(game->getBaconMachine()->isWorking()) << "the next batch starts at once";
    EXPECT_TRUE(stage.log().count("produceBacon") > 0);
    stage.step(0.3f);
    // "hamburger122" would mean that the slice used on the replaced hamburger had counted here
    // too.
    EXPECT_EQ(trayCode(), "hamburger12");
}

TEST_F(KitchenHandlingTest, ChipsPortionsLieInTwoColumnsOnTheSaucer) {
    // The upgrade is stored before the level starts, so that the fryer is built with it; here the
    // portions lie in place without any step.
    stored::setUpgrade(keys::ChipsLevel, 3);
    startKitchen(3);
    const Vec2 saucer = game->getFoodLayout()->getChildByName("saucer")->getPosition();
    int portions = 3;
    send("newChips", &portions);
    std::vector<Vec2> places;
    for (Node* child : game->getFoodPanel()->getChildren())
        if (child->getName() == "chips") places.push_back(child->getPosition());
    // The columns are 35 apart and a new row starts after two portions, 12 lower: the third is
    // back at x -20, with y 20 - 12 = 8.
    EXPECT_EQ(places, (std::vector<Vec2>{saucer + Vec2(-20.f, 20.f), saucer + Vec2(15.f, 20.f),
                                         saucer + Vec2(-20.f, 8.f)}));
    EXPECT_EQ(game->getChipsNum(), 3);
}

TEST_F(KitchenHandlingTest, AFirstLevelFryerDropsEachPortionBeforeItCanBeTaken) {
    startKitchen(3);
    ASSERT_EQ(game->getChipsMachine()->getSerialNum(), 1);
    int portions = 1;
    send("newChips", &portions);
    // No portion can be found by its name while it drops, so a touch has nothing to take. It is
    // there 0.35 s later.
    EXPECT_EQ(food("chips"), nullptr);
    stage.step(0.35f);
    EXPECT_NE(food("chips"), nullptr);
}

TEST_F(KitchenHandlingTest, InTheTutorialOnlyTheHintTargetReacts) {
    ASSERT_NE(start(1), nullptr);
    tray = trays().front();
    // The hint step is still 0 with the first guest at the door, so the touches below meet a
    // tutorial that has begun but not moved on.
    ASSERT_TRUE(waitFor([&] { return game->getDoorGuest() != nullptr; }));
    ASSERT_EQ(game->getHintStep(), 0);
    touch(food("hamburger.bread"));
    touch(tray);
    // Another tray is tried as well, since picking a tray needs no ingredient and could slip past
    // a gate that watched only the food.
    touch(trays().back());
    EXPECT_EQ(game->getSelected(), nullptr);
    EXPECT_EQ(game->getHintStep(), 0);
    EXPECT_EQ(tray->getTrayState(), Tray::Empty);
    EXPECT_FLOAT_EQ(game->getCost(), 0.f);
}
