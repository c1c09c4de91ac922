// The two counters: what each level's layout turns into, which counter opens, the items a first
// visit fades in before the guests come, the counter buttons' switch and the dustbin, and the
// tutorial steps the game scene's own handlers make.
#include "game/game/GameSceneFixture.h"

#include "dining/Table.h"

#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "game/LevelTable.h"
#include "kitchen/CoffeeMachine.h"
#include "kitchen/Dish.h"
#include "kitchen/Hamburger.h"
#include "kitchen/Material.h"
#include "kitchen/Tray.h"

using namespace eng;
using game_test::GameSceneFixture;

namespace {

struct CountersTest : GameSceneFixture {
    Tray* tray(int index) const {
        int seen = 0;
        for (Node* child : game->getFoodPanel()->getChildren())
            if (auto* found = dynamic_cast<Tray*>(child); found && seen++ == index) return found;
        return nullptr;
    }
    Dish* dish() const {
        for (Node* child : game->getDishPanel()->getChildren())
            if (auto* found = dynamic_cast<Dish*>(child)) return found;
        return nullptr;
    }
    void click(int tag) { send("clickBtn", &tag); }
};

} // namespace

TEST_F(CountersTest, EachLevelHasTheItemsOfItsLayoutFromTheirLevelOn) {
    struct Row {
        int level;
        std::vector<const char*> food;
        std::vector<const char*> noFood;
        std::vector<const char*> drink;
        std::vector<const char*> noDrink;
    };
    const Row rows[] = {
        {1,
         {"hamburger.bread", "hotdog.bread", "sausageMachine"},
         {"vege", "salad"},
         {"dessert1"},
         {"dessert2"}},
        {7, {"vege"}, {"salad", "ketchup"}, {"dessert1", "dessert2"}, {"dessert3"}},
        {12, {"vege", "salad", "ketchup"}, {"cheese"}, {"dessert2"}, {}},
        {20, {"cheese", "tomato"}, {"cuke"}, {"dessert3"}, {}},
        {35, {"cuke", "onion", "tomato"}, {}, {"dessert1", "dessert2", "dessert3"}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        stored::setLevelFirst(row.level, false);
        ASSERT_NE(start(row.level), nullptr);
        for (const char* name : row.food)
            EXPECT_NE(game->getFoodPanel()->getChildByName(name), nullptr) << name;
        for (const char* name : row.noFood)
            EXPECT_EQ(game->getFoodPanel()->getChildByName(name), nullptr) << name;
        for (const char* name : row.drink)
            EXPECT_NE(dynamic_cast<Material*>(game->getDrinkLayout()->getChildByName(name)), nullptr) << name;
        for (const char* name : row.noDrink)
            EXPECT_EQ(game->getDrinkLayout()->getChildByName(name), nullptr) << name;
        EXPECT_NE(tray(1), nullptr);
        EXPECT_EQ(tray(2), nullptr);
        EXPECT_NE(game->getBaconMachine(), nullptr);
        EXPECT_EQ(game->getChipsMachine() != nullptr, row.level >= 2);
        // The places the bacon and chips handling read stay in the layout.
        EXPECT_NE(game->getFoodLayout()->getChildByName("tray"), nullptr);
    }
    // Level 7 keeps the salad's placeholder as it is; its place is taken from level 8 on.
    ASSERT_NE(start(7), nullptr);
    EXPECT_NE(game->getFoodLayout()->getChildByName("salad"), nullptr);
    Material* bun = dynamic_cast<Material*>(game->getFoodPanel()->getChildByName("hamburger.bread"));
    ASSERT_NE(bun, nullptr);
    EXPECT_FLOAT_EQ(bun->getScale(), 0.9f);
    EXPECT_FLOAT_EQ(game->getFoodPanel()->getChildByName("hotdog.bread")->getScale(), 0.8f);
}

TEST_F(CountersTest, DrinkLevelsOpenOnTheDrinkCounter) {
    for (int level : {3, 4, 10, 16, 18, 19}) {
        SCOPED_TRACE(level);
        stored::setLevelFirst(level, false);
        ASSERT_NE(start(level), nullptr);
        const bool drink = level == 4 || level == 10 || level == 16 || level == 18;
        EXPECT_EQ(GameData::DrinkVol, drink ? 1 : 0);
        EXPECT_EQ(GameData::FoodVol, drink ? 0 : 1);
        EXPECT_EQ(game->getFoodLayer()->isVisible(), !drink);
        EXPECT_EQ(game->getDrinkLayer()->isVisible(), drink);
        // The HUD lets the player switch to the counter not shown.
        EXPECT_EQ(hud->getFoodBtn()->isTouchEnabled(), drink);
        EXPECT_EQ(hud->getDrinkBtn()->isTouchEnabled(), !drink);
    }
}

TEST_F(CountersTest, FirstVisitOfLevelTenFadesTheCoffeeMachineInBeforeTheGuests) {
    ASSERT_NE(start(10), nullptr);
    CoffeeMachine* coffee = nullptr;
    for (Node* child : game->getDrinkLayout()->getChildren())
        if (auto* found = dynamic_cast<CoffeeMachine*>(child)) coffee = found;
    ASSERT_NE(coffee, nullptr);
    EXPECT_EQ(coffee->getOpacity(), 0);
    EXPECT_FALSE(coffee->isTouchEnabled());
    const int guests = LevelTable::guestCount(10);
    stage.step(10.3f);
    EXPECT_FALSE(coffee->isTouchEnabled());
    EXPECT_EQ(game->getGuestsToCome(), guests);
    stage.step(0.3f);
    EXPECT_EQ(coffee->getOpacity(), 255);
    EXPECT_TRUE(coffee->isTouchEnabled());
    EXPECT_EQ(game->getGuestsToCome(), guests - 1);
    EXPECT_FALSE(stored::levelFirst(10));

    // A revisit shows the machine at once and starts the guests after 4 s.
    ASSERT_NE(start(10), nullptr);
    for (Node* child : game->getDrinkLayout()->getChildren())
        if (auto* found = dynamic_cast<CoffeeMachine*>(child)) coffee = found;
    EXPECT_EQ(coffee->getOpacity(), 255);
    EXPECT_TRUE(coffee->isTouchEnabled());
    stage.step(4.1f);
    EXPECT_EQ(game->getGuestsToCome(), guests - 1);
}

TEST_F(CountersTest, AFirstVisitWhoseNewItemIsMissingStillStartsItsGuests) {
    // The fixture's layout 3 has no "vege", the item level 6 introduces.
    useFixtureFiles();
    ASSERT_NE(start(6), nullptr);
    EXPECT_EQ(game->getFoodPanel()->getChildByName("vege"), nullptr);
    EXPECT_NE(game->getFoodPanel()->getChildByName("hamburger.bread"), nullptr) << "the rest is built";
    stage.step(10.6f);
    EXPECT_EQ(game->getGuestsToCome(), LevelTable::guestCount(6) - 1);
    EXPECT_FALSE(stored::levelFirst(6));
}

TEST_F(CountersTest, CounterButtonsSwitchCountersAndDropTheSelection) {
    stored::setLevelFirst(2, false);
    ASSERT_NE(start(2), nullptr);
    Tray* first = tray(0);
    first->click();
    game->setSelected(first);
    click(3);
    EXPECT_EQ(GameData::FoodVol, 0);
    EXPECT_EQ(GameData::DrinkVol, 1);
    EXPECT_FALSE(game->getFoodLayer()->isVisible());
    EXPECT_TRUE(game->getDrinkLayer()->isVisible());
    EXPECT_EQ(game->getSelected(), nullptr);
    EXPECT_FALSE(first->isSelected());

    Dish* plate = dish();
    plate->click();
    game->setSelected(plate);
    click(2);
    EXPECT_EQ(GameData::FoodVol, 1);
    EXPECT_TRUE(game->getFoodLayer()->isVisible());
    EXPECT_FALSE(game->getDrinkLayer()->isVisible());
    EXPECT_EQ(game->getSelected(), nullptr);
    EXPECT_FALSE(plate->isSelected());
}

TEST_F(CountersTest, TheDustbinEmptiesTheSelectedTrayOrDish) {
    stored::setLevelFirst(2, false);
    ASSERT_NE(start(2), nullptr);
    // Nothing selected: nothing at all, not even the sound.
    click(4);
    EXPECT_EQ(sounds("sound/dustbinSound.mp3"), 0u);

    // An empty tray: the sound only.
    Tray* first = tray(0);
    game->setSelected(first);
    click(4);
    EXPECT_EQ(sounds("sound/dustbinSound.mp3"), 1u);
    EXPECT_EQ(first->getTrayState(), Tray::Empty);
    EXPECT_EQ(game->getSelected(), first) << "the selection stays";

    // A tray with a hamburger: it flies to the bin and is gone; a late ingredient finds no sandwich.
    Hamburger* burger = Hamburger::create();
    first->addChild(burger, 0, "hamburger");
    first->setTrayState(Tray::HoldsHamburger);
    ASSERT_TRUE(GameScene::sandwichStillOn(first, burger));
    burger->retain();
    click(4);
    EXPECT_EQ(first->getTrayState(), Tray::Empty);
    EXPECT_EQ(first->getChildByName("hamburger"), nullptr);
    EXPECT_EQ(burger->getParent(), game->getFoodLayer());
    EXPECT_FALSE(GameScene::sandwichStillOn(first, burger));
    stage.step(0.15f);
    EXPECT_EQ(burger->getParent(), nullptr);
    EXPECT_EQ(burger->getPosition(), Vec2(39.f, 31.f));
    // A new sandwich started meanwhile is not the one a flight left for.
    Hamburger* next = Hamburger::create();
    first->addChild(next, 0, "hamburger");
    first->setTrayState(Tray::HoldsHamburger);
    EXPECT_FALSE(GameScene::sandwichStillOn(first, burger));
    burger->release();

    // A dish: emptied when it holds something.
    Dish* plate = dish();
    plate->addFoodDrink(Sprite::create(), "soda");
    game->setSelected(plate);
    click(4);
    EXPECT_EQ(plate->getContainNum(), 0);
    EXPECT_EQ(sounds("sound/dustbinSound.mp3"), 3u);

    // Anything else selected: nothing.
    game->setSelected(dynamic_cast<ImageViewEx*>(game->getFoodPanel()->getChildByName("hamburger.bread")));
    click(4);
    EXPECT_EQ(sounds("sound/dustbinSound.mp3"), 3u);
}

TEST_F(CountersTest, TutorialStepsOfTheDrinkButtonAndTheOrderBubble) {
    ASSERT_NE(start(1), nullptr);
    stage.step(4.1f);
    EXPECT_EQ(game->getHintStep(), 0);
    // An order bubble at an ordinary step shows that step again.
    send("orderDish");
    EXPECT_EQ(game->getHintTarget(), static_cast<Node*>(game->getTables()[1]));
    EXPECT_TRUE(game->getFinger()->isVisible());

    // Step 15: the finger points at the drink button and the HUD is free for it.
    game->setHintStep(15);
    send("orderDish");
    EXPECT_EQ(game->getFinger()->getPosition(), Vec2(118.f, 120.f));
    EXPECT_EQ(game->getHintBox()->getPosition(), Vec2(80.f, 154.f));
    EXPECT_FALSE(GameData::ForbidUI);
    EXPECT_EQ(game->getHintLabel()->getString(), GameScene::hintText(15));

    // The drink button: counter switch, then step 16 at the soda machine, the HUD locked again.
    hud->callback(hud->getDrinkBtn());
    EXPECT_EQ(statusCount(603), 1);
    EXPECT_EQ(game->getHintStep(), 16);
    EXPECT_TRUE(GameData::ForbidUI);
    EXPECT_EQ(game->getHintTarget(), game->getHintTargets()[16]);
    EXPECT_EQ(game->getHintLabel()->getString(), GameScene::hintText(16));
    EXPECT_EQ(game->getHintBox()->getPosition(), game->getHintTargets()[16]->getPosition());
    stage.step(0.35f);
    EXPECT_EQ(game->getFinger()->getPosition(),
              game->getHintTargets()[16]->getPosition() + Vec2(40.f, -40.f));
}
