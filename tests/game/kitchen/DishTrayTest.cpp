// Dishes and trays: items at their slots, a guest taking foods and the rest closing up, a full
// dish refusing more, emptying, and the picked pictures.
#include "kitchen/Dish.h"
#include "kitchen/Tray.h"

#include "game/kitchen/KitchenFixture.h"

#include <vector>

using namespace eng;
using kitchen_test::KitchenFixture;

namespace {

// Fills dishes with plain nodes and compares where the items stand, what the dish lists and how
// many it counts, three records that must agree after adding, taking and clearing. The dishes
// mostly stay off the scene, since their bookkeeping needs no clock; the clearing test puts one on
// stage because it has to stop a running action.
struct DishTrayTest : KitchenFixture {
    DishTrayTest() {
        frames({"dish_01.png", "dish_01_sel.png", "dish_02.png", "dish_02_sel.png", "tray1.png",
                "tray1_sel.png"});
    }

    // Takes at most five codes, as a sixth would be refused and fail the expectation here. The
    // nodes come without a name; addFoodDrink gives them the code, which items reads back.
    Dish* dishWith(const std::vector<std::string>& codes) {
        Dish* dish = Dish::create(1, ui::TextureResType::PLIST);
        for (const std::string& code : codes)
            EXPECT_TRUE(dish->addFoodDrink(Node::create(), code));
        return dish;
    }
    // The names of the dish's items and where they stand, in child order.
    static std::vector<std::pair<std::string, Vec2>> items(const Dish* dish) {
        // Copies names and positions, so a list taken earlier would not change with the dish.
        std::vector<std::pair<std::string, Vec2>> out;
        for (Node* child : dish->getChildren())
            out.emplace_back(child->getName(), child->getPosition());
        return out;
    }
};

using Items = std::vector<std::pair<std::string, Vec2>>;
// Two slots behind, one in the middle and two in front, symmetric about x = 55: 30 and 80, then 25
// and 85.
const Vec2 Slot0{30.f, 44.f}, Slot1{80.f, 44.f}, Slot2{55.f, 38.f}, Slot3{25.f, 25.f}, Slot4{85.f, 25.f};

} // namespace

TEST_F(DishTrayTest, ItemsGoToTheFiveSlotsInOrder) {
    Dish* dish = dishWith({"soda", "hamburger12", "chips", "coffee", "dessert1"});
    EXPECT_EQ(items(dish), (Items{{"soda", Slot0},
                                  {"hamburger12", Slot1},
                                  {"chips", Slot2},
                                  {"coffee", Slot3},
                                  {"dessert1", Slot4}}));
    EXPECT_EQ(dish->getContainNum(), 5);
    EXPECT_EQ(dish->getFoodList(),
              (std::vector<std::string>{"soda", "hamburger12", "chips", "coffee", "dessert1"}));
    // Items get no z-order of their own, so their order rests on the order in which they were
    // added.
    for (Node* child : dish->getChildren())
        EXPECT_EQ(child->getLocalZOrder(), 0);
}

TEST_F(DishTrayTest, AFullDishRefusesASixthItemAndStaysAsItWas) {
    Dish* dish = dishWith({"soda", "soda", "chips", "coffee", "dessert1"});
    Node* extra = Node::create();
    // A refusal must come before anything is changed: the extra node gets no parent, and count,
    // list and children stay at five.
    EXPECT_FALSE(dish->addFoodDrink(extra, "icecream"));
    EXPECT_EQ(extra->getParent(), nullptr);
    EXPECT_EQ(dish->getContainNum(), 5);
    EXPECT_EQ(dish->getFoodList().size(), 5u);
    EXPECT_EQ(dish->getChildrenCount(), 5u);
    // A count overwritten past the end must not index past the slots either.
    Dish* other = dishWith({"soda"});
    // One item but a count of 5: the dish goes by its count, not by its children, when it decides
    // whether there is room.
    other->setContainNum(5);
    EXPECT_FALSE(other->addFoodDrink(Node::create(), "chips"));
    EXPECT_EQ(other->getChildrenCount(), 1u);
}

TEST_F(DishTrayTest, TakeFoodRemovesWhatIsThereAndClosesUp) {
    struct Case {
        const char* what;
        std::vector<std::string> onDish;
        std::vector<std::string> taken;
        Items left;
    };
    // A code removes at most one item and is skipped when nothing matches. From soda, chips, soda,
    // coffee, three sodas take the two that are there; chips then moves from Slot1 to Slot0 and
    // coffee from Slot3 to Slot1, keeping their order.
    const Case cases[] = {
        {"an order with one food missing",
         {"soda", "hamburger12", "chips"},
         {"hamburger12", "coffee"},
         {{"soda", Slot0}, {"chips", Slot1}}},
        {"one of two equal items", {"soda", "soda"}, {"soda"}, {{"soda", Slot0}}},
        {"a code twice takes two only when there are two",
         {"soda", "chips", "soda", "coffee"},
         {"soda", "soda", "soda"},
         {{"chips", Slot0}, {"coffee", Slot1}}},
        {"everything", {"hotdog12", "soda"}, {"soda", "hotdog12"}, {}},
        {"nothing matches", {"chips", "coffee"}, {"hotdog12"}, {{"chips", Slot0}, {"coffee", Slot1}}},
        {"from the front of a full dish",
         {"coffee", "soda", "chips", "dessert1", "dessert2"},
         {"coffee", "chips"},
         {{"soda", Slot0}, {"dessert1", Slot1}, {"dessert2", Slot2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dish* dish = dishWith(c.onDish);
        dish->takeFood(c.taken);
        EXPECT_EQ(items(dish), c.left);
        // The count and the food list have to shrink with the children, because the next item
        // added is placed by the count.
        EXPECT_EQ(dish->getContainNum(), static_cast<int>(c.left.size()));
        std::vector<std::string> names;
        for (const auto& item : c.left)
            names.push_back(item.first);
        EXPECT_EQ(dish->getFoodList(), names);
    }
}

TEST_F(DishTrayTest, TakeFoodWithNoCodesOnlyReplacesTheItems) {
    Dish* dish = dishWith({"soda", "chips"});
    // Pushes the items off their slots, so their return shows that takeFood lays out what remains
    // even when it removes nothing.
    dish->getChildren()[0]->setPosition(1.f, 2.f);
    dish->getChildren()[1]->setPosition(3.f, 4.f);
    dish->takeFood({});
    EXPECT_EQ(items(dish), (Items{{"soda", Slot0}, {"chips", Slot1}}));
    EXPECT_EQ(dish->getContainNum(), 2);
}

TEST_F(DishTrayTest, ClearEmptiesAndStopsTheItems) {
    Scene* running = scene();
    Dish* dish = dishWith({"soda", "chips"});
    running->addChild(dish);
    Node* item = dish->getChildren()[0];
    // Keeps the item alive past its removal, so its actions can still be counted.
    item->retain();
    // Five seconds on a clock that is not stepped: the action cannot end by itself, so a count of
    // 0 must come from clear.
    item->runAction(DelayTime::create(5.f));
    dish->clear();
    EXPECT_EQ(item->getNumberOfRunningActions(), 0u) << "removed with clean-up";
    item->release();
    EXPECT_EQ(dish->getChildrenCount(), 0u);
    EXPECT_EQ(dish->getContainNum(), 0);
    EXPECT_TRUE(dish->getFoodList().empty());
    // Clearing an empty dish must leave the count at 0, otherwise the coffee below would miss
    // Slot0.
    dish->clear();
    EXPECT_EQ(dish->getContainNum(), 0);
    EXPECT_TRUE(dish->addFoodDrink(Node::create(), "coffee"));
    EXPECT_EQ(dish->getChildren()[0]->getPosition(), Slot0) << "an emptied dish fills from the first slot";
}

TEST_F(DishTrayTest, DishAndTrayPictures) {
    Dish* dish = Dish::create(2, ui::TextureResType::PLIST);
    ASSERT_NE(dish, nullptr);
    EXPECT_EQ(dish->getObjType(), 2);
    EXPECT_TRUE(dish->isTouchEnabled());
    EXPECT_EQ(dish->getTextureName(), "dish_02.png");
    // Letting go of a dish that was not picked leaves its picture alone.
    dish->unclick();
    EXPECT_EQ(dish->getTextureName(), "dish_02.png");
    dish->click();
    // A second click must not add to the name again: it stays dish_02_sel.png, and a single
    // unclick leads back to dish_02.png.
    dish->click();
    EXPECT_TRUE(dish->isSelected());
    EXPECT_EQ(dish->getTextureName(), "dish_02_sel.png");
    dish->unclick();
    EXPECT_FALSE(dish->isSelected());
    EXPECT_EQ(dish->getTextureName(), "dish_02.png");

    Tray* tray = Tray::create();
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->getObjType(), 3);
    EXPECT_TRUE(tray->getIsReady());
    EXPECT_EQ(tray->getTrayState(), Tray::Empty);
    EXPECT_TRUE(tray->isTouchEnabled());
    EXPECT_EQ(tray->getTextureName(), "tray1.png");
    // The tray follows the same rule in both directions, with repeated clicks and repeated
    // unclicks each counting once.
    tray->click();
    tray->click();
    EXPECT_EQ(tray->getTextureName(), "tray1_sel.png");
    tray->unclick();
    tray->unclick();
    EXPECT_FALSE(tray->isSelected());
    EXPECT_EQ(tray->getTextureName(), "tray1.png");
}
