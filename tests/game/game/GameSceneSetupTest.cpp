// Building a level: its numbers and floor on a fresh install, the tutorial's pieces, the menu
// board of a first visit and when it ends, dishes from the template, and the listening that
// stops while another scene is pushed.
#include "game/game/GameSceneFixture.h"

#include "dining/Table.h"
#include "dining/Waitress.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "game/LevelTable.h"
#include "kitchen/Dish.h"
#include "kitchen/Material.h"
#include "kitchen/Tray.h"

using namespace eng;
using game_test::GameSceneFixture;

namespace {

// Every test builds a level through the scene factory and then moves the stage clock to just
// before and just after a moment, to pin down when guests, boards and flags change. A second start
// within a test replaces the running level and points game at the new one, while stored values
// such as the first-visit flag carry over. The dishes are gathered from the dish panel in child
// order, which gives the indexes used below, and that needs a started level.
struct GameSceneSetupTest : GameSceneFixture {
    std::vector<Dish*> dishes() const {
        std::vector<Dish*> found;
        for (Node* child : game->getDishPanel()->getChildren())
            if (auto* dish = dynamic_cast<Dish*>(child)) found.push_back(dish);
        return found;
    }
};

} // namespace

TEST_F(GameSceneSetupTest, LevelOneOnAFreshInstall) {
    ASSERT_NE(start(1), nullptr);
    EXPECT_EQ(game->getGuestsToCome(), 12);
    // Both counts begin at 12, but the number still to come already drops when a guest appears at
    // the door.
    EXPECT_EQ(game->getGuestsLeft(), 12);
    EXPECT_EQ(game->getTargetTurnover(), 80);
    EXPECT_FLOAT_EQ(game->getGuestInterval(), 8.f);
    EXPECT_FLOAT_EQ(game->getMoney(), 0.f);
    EXPECT_EQ(game->getGuestTypes(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    ASSERT_EQ(game->getTables().size(), 2u);
    EXPECT_EQ(game->getTables()[0]->getTextureName(), "table_01.png");
    EXPECT_EQ(dishes().size(), 1u);
    EXPECT_EQ(game->getOrderList().size(), 12u);
    EXPECT_EQ(game->getPriceMap().size(), 16u);
    EXPECT_FLOAT_EQ(game->getPriceMap().at("bacon"), 1.f);
    EXPECT_TRUE(GameData::ShowHint);
    // Level 1 sets this lock itself; the HUD's buttons stay dead until it is lifted.
    EXPECT_TRUE(GameData::ForbidUI);
    EXPECT_EQ(game->getMenuBoard(), nullptr);
    EXPECT_FALSE(game->isFirstVisit());
    EXPECT_EQ(game->getCustomerText()->getString(), "12");
    EXPECT_EQ(game->getTurnoverText()->getString(), "0");
    EXPECT_NE(game->getOpenSign(), nullptr);
    EXPECT_NE(game->getWaitress(), nullptr);
    EXPECT_EQ(game->getWaitress()->getParent(), static_cast<Node*>(game->getFloorPanel()));
    EXPECT_EQ(game->getKitchenLayer()->getChildByName("stove") != nullptr, true)
        << "taken out of the picture";
    EXPECT_EQ(statusCount(6), 1);
    EXPECT_EQ(statusCount(10006), 1);

    // The tutorial points at table 2, dish 1, the bun, tray 1, the roll, the grill, soda and dessert.
    const std::vector<Node*>& targets = game->getHintTargets();
    // One entry per tutorial step, and the same node may serve several steps. Steps 0, 6, 7, 13,
    // 14 and 20 share the second table, at index 1.
    ASSERT_EQ(targets.size(), 21u);
    for (int step : {0, 6, 7, 13, 14, 20})
        EXPECT_EQ(targets[static_cast<size_t>(step)], game->getTables()[1]) << step;
    for (int step : {5, 12, 17, 19})
        EXPECT_EQ(targets[static_cast<size_t>(step)], dishes()[0]) << step;
    Node* panel = game->getFoodPanel();
    EXPECT_EQ(targets[1], panel->getChildByName("hamburger.bread"));
    EXPECT_EQ(targets[8], panel->getChildByName("hotdog.bread"));
    EXPECT_EQ(targets[10], panel->getChildByName("sausageMachine"));
    for (int step : {2, 4, 9, 11})
        EXPECT_NE(dynamic_cast<Tray*>(targets[static_cast<size_t>(step)]), nullptr) << step;
    EXPECT_EQ(targets[18], game->getDrinkLayout()->getChildByName("dessert1"));
    EXPECT_NE(targets[16], nullptr);
    // An entry may be null after set-up, so whoever reads the list has to allow for a target that
    // does not exist yet.
    EXPECT_EQ(targets[3], nullptr) << "the bacon slice is made later";

    // The first guest comes after 4 s, and the tutorial then points at table 2.
    stage.step(3.9f);
    // At 3.9 s nobody has come; the next step reaches 4.1 s and passes the 4 s mark.
    EXPECT_EQ(game->getGuestsToCome(), 12);
    EXPECT_FALSE(game->getFinger()->isVisible());
    stage.step(0.2f);
    EXPECT_EQ(game->getGuestsToCome(), 11);
    EXPECT_NE(game->getDoorGuest(), nullptr);
    EXPECT_EQ(game->getHintTarget(), static_cast<Node*>(game->getTables()[1]));
    EXPECT_TRUE(game->getFinger()->isVisible());
    // The finger sits 40 to the right of and 40 below the table's position, while the box lies
    // exactly on it.
    EXPECT_EQ(game->getFinger()->getPosition(), game->getTables()[1]->getPosition() + Vec2(40.f, -40.f));
    EXPECT_EQ(game->getHintBox()->getPosition(), game->getTables()[1]->getPosition());
    EXPECT_EQ(game->getHintLabel()->getString(), AgentCreater::getString("hint.text0"));
    // The comparison above would also pass with two empty strings, so the text itself is checked
    // too.
    EXPECT_FALSE(game->getHintLabel()->getString().empty());
}

TEST_F(GameSceneSetupTest, LevelEightShowsTheBoardOnTheFirstVisitOnly) {
    // These frames must be in the cache before the level starts, because the board is built during
    // start and the fixture's own set does not include them.
    frames({"hotdog124_u.png", "hotdog1234_u.png"}, {70.f, 70.f});
    ASSERT_NE(start(8), nullptr);
    EXPECT_FALSE(GameData::ShowHint);
    EXPECT_TRUE(game->isFirstVisit());
    Node* board = game->getMenuBoard();
    ASSERT_NE(board, nullptr);
    // The board begins off to the right and slides to x = 400, where it is found after 5 s.
    EXPECT_EQ(board->getPosition(), Vec2(1000.f, 240.f));
    std::vector<Sprite*> pictures;
    // Both branches collect the sprite, so the pictures keep their child order: the left one at
    // -42 comes first, the right one at 42 second.
    for (Node* child : board->getChildren())
        if (auto* sprite = dynamic_cast<Sprite*>(child);
            sprite && sprite->getSpriteFrame() == frame("hotdog124_u.png"))
            pictures.push_back(sprite);
        else if (sprite && sprite->getSpriteFrame() == frame("hotdog1234_u.png"))
            pictures.push_back(sprite);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0]->getPosition(), Vec2(-42.f, -7.f));
    EXPECT_EQ(pictures[1]->getPosition(), Vec2(42.f, -7.f));
    EXPECT_FLOAT_EQ(pictures[0]->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(pictures[1]->getScale(), 0.8f);
    // Passes if the English tip is absent or visible, and fails if it is there but hidden. The
    // Chinese tip is read directly and so has to exist.
    EXPECT_FALSE(board->getChildByName("tip_en") && !board->getChildByName("tip_en")->isVisible());
    EXPECT_FALSE(board->getChildByName("tip_cn")->isVisible());

    // The salad fades in from 9.5 s; the first guest comes with the end of the fade.
    stage.step(5.f);
    EXPECT_EQ(board->getPosition(), Vec2(400.f, 240.f));
    // Now at 10.4 s, with the fade still running and no guest yet; the next step goes to 10.6 s.
    stage.step(5.4f);
    EXPECT_EQ(game->getGuestsToCome(), LevelTable::guestCount(8));
    stage.step(0.2f);
    EXPECT_EQ(game->getGuestsToCome(), LevelTable::guestCount(8) - 1);
    // The stored flag decides the next visit and the scene's own flag this one, and both are
    // cleared by the time the guest comes.
    EXPECT_FALSE(stored::levelFirst(8));
    EXPECT_FALSE(game->isFirstVisit());

    // Second visit: no board, the first guest after 4 s.
    ASSERT_NE(start(8), nullptr);
    // The stored flag is now false, so this fresh level skips the board. The earlier board pointer
    // belongs to the replaced scene and must not be used from here on.
    EXPECT_FALSE(game->isFirstVisit());
    EXPECT_EQ(game->getMenuBoard(), nullptr);
    stage.step(4.1f);
    EXPECT_EQ(game->getGuestsToCome(), LevelTable::guestCount(8) - 1);
}

TEST_F(GameSceneSetupTest, LevelTwentyTwoClearsItsFlagBeforeTheBoardLeaves) {
    ASSERT_NE(start(22), nullptr);
    ASSERT_NE(game->getMenuBoard(), nullptr);
    // The flag is still set at 7.9 s and cleared at 8.1 s, before the board has gone. Leaving the
    // level during the slide out therefore already counts as visited.
    stage.step(7.9f);
    EXPECT_TRUE(stored::levelFirst(22));
    stage.step(0.2f);
    EXPECT_FALSE(stored::levelFirst(22));
    EXPECT_NE(game->getMenuBoard(), nullptr) << "still on its way out";
    EXPECT_EQ(game->getGuestsToCome(), LevelTable::guestCount(22));
    // At 9.1 s the board has gone and the guest count has dropped by one.
    stage.step(1.f);
    EXPECT_EQ(game->getMenuBoard(), nullptr);
    EXPECT_EQ(game->getGuestsToCome(), LevelTable::guestCount(22) - 1) << "the board calls the first guest";
}

TEST_F(GameSceneSetupTest, DishesFollowTheTemplateAndSkipMissingChildren) {
    // The search path has to be in place before start, which loads the scene files. The fixture's
    // destructor clears it again.
    useFixtureFiles();
    stored::setDishNum(3);
    ASSERT_NE(start(3), nullptr);
    std::vector<Dish*> made = dishes();
    // Three dishes are stored but two are made: a place the template lacks is passed over and does
    // not stop the others.
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->getPosition(), Vec2(330.f, 152.f));
    EXPECT_EQ(made[1]->getPosition(), Vec2(410.f, 152.f));

    // More tables from the stored count, the further ones drawn over the first two.
    stored::setTableNum(4);
    // The new count takes effect because a level reads it while it is being built.
    ASSERT_NE(start(3), nullptr);
    ASSERT_EQ(game->getTables().size(), 4u);
    EXPECT_EQ(game->getTables()[1]->getLocalZOrder(), 0);
    EXPECT_EQ(game->getTables()[2]->getLocalZOrder(), 1);
}

TEST_F(GameSceneSetupTest, PushingAnotherSceneStopsTheListeningUntilItIsPopped) {
    ASSERT_NE(start(3), nullptr);
    // At least one, since an event may have more listeners than the game layer: "gameover" also
    // reaches the HUD.
    for (const char* name : {"clickBtn", "newBacon", "newChips", "closeStore", "getPayFor", "orderDish",
                             "guestLost", "guestServed", "gameover"})
        EXPECT_GE(events()->customListenerCount(name), 1u) << name;
    // Payment is held to exactly one listener; a second would handle the same payment twice.
    EXPECT_EQ(events()->customListenerCount("getPayFor"), 1u);

    SceneFactory::push(Scene::create(), false);
    // The stage has to run on before the listeners are checked, so that the scene change has taken
    // place.
    stage.step(0.1f);
    for (const char* name : {"clickBtn", "newBacon", "newChips", "closeStore", "getPayFor", "orderDish",
                             "guestLost", "guestServed", "gameover"})
        EXPECT_EQ(events()->customListenerCount(name), 0u) << name;

    SceneFactory::pop();
    stage.step(0.1f);
    // Back to one and not two: returning puts the listeners back without stacking them on older
    // ones.
    EXPECT_EQ(events()->customListenerCount("getPayFor"), 1u);
    EXPECT_EQ(events()->customListenerCount("guestServed"), 1u);
    EXPECT_EQ(events()->customListenerCount("gameover"), 1u);
    // Code 10006 is sent at each entry to the scene, code 6 just once when it is built.
    EXPECT_EQ(statusCount(10006), 2);
    EXPECT_EQ(statusCount(6), 1) << "not built again";
}
