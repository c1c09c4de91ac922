// Menus: which item hears which press operation for a gesture, who gets nothing (disabled or
// hidden items, hidden or disabled menus), pictures that follow the item's state, a callback that
// removes its own menu, and toggles cycling their states.
#include "engine/ui/Menu.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/Texture2D.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Stage.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <functional>
#include <string>
#include <vector>

using namespace eng;
using eng::testing::Stage;

namespace {

using Calls = std::vector<std::string>;

// Writes a w x h opaque PNG and returns its path.
std::string writePng(const std::string& dir, const std::string& name, int w, int h) {
    // The cast makes the whole product use size_t instead of int.
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4, 200);
    std::string path = dir + "/" + name;
    // stb returns 0 on failure. The last argument is the length of a row in bytes, 160 for a
    // picture 40 pixels wide.
    EXPECT_NE(stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4), 0);
    return path;
}

// An item that records its press operations, as a game item overriding them would see them.
class ProbeItem : public MenuItemImage {
public:
    static ProbeItem* create(const std::string& name, const std::string& normal, const std::string& pressed,
                             const std::string& disabled, Calls* log) {
        auto* item = new ProbeItem();
        item->mProbeName = name;
        // The overrides write through this pointer without a check, so it is set before the item
        // is initialised.
        item->mLog = log;
        item->initWithNormalImage(normal, pressed, disabled,
                                  [log, name](Ref*) { log->push_back("callback " + name); });
        // The caller does not own the result; it has to be added to a parent or retained to stay
        // alive.
        item->autorelease();
        return item;
    }
    // The overrides record first and then call the base, so pictures and callbacks still work as
    // in a plain item.
    void selected() override {
        mLog->push_back("selected " + mProbeName);
        MenuItemImage::selected();
    }
    void unselected() override {
        mLog->push_back("unselected " + mProbeName);
        MenuItemImage::unselected();
    }
    void activate() override {
        // Recording before the base call puts "activate" ahead of the "callback" entry that the
        // base call leads to.
        mLog->push_back("activate " + mProbeName);
        MenuItemImage::activate();
    }

private:
    std::string mProbeName;
    // Borrowed from the creator of the item and not released here.
    Calls* mLog = nullptr;
};

// Items A at (100, 100) and B at (300, 100), each 40 x 20 with anchor 0.5, over a catcher node
// that records the touches the menu lets through.
struct MenuStage : Stage {
    Calls log;
    // Stage is the base class and so is fully built before the scene and the menu are created by
    // these initialisers.
    Scene* scene = Scene::create();
    Menu* menu = Menu::create();
    ProbeItem* a = nullptr;
    ProbeItem* b = nullptr;
    std::string normal, pressed, disabled;
    int caught = 0;

    MenuStage() {
        normal = writePng(dataDir(), "normal.png", 40, 20);
        pressed = writePng(dataDir(), "pressed.png", 40, 20);
        disabled = writePng(dataDir(), "disabled.png", 40, 20);
        a = ProbeItem::create("A", normal, pressed, disabled, &log);
        // B gets no disabled picture, which the picture test uses to check the fallback to the
        // normal one.
        b = ProbeItem::create("B", normal, pressed, "", &log);
        a->setPosition({100, 100});
        b->setPosition({300, 100});
        menu->addChild(a);
        menu->addChild(b);

        Node* catcher = Node::create();
        // Large enough to lie under every point the tests touch, so a touch the menu refuses is
        // counted.
        catcher->setContentSize({800, 480});
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++caught;
            // Claims the touch. The count rises once per press that gets here, not for moves or
            // lifts.
            return true;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, catcher);
        // The order -1 places the catcher below the menu, so the menu is offered each touch first.
        scene->addChild(catcher, -1);
        scene->addChild(menu);
        run(scene);
    }
};

// A covers x 80 to 120 and y 90 to 110, so (110, 105) is inside but off the centre.
constexpr Vec2 kOnA{110, 105};
// B covers x 280 to 320 over the same heights, so this point is on B alone.
constexpr Vec2 kOnB{295, 95};
// Lies above both items, at y 300 against their upper edge of 110.
constexpr Vec2 kOff{200, 300};

} // namespace

TEST(Menu, SitsAtTheOriginWithTheWindowSize) {
    Stage stage;
    Menu* menu = Menu::create();
    EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
    EXPECT_EQ(menu->getContentSize(), stage.director()->getWinSize());
    EXPECT_EQ(menu->getBoundingBox().origin, Vec2(0, 0));
}

TEST(Menu, PressOperationsFollowTheFinger) {
    struct Case {
        const char* what;
        // An empty function means that the row needs no such step.
        std::function<void(MenuStage&)> setup;
        std::vector<Vec2> path; // down, moves..., up
        std::function<void(MenuStage&)> afterDown;
        Calls expected;
        int caught; // touches that reached the node under the menu
    };
    // An item is unselected before it is activated, and lifting outside activates nothing. The
    // item under the finger at the lift gets the activation, even when the press began on another.
    // A press that starts off every item goes to the catcher, and sliding onto A later does not
    // bring it back. Disabling an item in mid-press still unselects it but stops the activation.
    const Case cases[] = {
        {"tap",
         nullptr,
         {kOnA, kOnA},
         nullptr,
         {"selected A", "unselected A", "activate A", "callback A"},
         0},
        {"lift elsewhere", nullptr, {kOnA, kOff}, nullptr, {"selected A", "unselected A"}, 0},
        {"leave and come back",
         nullptr,
         {kOnA, kOff, kOnA, kOnA},
         nullptr,
         {"selected A", "unselected A", "selected A", "unselected A", "activate A", "callback A"},
         0},
        {"leave, lift outside", nullptr, {kOnA, kOff, kOff}, nullptr, {"selected A", "unselected A"}, 0},
        {"slide onto B",
         nullptr,
         {kOnA, kOnB, kOnB},
         nullptr,
         {"selected A", "unselected A", "selected B", "unselected B", "activate B", "callback B"},
         0},
        {"start off every item", nullptr, {kOff, kOnA, kOnA}, nullptr, {}, 1},
        {"disabled item", [](MenuStage& s) { s.a->setEnabled(false); }, {kOnA, kOnA}, nullptr, {}, 1},
        {"hidden item", [](MenuStage& s) { s.a->setVisible(false); }, {kOnA, kOnA}, nullptr, {}, 1},
        {"hidden menu", [](MenuStage& s) { s.menu->setVisible(false); }, {kOnA, kOnA}, nullptr, {}, 1},
        {"disabled menu", [](MenuStage& s) { s.menu->setEnabled(false); }, {kOnA, kOnA}, nullptr, {}, 1},
        {"item disabled mid-press",
         nullptr,
         {kOnA, kOnA},
         [](MenuStage& s) { s.a->setEnabled(false); },
         {"selected A", "unselected A"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row gets a fresh stage, so a disabled item or an old log entry cannot reach the
        // next one.
        MenuStage s;
        // Calling an empty std::function throws, hence the check.
        if (c.setup) c.setup(s);
        s.touchDown(c.path.front());
        if (c.afterDown) c.afterDown(s);
        // The first point is the press and the last the lift, so only those between are moves: a
        // path of four points has two, and a path of two has none.
        for (size_t i = 1; i + 1 < c.path.size(); ++i)
            s.touchMove(c.path[i]);
        s.touchUp(c.path.back());
        EXPECT_EQ(s.log, c.expected);
        EXPECT_EQ(s.caught, c.caught);
        // Whatever the path, no press may be left open after the finger lifts.
        EXPECT_FALSE(s.menu->isTrackingTouch());
        EXPECT_FALSE(s.a->isSelected());
    }
}

TEST(Menu, PicturesFollowTheItemsState) {
    MenuStage s;
    // Joins the names of all visible pictures, so two showing at once would give "normalpressed"
    // and fail the comparison. The pressed and disabled pictures are optional and may be null.
    auto shown = [](MenuItemSprite* item) {
        std::string out;
        if (item->getNormalImage()->isVisible()) out += "normal";
        if (item->getSelectedImage() && item->getSelectedImage()->isVisible()) out += "pressed";
        if (item->getDisabledImage() && item->getDisabledImage()->isVisible()) out += "disabled";
        return out;
    };
    EXPECT_EQ(s.a->getContentSize(), Size(40, 20)) << "the item is as large as its picture";
    EXPECT_EQ(shown(s.a), "normal");
    s.touchDown(kOnA);
    EXPECT_EQ(shown(s.a), "pressed");
    s.touchUp(kOnA);
    EXPECT_EQ(shown(s.a), "normal");
    s.a->setEnabled(false);
    EXPECT_EQ(shown(s.a), "disabled");
    s.b->setEnabled(false);
    EXPECT_EQ(shown(s.b), "normal") << "without a disabled picture the normal one shows";

    // An empty item takes sprite frames later, and its size from the normal one.
    MenuItemImage* empty = MenuItemImage::create();
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    Texture2D* sheet = Texture2D::create(64, 64, {}, "sheet");
    empty->setNormalSpriteFrame(SpriteFrame::create(sheet, {0, 0, 30, 12}));
    empty->setSelectedSpriteFrame(SpriteFrame::create(sheet, {0, 20, 30, 12}));
    EXPECT_EQ(empty->getContentSize(), Size(30, 12));
    // Called directly, as this item is in no menu that could pass it a touch.
    empty->selected();
    EXPECT_EQ(shown(empty), "pressed");
    EXPECT_EQ(MenuItemImage::create("", s.pressed), nullptr) << "no normal picture, no item";
}

TEST(Menu, ACallbackMayRemoveItsMenu) {
    MenuStage s;
    int calls = 0;
    // Replaces the callback set in create(), which is why the expected log has no "callback A"
    // entry.
    s.a->setCallback([&](Ref* sender) {
        ++calls;
        EXPECT_EQ(sender, s.a);
        // This can destroy the menu and its items while the menu is still handling the lift, so
        // neither s.menu nor s.a is used after it.
        s.menu->removeFromParent(); // the scene held the only reference
    });
    s.touchDown(kOnA);
    s.touchUp(kOnA);
    EXPECT_EQ(calls, 1);
    // The parentheses are needed because the macro would otherwise split the braced list at its
    // commas.
    EXPECT_EQ(s.log, (Calls{"selected A", "unselected A", "activate A"}));
    // Taps a fixed point instead of asking the item for its place, since the item may be gone.
    s.tapAt(kOnA);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.caught, 1) << "the removed menu no longer claims touches";
}

TEST(Menu, LeavingTheStageMidPressEndsThePress) {
    MenuStage s;
    s.touchDown(kOnA);
    // The extra reference keeps the menu alive once its parent lets go, so it can still be queried
    // below; the release() at the end balances it.
    s.menu->retain();
    s.menu->removeFromParent();
    EXPECT_EQ(s.log, (Calls{"selected A", "unselected A"}));
    EXPECT_FALSE(s.menu->isTrackingTouch());
    // The finger lifts after the press has already been ended by the removal, so the log must stay
    // at its two entries.
    s.touchUp(kOnA);
    EXPECT_EQ(s.log.size(), 2u) << "no activation after the menu left";
    s.menu->release();
}

TEST(MenuItemToggle, EachActivationShowsTheNextStateBeforeTheCallback) {
    MenuStage s;
    Texture2D* picture = Texture2D::create(50, 30, {}, "toggle");
    // Builds a separate item on each call, all with the same picture and none for the pressed
    // state.
    auto state = [&] { return MenuItemSprite::create(Sprite::createWithTexture(picture), nullptr); };
    MenuItem* states[] = {state(), state(), state()};
    std::vector<unsigned> seen;
    MenuItemToggle* toggle = MenuItemToggle::createWithCallback(
        [&](Ref* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); },
        states[0], states[1], states[2]);
    ASSERT_NE(toggle, nullptr);
    // At 50 by 30 the toggle covers x 475 to 525 and y 285 to 315, clear of A and B.
    toggle->setPosition({500, 300});
    s.menu->addChild(toggle);
    EXPECT_EQ(toggle->getContentSize(), Size(50, 30));
    for (int i = 0; i < 4; ++i)
        s.tap(toggle);
    // Starting from state 0, four taps show 1, 2, 0 and 1, wrapping round after the last of the
    // three.
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 2, 0, 1}));
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ(states[i]->getParent() == toggle, i == 1) << "only the shown state is a child";
    // The valid indices are 0 to 2, so 7 must leave the current state as it is.
    toggle->setSelectedIndex(7);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u) << "out of range is ignored";
    toggle->setSelectedIndex(0);
    EXPECT_EQ(toggle->getSelectedItem(), states[0]);

    toggle->setEnabled(false);
    // State 2 is not the one shown, so this checks that the setting also reaches states that are
    // not children at the moment.
    EXPECT_FALSE(states[2]->isEnabled()) << "enabling reaches every state";
    // The tap lands on the disabled toggle, and neither its index nor the number of callbacks may
    // change.
    s.tapAt(Stage::centreOf(toggle));
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(seen.size(), 4u);
}
