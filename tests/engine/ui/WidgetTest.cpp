// Widgets on a headless stage: the touch-event sequence and when a click fires, who gets a touch
// (disabled, hidden, untouchable, swallowing), hit tests in world space, button pictures by
// state, the loading bar's cropped quad, and the recursive lookup by name.
#include "engine/ui/Widget.h"

#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UIHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace eng;
using eng::testing::Stage;
using ui::Widget;

namespace {

// A picture of a known size, made in memory under its own name.
std::string picture(const std::string& name, int width, int height) {
    // Pictures are found by name alone, so the size counts only the first time. Each name must
    // therefore be used with one size throughout, as ui/normal.png is with 100 x 40.
    TextureCache& cache = TextureCache::getInstance();
    if (!cache.getTextureForKey(name)) cache.addTexture(name, Texture2D::create(width, height, {}, name));
    return name;
}

// The scene is already running when widgets are added to it, so tests draw a new frame before they
// look at quads.
struct UiStage : Stage {
    Scene* scene = Scene::create();
    UiStage() { run(scene); }

    // The three pictures differ in size, so a test can tell which one set the content size. The
    // centre is in the parent's space and equals the screen point only while the parent sits at
    // the origin.
    ui::Button* button(Vec2 centre, Node* parent = nullptr) {
        ui::Button* b =
            ui::Button::create(picture("ui/normal.png", 100, 40), picture("ui/pressed.png", 90, 30),
                               picture("ui/disabled.png", 80, 20));
        b->setPosition(centre);
        (parent ? parent : scene)->addChild(b);
        return b;
    }
};

// Records a widget's touch events and clicks as words.
struct Recorder {
    // Moves are recorded here too, so the lists show the exact sequence. The listeners keep a
    // pointer to this recorder, which must not move while the widget can be touched.
    std::vector<std::string> events;
    int clicks = 0;
    void attach(Widget* widget) {
        widget->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
            const char* names[] = {"began", "moved", "ended", "canceled"};
            events.push_back(names[static_cast<int>(type)]);
        });
        // Clicks are counted apart from the events because an end and a click are separate
        // reports.
        widget->addClickEventListener([this](Ref*) { ++clicks; });
    }
};

using Words = std::vector<std::string>;

} // namespace

TEST(Widget, TouchSequenceAndClickOnlyWhenLiftedInside) {
    // The button will cover x 150 to 250 and y 180 to 220, so the second point is clearly outside
    // it.
    const Vec2 in(200, 200), out(400, 400);
    enum Op { Down, Move, Up, Cancel };
    struct Step {
        Op op;
        Vec2 at;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Words events;
        int clicks;
    };
    // A touch belongs to the widget it started on: leaving and coming back still clicks, while one
    // that began outside is never heard, even when lifted inside. Leaving alone sends no cancel;
    // that comes only with the lift.
    const Case cases[] = {
        {"tap", {{Down, in}, {Up, in}}, {"began", "ended"}, 1},
        {"lifted outside", {{Down, in}, {Move, out}, {Up, out}}, {"began", "moved", "canceled"}, 0},
        {"out and back in",
         {{Down, in}, {Move, out}, {Move, in}, {Up, in}},
         {"began", "moved", "moved", "ended"},
         1},
        {"started outside", {{Down, out}, {Move, in}, {Up, in}}, {}, 0},
        {"cancelled", {{Down, in}, {Cancel, in}}, {"began", "canceled"}, 0},
    };
    for (const Case& c : cases) {
        UiStage stage;
        ui::Button* button = stage.button(in);
        Recorder rec;
        rec.attach(button);
        for (const Step& s : c.steps) {
            switch (s.op) {
            case Down:
                stage.touchDown(s.at);
                break;
            case Move:
                stage.touchMove(s.at);
                break;
            case Up:
                stage.touchUp(s.at);
                break;
            case Cancel:
                // The cancel goes straight to the dispatcher. Touch 0 is the one touchDown began,
                // so the button that claimed it gets the cancel.
                stage.director()->getEventDispatcher()->touchCancelled(0, s.at);
                break;
            }
            // The highlight follows the finger out and back in. The case that started outside is
            // skipped, since a button that never claimed the touch stays unlit even with the
            // finger over it.
            if (s.op == Move && !c.events.empty()) {
                EXPECT_EQ(button->isHighlighted(), s.at == in) << c.name;
            }
        }
        EXPECT_EQ(rec.events, c.events) << c.name;
        EXPECT_EQ(rec.clicks, c.clicks) << c.name;
        // However the touch ends, no highlight may be left behind.
        EXPECT_FALSE(button->isHighlighted()) << c.name;
    }
}

TEST(Widget, WhoGetsTheTouch) {
    // A front button over a back button; the front one is changed, then the spot is tapped.
    struct Case {
        const char* name;
        // Receives the front button and its parent, so a case can also change an ancestor.
        std::function<void(ui::Button* front, Node* holder)> change;
        int frontClicks;
        int backClicks;
    };
    // Disabled, hidden and untouchable buttons let the tap fall through to the one behind. Without
    // swallowing, both click. Brightness changes only the look and has no effect on touches.
    const Case cases[] = {
        {"front claims and swallows", [](ui::Button*, Node*) {}, 1, 0},
        {"front disabled", [](ui::Button* f, Node*) { f->setEnabled(false); }, 0, 1},
        {"front hidden", [](ui::Button* f, Node*) { f->setVisible(false); }, 0, 1},
        {"front's parent hidden", [](ui::Button*, Node* h) { h->setVisible(false); }, 0, 1},
        {"front not touch enabled", [](ui::Button* f, Node*) { f->setTouchEnabled(false); }, 0, 1},
        {"front does not swallow", [](ui::Button* f, Node*) { f->setSwallowTouches(false); }, 1, 1},
        {"front dimmed still works", [](ui::Button* f, Node*) { f->setBright(false); }, 1, 0},
    };
    for (const Case& c : cases) {
        UiStage stage;
        ui::Button* back = stage.button({200, 200});
        Node* holder = Node::create();
        // Order 1 puts the holder above the back button, so the front button is offered the touch
        // first.
        stage.scene->addChild(holder, 1);
        ui::Button* front = stage.button({200, 200}, holder);
        Recorder backRec, frontRec;
        backRec.attach(back);
        frontRec.attach(front);
        c.change(front, holder);
        // Off the centre but inside both buttons, which cover the same 100 x 40 area.
        stage.tapAt({210, 205});
        EXPECT_EQ(frontRec.clicks, c.frontClicks) << c.name;
        EXPECT_EQ(backRec.clicks, c.backClicks) << c.name;
        // A front button that is passed over must not hear even the beginning of the touch.
        if (c.frontClicks == 0) {
            EXPECT_TRUE(frontRec.events.empty()) << c.name;
        }
    }
}

TEST(Widget, HitTestIsOnTheContentBoxInWorldSpace) {
    UiStage stage;
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    // Scale and offset make world and local coordinates differ: the image's (50, 50) becomes (100
    // + 2 * 50, 50 + 2 * 50).
    parent->setScale(2.f);
    stage.scene->addChild(parent);
    ui::ImageView* image = ui::ImageView::create(picture("ui/long.png", 100, 20));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getContentSize(), Size(100, 20)) << "the picture's real size";
    image->setPosition(50, 50); // world centre (200, 150)
    // After the turn the image covers x 180 to 220 and y 50 to 250. Unturned it would cover x 100
    // to 300 and y 130 to 170.
    image->setRotation(90.f);   // the long side now runs up and down, 200 x 40 on screen
    image->setTouchEnabled(true);
    parent->addChild(image);
    // Inside only because of the rotation, as y 240 lies far above the unturned box.
    EXPECT_TRUE(image->hitTest({200, 240}));
    EXPECT_TRUE(image->hitTest({215, 60}));
    // The reverse case: this point is inside the unturned box, so a test that ignored the rotation
    // would accept it.
    EXPECT_FALSE(image->hitTest({260, 150}));
    // Just past the upper end at y 250, which also confirms that the length is scaled.
    EXPECT_FALSE(image->hitTest({200, 260}));
    Recorder rec;
    rec.attach(image);
    stage.tapAt({200, 240});
    // The second tap misses, so the count of one shows that real touches obey the same test as the
    // direct calls.
    stage.tapAt({260, 150});
    EXPECT_EQ(rec.clicks, 1);
    EXPECT_FALSE(ui::ImageView::create()->isTouchEnabled()) << "images start untouchable";
}

TEST(Widget, ButtonShowsThePictureOfItsState) {
    UiStage stage;
    ui::Button* button = stage.button({200, 200});
    EXPECT_EQ(button->getContentSize(), Size(100, 40)) << "the normal picture's size";
    stage.frame();
    // Reads the button's quad afresh on each call. It uses EXPECT because a failing ASSERT returns
    // without a value, which a function that returns a quad cannot do.
    auto shown = [&] {
        std::vector<DrawQuad> quads = stage.quadsOf(button);
        EXPECT_EQ(quads.size(), 1u);
        return quads.empty() ? DrawQuad() : quads[0];
    };
    EXPECT_EQ(shown().texture->getName(), "ui/normal.png");
    stage.touchDown({200, 200});
    // Taken while the finger is still down, since lifting it brings the normal picture back.
    DrawQuad held = shown();
    EXPECT_EQ(held.texture->getName(), "ui/pressed.png");
    // Every picture fills the content box.
    EXPECT_TRUE(held.corners[0].equals({150, 180}));
    // Corner 0 is the bottom-left and corner 3 the top-right: (200, 200) plus and minus (50, 20).
    // The pressed picture is only 90 x 30, so it has been stretched to the button's 100 x 40.
    EXPECT_TRUE(held.corners[3].equals({250, 220}));
    stage.touchUp({200, 200});
    EXPECT_EQ(shown().texture->getName(), "ui/normal.png");
    // Dimming alone selects the disabled picture, although the button still takes touches.
    button->setBright(false);
    stage.frame();
    EXPECT_EQ(shown().texture->getName(), "ui/disabled.png");
    // Brightness is restored first, so the disabled picture seen next can come only from
    // setEnabled.
    button->setBright(true);
    button->setEnabled(false);
    stage.frame();
    EXPECT_EQ(shown().texture->getName(), "ui/disabled.png");

    // Without a disabled picture the normal one is dimmed.
    ui::Button* plain = ui::Button::create(picture("ui/normal.png", 100, 40));
    plain->setPosition(400, 200);
    stage.scene->addChild(plain);
    plain->setEnabled(false);
    stage.frame();
    std::vector<DrawQuad> quads = stage.quadsOf(plain);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture->getName(), "ui/normal.png");
    // Only the colour is darkened. Alpha stays at 255, so the button does not become see-through.
    EXPECT_LT(quads[0].color.r, 255);
    EXPECT_EQ(quads[0].color.a, 255);
}

TEST(Widget, CallbacksMayRemoveTheWidget) {
    UiStage stage;
    ui::Button* button = stage.button({200, 200});
    int clicks = 0;
    button->addTouchEventListener([&](Ref*, Widget::TouchEventType type) {
        // The removal happens while the touch is being delivered and before the click is reported.
        // The click must still arrive, so the widget has to stay alive until delivery is over.
        if (type == Widget::TouchEventType::ENDED) button->removeFromParent();
    });
    button->addClickEventListener([&](Ref*) { ++clicks; });
    stage.tapAt({200, 200});
    EXPECT_EQ(clicks, 1);
    // The spot is empty now, so a second tap must not reach the removed button.
    stage.tapAt({200, 200});
    EXPECT_EQ(clicks, 1);
}

TEST(LoadingBar, DrawsTheFilledPartCropped) {
    struct Case {
        float percent;
        ui::LoadingBar::Direction direction;
        float left, right; // expected screen x range of the quad (the bar spans 100..300)
    };
    using D = ui::LoadingBar::Direction;
    // At 37% the filled part is 74 of 200 wide: 100 to 174 from the left, or 226 to 300 from the
    // right. 150% is cut to a full bar. The edges given for 0% are never read.
    const Case cases[] = {
        {0, D::LEFT, 0, 0},       {37, D::LEFT, 100, 174},   {100, D::LEFT, 100, 300},
        {37, D::RIGHT, 226, 300}, {100, D::RIGHT, 100, 300}, {150, D::LEFT, 100, 300},
    };
    for (const Case& c : cases) {
        UiStage stage;
        ui::LoadingBar* bar = ui::LoadingBar::create(picture("ui/bar.png", 200, 20), c.percent);
        bar->setDirection(c.direction);
        // Anchored at its bottom-left, the bar spans x 100 to 300 and y 100 to 120.
        bar->setAnchorPoint({0, 0});
        bar->setPosition(100, 100);
        stage.scene->addChild(bar);
        stage.frame();
        std::vector<DrawQuad> quads = stage.quadsOf(bar);
        // An empty bar draws no quad at all, so there are no corners to check.
        if (c.percent == 0) {
            EXPECT_TRUE(quads.empty());
            continue;
        }
        ASSERT_EQ(quads.size(), 1u) << c.percent;
        const DrawQuad& q = quads[0];
        EXPECT_NEAR(q.corners[0].x, c.left, 1e-3) << c.percent;
        EXPECT_NEAR(q.corners[3].x, c.right, 1e-3) << c.percent;
        EXPECT_NEAR(q.corners[0].y, 100, 1e-3);
        EXPECT_NEAR(q.corners[3].y, 120, 1e-3);
        // The same part of the picture, not the whole picture squeezed.
        EXPECT_NEAR(q.uv[0].x, (c.left - 100) / 200, 1e-4) << c.percent;
        // For 37% from the left, u runs from 0 to 74 / 200 = .37. From the right it runs from .63
        // to 1.
        EXPECT_NEAR(q.uv[3].x, (c.right - 100) / 200, 1e-4) << c.percent;
        // v grows downwards in the picture, so the bottom corner has 1 and the top corner 0.
        EXPECT_NEAR(q.uv[0].y, 1, 1e-4);
        EXPECT_NEAR(q.uv[3].y, 0, 1e-4);
    }
}

TEST(LoadingBar, CropsATurnedSheetFrame) {
    UiStage stage;
    // A 40 x 20 picture stored turned clockwise in the sheet: a 20 wide, 40 high box at (0, 0)
    // of a 64 x 64 texture, the picture's left edge along the box's top.
    Texture2D* sheet = TextureCache::getInstance().getTextureForKey(picture("ui/sheet.png", 64, 64));
    // The size is given unturned, 40 x 20, together with the flag. Adding the frame to the cache
    // under a name is what lets the bar find it as a PLIST picture.
    SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::create(sheet, {0, 0, 40, 20}, true),
                                                   "ui_turned.png");
    ui::LoadingBar* bar = ui::LoadingBar::create("ui_turned.png", ui::Widget::TextureResType::PLIST, 50);
    EXPECT_EQ(bar->getContentSize(), Size(40, 20));
    stage.scene->addChild(bar);
    stage.frame();
    std::vector<DrawQuad> quads = stage.quadsOf(bar);
    ASSERT_EQ(quads.size(), 1u);
    // Half of the unturned width of 40, so the turn in the sheet does not show on screen.
    EXPECT_NEAR(quads[0].corners[3].x - quads[0].corners[0].x, 20, 1e-3);
    for (const Vec2& uv : quads[0].uv) {
        // The stored box is 20 wide, so u may reach 20 / 64 = .3125. The v limit is the same
        // number for another reason: it is half of the 40 rows.
        EXPECT_LE(uv.x, 20.f / 64 + 1e-4f);
        EXPECT_LE(uv.y, 20.f / 64 + 1e-4f) << "the picture's left half is the top half of the stored box";
    }
    EXPECT_NEAR(quads[0].uv[0].y, 0, 1e-4) << "bottom-left corner: the box's top-left";
    EXPECT_NEAR(quads[0].uv[0].x, 0, 1e-4);
}

TEST(SeekByName, FindsDeepChildrenDepthFirst) {
    Stage stage;
    Node* root = Node::create();
    root->setName("root");
    Node* a = Node::create();
    Node* b = Node::create();
    root->addChild(a);
    root->addChild(b);
    Node* level = a;
    // Each new node becomes the parent of the next, and level ends at the deepest one.
    for (int i = 0; i < 4; ++i) {
        Node* next = Node::create();
        level->addChild(next);
        level = next;
    }
    level->setName("target"); // plain node, five levels down the first branch
    ui::Button* widget = ui::Button::create();
    widget->setName("target");
    // This second target lies only two levels down, so a search by level would find it before the
    // deep one.
    b->addChild(widget);

    // The search includes the node it starts from.
    EXPECT_EQ(ui::seekByName(root, "root"), root);
    EXPECT_EQ(ui::seekByName(root, "target"), level) << "the first branch is searched first";
    // The first match by name decides. If its type is wrong the result is null, and the button
    // under the second branch is not tried.
    EXPECT_EQ(ui::seekByName<ui::Button>(root, "target"), nullptr) << "typed: that node is no button";
    // This lookup treats a plain node of that name as no match and goes on to the second branch.
    EXPECT_EQ(ui::Helper::seekWidgetByName(root, "target"), widget) << "non-widgets are passed over";
    EXPECT_EQ(ui::seekByName(root, "nothing"), nullptr);
    // A null root is allowed and finds nothing.
    EXPECT_EQ(ui::seekByName(nullptr, "root"), nullptr);
}
