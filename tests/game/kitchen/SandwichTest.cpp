// Food codes and sandwich assembly: digits sorted whatever the order of arrival, the hamburger's
// stack in arrival order, the hotdog's frame per code, the roll check, and ingredient buttons.
#include "kitchen/FoodCode.h"
#include "kitchen/Hamburger.h"
#include "kitchen/Hotdog.h"
#include "kitchen/Material.h"

#include "game/kitchen/KitchenFixture.h"

#include <vector>

using namespace eng;
using kitchen_test::KitchenFixture;

namespace {

// Feeds ingredient keys to hamburgers and hotdogs one at a time and compares the resulting digit
// code, layer positions and pictures with expected values, then does the same for the selectable
// ingredient buttons. Both sandwiches sort their code, but arrival order still shows: the
// hamburger stacks its layers in that order, and the hotdog looks up a frame for the code after
// each addition. The constructor supplies only the hamburger's pictures; hotdog and button tests
// register their own frames before making the object. Nothing here depends on the clock or a
// running scene.
struct SandwichTest : KitchenFixture {
    SandwichTest() {
        // Tomato, cuke and onion use the .sprite keys here, the same names the hamburger accepts
        // as ingredients. The buns need no layout line, as their frames are expected under fixed
        // names.
        layout({"bacon = layer_bacon.png", "vege = layer_vege.png", "cheese = layer_cheese.png",
                "tomato.sprite = layer_tomato.png", "cuke.sprite = layer_cuke.png",
                "onion.sprite = layer_onion.png"});
        frames({"hamburg_under.png", "hamburg_upper.png", "layer_bacon.png", "layer_vege.png",
                "layer_cheese.png", "layer_tomato.png", "layer_cuke.png", "layer_onion.png"});
    }
};

} // namespace

TEST_F(SandwichTest, HamburgerCodeIsSortedWhateverTheOrder) {
    struct Case {
        std::vector<std::string> keys;
        const char* code;
    };
    // The digits are 1 bread, 2 bacon, 3 vege, 4 cheese, 5 tomato, 6 cuke and 7 onion. A repeated
    // ingredient repeats its digit, so bread, vege and two bacon give 1223, and a code without
    // bread simply lacks the 1.
    const Case cases[] = {
        {{"vege", "bacon", "hamburger.bread"}, "123"},
        {{"hamburger.bread", "bacon", "vege"}, "123"},
        {{"hamburger.bread", "bacon", "bacon"}, "122"},
        {{"bacon", "vege", "hamburger.bread", "bacon"}, "1223"},
        {{"hamburger.bread", "cheese"}, "14"},
        {{"cheese"}, "4"},
        {{"onion.sprite", "vege", "bacon", "tomato.sprite", "hamburger.bread"}, "12357"},
        {{"cuke.sprite", "hamburger.bread", "onion.sprite", "cheese", "bacon"}, "12467"},
        {{"tomato.sprite", "bacon", "cuke.sprite", "hamburger.bread"}, "1256"},
        // Hamburger keys are the suffixed ones; the plain button names record nothing.
        {{"hamburger.bread", "tomato", "onion"}, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Hamburger* burger = Hamburger::create();
        ASSERT_NE(burger, nullptr);
        for (const std::string& key : c.keys)
            burger->addMaterial(key);
        EXPECT_EQ(burger->getCode(), c.code);
    }
}

TEST_F(SandwichTest, HamburgerStackShowsArrivalOrderAndRisesForTheBun) {
    Hamburger* burger = Hamburger::create();
    burger->addMaterial("vege");
    burger->addMaterial("bacon");
    Node* stack = burger->getStackHolder();
    ASSERT_EQ(stack->getChildrenCount(), 2u);
    EXPECT_EQ(stack->getPosition(), Vec2(0.f, 0.f)) << "no bun yet: the stack starts at the bottom";
    // The two children are the stack holder and the top holder, which exist from the start; a bun
    // would make a third.
    EXPECT_EQ(burger->getChildrenCount(), 2u) << "no buns drawn without the bread";

    burger->addMaterial("hamburger.bread");
    EXPECT_EQ(burger->getCode(), "123");
    auto* leaf = dynamic_cast<Sprite*>(stack->getChildren()[0]);
    auto* bacon = dynamic_cast<Sprite*>(stack->getChildren()[1]);
    EXPECT_TRUE(shows(leaf, "layer_vege.png"));
    EXPECT_TRUE(shows(bacon, "layer_bacon.png"));
    EXPECT_EQ(leaf->getPosition(), Vec2(0.f, 0.f));
    // Layers are 10 apart, counted from the first arrival. The code says 123 whatever the order,
    // so only these positions tell which layer came first.
    EXPECT_EQ(bacon->getPosition(), Vec2(0.f, 10.f)) << "the leaf came first, so it lies below the bacon";
    EXPECT_FLOAT_EQ(bacon->getScale(), 0.9f);
    // The whole stack moves up by 10 to make room for the bottom bun, while the layers keep their
    // positions inside it.
    EXPECT_EQ(stack->getPosition(), Vec2(0.f, 10.f));
    // The top follows the layer count: 34 with two layers and 44 after the third.
    EXPECT_EQ(burger->getTopHolder()->getPosition(), Vec2(0.f, 34.f));

    // The bottom bun sits behind everything, the top bun in the top holder.
    const std::vector<Node*>& own = burger->getChildren();
    // Stack holder, top holder and the bottom bun. The top bun is not among them, because it is a
    // child of the top holder and moves with it.
    ASSERT_EQ(own.size(), 3u);
    EXPECT_EQ(own.front()->getLocalZOrder(), -1);
    EXPECT_TRUE(shows(dynamic_cast<Sprite*>(own.front()), "hamburg_under.png"));
    ASSERT_EQ(burger->getTopHolder()->getChildrenCount(), 1u);
    EXPECT_TRUE(shows(dynamic_cast<Sprite*>(burger->getTopHolder()->getChildren()[0]), "hamburg_upper.png"));

    // Later layers keep climbing and the top bun with them.
    burger->addMaterial("cheese");
    EXPECT_EQ(stack->getChildren()[2]->getPosition(), Vec2(0.f, 20.f));
    EXPECT_EQ(burger->getTopHolder()->getPosition(), Vec2(0.f, 44.f));
}

TEST_F(SandwichTest, HotdogCodeAndFrames) {
    struct Case {
        std::vector<std::string> keys;
        std::vector<const char*> frames; // the frame after each key
    };
    // The digits differ from the hamburger's: 1 roll, 2 sausage, 3 vege, 4 salad, 5 ketchup and 6
    // tomato. In the last row tomato, vege, salad and sausage arrive as 6, 3, 4, 2, and the code
    // goes through 16, 136 and 1346 to 12346.
    const Case cases[] = {
        {{"hotdog.bread", "tomato", "salad"}, {"hotdog_1.png", "hotdog_16.png", "hotdog_146.png"}},
        {{"hotdog.bread", "vege", "sausage"}, {"hotdog_1.png", "hotdog_13.png", "hotdog_123.png"}},
        {{"hotdog.bread", "ketchup", "sausage", "vege", "tomato"},
         {"hotdog_1.png", "hotdog_15.png", "hotdog_125.png", "hotdog_1235.png", "hotdog_12356.png"}},
        {{"hotdog.bread", "tomato", "vege", "salad", "sausage"},
         {"hotdog_1.png", "hotdog_16.png", "hotdog_136.png", "hotdog_1346.png", "hotdog_12346.png"}},
    };
    for (const Case& c : cases) {
        // Frames for the intermediate codes are needed as well, since the picture is looked up
        // after every single ingredient.
        for (const char* name : c.frames)
            frames({name});
        Hotdog* dog = Hotdog::create();
        ASSERT_NE(dog, nullptr);
        EXPECT_FLOAT_EQ(dog->getScale(), 0.8f);
        EXPECT_EQ(dog->getSpriteFrame(), nullptr) << "no picture before the roll";
        // keys and frames run in parallel, so a new case needs one frame name for each key.
        for (size_t i = 0; i < c.keys.size(); ++i) {
            SCOPED_TRACE(c.frames[i]);
            dog->addMaterial(c.keys[i]);
            EXPECT_EQ("hotdog_" + dog->getCode() + ".png", c.frames[i]);
            EXPECT_TRUE(shows(dog, c.frames[i]));
        }
    }
}

TEST_F(SandwichTest, HotdogIgnoresUnknownKeysAndKeepsItsPictureWithoutAFrame) {
    frames({"hotdog_1.png"});
    Hotdog* dog = Hotdog::create();
    dog->addMaterial("hotdog.bread");
    // These three are hamburger keys. They must add no digit, even though the hotdog has its own
    // roll and tomato.
    dog->addMaterial("cheese");
    dog->addMaterial("hamburger.bread");
    dog->addMaterial("tomato.sprite");
    EXPECT_EQ(dog->getCode(), "1");
    dog->addMaterial("sausage"); // no frame hotdog_12.png in this sheet
    // The code advances although the picture cannot, so the two may disagree when a frame is
    // missing.
    EXPECT_EQ(dog->getCode(), "12");
    EXPECT_TRUE(shows(dog, "hotdog_1.png"));
    EXPECT_EQ(stage.log().count("hotdog_12.png"), 1u);
}

TEST_F(SandwichTest, HotdogCheckMaterialNamesTheRollHotdog) {
    frames({"hotdog_1.png", "hotdog_12.png", "hotdog_124.png"});
    Hotdog* dog = Hotdog::create();
    // Asked before anything is added, to show that the roll is not reported merely because the
    // object is a hotdog.
    EXPECT_FALSE(dog->checkMaterial("hotdog"));
    dog->addMaterial("hotdog.bread");
    dog->addMaterial("sausage");
    dog->addMaterial("salad");
    struct Case {
        const char* key;
        bool present;
    };
    // The roll goes in as hotdog.bread but is found only as hotdog; the full key and the empty key
    // are both absent.
    const Case cases[] = {
        {"hotdog", true}, {"hotdog.bread", false}, {"sausage", true}, {"salad", true},  {"ketchup", false},
        {"vege", false},  {"tomato", false},       {"cheese", false}, {"bacon", false}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(dog->checkMaterial(c.key), c.present) << c.key;
}

TEST_F(SandwichTest, MaterialTypeAndPickedPicture) {
    struct Case {
        const char* name;
        int type;
    };
    // Chips and desserts are type 1, the rest 0. chips.big shows that the name has to match as a
    // whole, not just by its beginning.
    const Case cases[] = {{"dessert2", 1}, {"chips", 1},        {"dessert1", 1},  {"salad", 0},
                          {"vege", 0},     {"hotdog.bread", 0}, {"chips.big", 0}, {"bacon", 0}};
    // Only vege gets a picture. The other buttons must still be created, with the right type and
    // touch enabled, although the test gives them no layout line.
    layout({"vege = btn_vege.png", "vege.sel = btn_vege_sel.png"});
    frames({"btn_vege.png", "btn_vege_sel.png"});
    for (const Case& c : cases) {
        Material* button = Material::create(c.name, ui::TextureResType::PLIST);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getObjType(), c.type) << c.name;
        EXPECT_EQ(button->getMaterialName(), c.name);
        EXPECT_TRUE(button->isTouchEnabled());
    }

    Material* vege = Material::create("vege", ui::TextureResType::PLIST);
    EXPECT_EQ(vege->getTextureName(), "btn_vege.png");
    EXPECT_EQ(vege->getContentSize(), Size(40.f, 30.f));
    // Unclicking a button that was not selected must leave it as it is.
    vege->unclick();
    EXPECT_FALSE(vege->isSelected());
    EXPECT_EQ(vege->getTextureName(), "btn_vege.png");
    vege->click();
    // The second click must not toggle the selection off; only unclick() ends it.
    vege->click();
    EXPECT_TRUE(vege->isSelected());
    EXPECT_EQ(vege->getTextureName(), "btn_vege_sel.png");
    vege->unclick();
    EXPECT_FALSE(vege->isSelected());
    EXPECT_EQ(vege->getTextureName(), "btn_vege.png");
}
