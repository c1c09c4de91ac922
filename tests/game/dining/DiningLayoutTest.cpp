// The shipped layout holds every key a guest reads, for all seven types and both persons of a
// pair, in the sheets and frame names the guest art is drawn under, and an icon for every food
// a guest can order; a missing one would leave a guest without that picture.
#include "config/AgentCreater.h"
#include "dining/Guest.h"
#include "engine/testing/Stage.h"

#include <gtest/gtest.h>

#include <string>

using eng::testing::Stage;

namespace {

// Judges a key by the result of the lookup alone; the value behind it is not looked at here.
bool has(const std::string& key) {
    return AgentCreater::mLayout.parse(key);
}
// A point counts only when both halves are there: guest0.anger needs guest0.anger.x and
// guest0.anger.y.
bool hasPoint(const std::string& key) {
    return has(key + ".x") && has(key + ".y");
}

} // namespace

TEST(DiningLayout, ShippedLayoutHasEveryGuestKey) {
    Stage stage{Stage::Options{.assetRoot = SNACKBAR_ASSET_DIR}};
    // The layout is a static member, so lines left by an earlier test could hide a missing key.
    // The reset therefore comes before the load, and the stage with its asset root before both.
    AgentCreater::resetForTests();
    AgentCreater::initialize();

    struct Type {
        int type;
        const char* sheet;
        const char* second; // the second person's sheet, for pairs
    };
    const Type types[] = {{0, "matureman", nullptr},      {1, "boy", nullptr},
                          {2, "girl", nullptr},           {3, "loverboy", "lovergirl"},
                          {4, "juniorboy", "juniorgirl"}, {5, "fatty", nullptr},
                          {6, "hotgirl", nullptr}};
    struct Anim {
        const char* name;
        int frames;
        // False means the second person must not have this animation at all, not merely that it
        // may be missing.
        bool secondToo;
    };
    const Anim anims[] = {{"stand", 4, true}, {"sit", 2, true}, {"wave", 4, false},
                          {"ready", 3, true}, {"eat", 4, true}, {"angry", 4, true}};
    for (const Type& t : types) {
        SCOPED_TRACE(t.type);
        const std::string k = "guest" + std::to_string(t.type);
        for (int person = 0; person < (t.second ? 2 : 1); ++person) {
            // For type 3 the first person is read under guest3 with sheet loverboy, the second
            // under guest3.ex with sheet lovergirl.
            const std::string key = person == 0 ? k : k + ".ex";
            const std::string sheet = person == 0 ? t.sheet : t.second;
            for (const Anim& a : anims) {
                const std::string anim = key + "." + a.name;
                if (person == 1 && !a.secondToo) {
                    EXPECT_FALSE(has(anim)) << anim;
                    continue;
                }
                // For the second person of type 3 and "sit" these checks expect the name
                // lovergirl_sit, the sheet guest/lovergirl.plist and 2 frames.
                EXPECT_EQ(AgentCreater::getString(anim), sheet + "_" + a.name);
                EXPECT_EQ(AgentCreater::getString(anim + ".plist"), "guest/" + sheet + ".plist");
                EXPECT_EQ(AgentCreater::getValue(anim + ".num"), float(a.frames)) << anim;
                // The exact tempo is left open; it only has to be above zero.
                EXPECT_GT(AgentCreater::getValue(anim + ".delay"), 0.f) << anim;
            }
            EXPECT_EQ(AgentCreater::getString(key + ".anger"), sheet + "_anger.png");
            EXPECT_TRUE(hasPoint(key + ".anger")) << key;
        }
        // This point is checked once per guest, on the key without ".ex", while the ".anger" point
        // above is checked for each person.
        EXPECT_TRUE(hasPoint(k + ".angry")) << k;
    }

    for (const char* key : {"dispear.anim", "effect1", "foodAnim"}) {
        EXPECT_TRUE(has(key) && has(std::string(key) + ".plist") && has(std::string(key) + ".num")) << key;
    }
    EXPECT_EQ(AgentCreater::getString("dispear.anim"), "dispear");
    EXPECT_EQ(AgentCreater::getString("effect1"), "anger");
    for (const char* key : {"dialog", "dialog.invisible", "bar.bkg", "bar.content"})
        EXPECT_TRUE(has(key)) << key;
    EXPECT_TRUE(hasPoint("guest.bar"));

    // Every food on the price list can be shown in an order bubble.
    Guest* guest = Guest::create(0);
    ASSERT_NE(guest, nullptr);
    for (const char* code :
         {"hotdog12",      "hotdog123",      "hotdog124",      "hotdog1234",   "hotdog125",
          "hotdog1235",    "hotdog126",      "hotdog1236",     "hotdog1256",   "hotdog12346",
          "hotdog1246",    "hotdog12356",    "hamburger12",    "hamburger123", "hamburger124",
          "hamburger1234", "hamburger122",   "hamburger1223",  "hamburger125", "hamburger1235",
          "hamburger1256", "hamburger12357", "hamburger12467", "chips",        "soda",
          "coffee",        "icecream",       "dessert1",       "dessert2",     "dessert3"}) {
        // priceOf gives 0 for a code it does not know, so a price above zero shows that the code
        // is on the list.
        EXPECT_GT(guest->priceOf(code), 0.f) << code;
        EXPECT_TRUE(has(std::string(code) + ".icon")) << code;
    }
    // Keeps the shipped lines from reaching a later test that builds its own layout.
    AgentCreater::resetForTests();
}
