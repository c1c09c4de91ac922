// The shipped layout holds every key the kitchen objects and the table read, for every upgrade
// level and cup, so no machine silently loses a picture, a cup or its bar position.
#include "config/AgentCreater.h"
#include "engine/testing/Stage.h"

#include <gtest/gtest.h>

#include <string>

using eng::testing::Stage;

namespace {

bool has(const std::string& key) {
    return AgentCreater::mLayout.parse(key);
}
bool hasPoint(const std::string& key) {
    return has(key + ".x") && has(key + ".y");
}
// A frame animation: a name prefix, its sheet and a frame count.
bool hasAnimation(const std::string& key) {
    return has(key) && has(key + ".plist") && has(key + ".num");
}

} // namespace

TEST(KitchenLayout, ShippedLayoutHasEveryKitchenKey) {
    Stage stage{Stage::Options{.assetRoot = SNACKBAR_ASSET_DIR}};
    AgentCreater::resetForTests();
    AgentCreater::initialize();

    for (const char* key :
         {"hamburger.bread", "hotdog.bread", "bacon", "vege", "cheese", "tomato", "cuke", "onion", "sausage",
          "salad", "ketchup", "chips", "dessert1", "dessert2", "dessert3"}) {
        EXPECT_TRUE(has(key)) << key;
        EXPECT_TRUE(has(std::string(key) + ".sel")) << key;
    }
    for (const char* key : {"tomato.sprite", "cuke.sprite", "onion.sprite", "bar.bkg", "bar.content"})
        EXPECT_TRUE(has(key)) << key;
    for (const char* key : {"coffeemachine.time", "sodamachine.time", "icecreammachine.time",
                            "baconmachine.time", "chipsmachine.time"})
        EXPECT_GT(AgentCreater::getValue(key), 1.f) << key;
    for (const char* key : {"coffee.anim", "soda.anim", "icecream.anim", "sausage.anim1", "sausage.anim2",
                            "sausage.anim3", "bacon.anim", "foodAnim"})
        EXPECT_TRUE(hasAnimation(key)) << key;
    EXPECT_TRUE(hasPoint("sausage.bar"));
    EXPECT_TRUE(hasPoint("bacon.machine.pos"));

    for (int level = 1; level <= 4; ++level) {
        std::string n = std::to_string(level);
        SCOPED_TRACE(level);
        for (const char* machine : {"coffeemachine", "sodamachine", "icecreammachine", "chipsmachine"}) {
            EXPECT_TRUE(has(machine + n)) << machine;
            EXPECT_TRUE(hasPoint(machine + n + ".bar")) << machine;
        }
        EXPECT_TRUE(has("icecreammachine" + n + ".work"));
        EXPECT_TRUE(has("chipsmachine" + n + ".work"));
        EXPECT_TRUE(hasPoint("baconmachine" + n + ".bar"));
        EXPECT_TRUE(hasPoint("chips.effect" + n));
        for (int cup = 1; cup <= level; ++cup) {
            std::string index = n + "." + std::to_string(cup);
            for (const char* prefix : {"coffee", "soda", "icecream"})
                EXPECT_TRUE(has(prefix + index)) << prefix << index;
            EXPECT_TRUE(hasPoint("coffee.anim" + index)) << index;
            EXPECT_TRUE(hasPoint("soda.anim" + index)) << index;
        }
    }

    // The ice cream's serving animation fills the batch's last second; the grill's two cooking
    // phases (five plays each) fill the 12 seconds its bar counts on.
    auto length = [](const std::string& key) {
        int frames = 0;
        AgentCreater::mLayout.parse(key + ".num", frames);
        return static_cast<float>(frames) * AgentCreater::getValue(key + ".delay");
    };
    EXPECT_FLOAT_EQ(length("icecream.anim"), 1.f);
    EXPECT_NEAR(5.f * (length("sausage.anim1") + length("sausage.anim2")), 12.f, 1e-4f);
    AgentCreater::resetForTests();
}
