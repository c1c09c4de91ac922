// The page view on a headless stage, laid out like a level chooser: swipes turn one page (also
// when they start on a button), short ones spring back, taps reach the button under the finger,
// scrollToPage animates, and what lies outside the view is neither drawn nor touchable.
#include "engine/ui/PageView.h"

#include "engine/assets/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;
using eng::testing::Stage;
using ui::Widget;

namespace {

// The view covers screen x 145 to 675 and y 128 to 360. A test point outside that range would miss
// the pages altogether.
constexpr Vec2 kViewOrigin{145, 128};
constexpr Size kViewSize{530, 232};
// Screen points of the first and the fourth button of the page in view.
constexpr Vec2 kFirstButton{145 + 56, 128 + 174};
// 371 is the fourth button's x inside its page, (4 - 1) * 105 + 56, and 174 is the row's height in
// page(). If that layout changes, both points must follow or the taps land beside the buttons.
constexpr Vec2 kFourthButton{145 + 371, 128 + 174};

// Three pages of four buttons on a running scene, with counters for what the view and the buttons
// report. The listeners capture this, so the object has to stay where it was built while touches
// are delivered.
struct PagerStage : Stage {
    Scene* scene = Scene::create();
    ui::PageView* pages = ui::PageView::create();
    std::vector<int> clicks;         // button tags, in click order
    std::vector<std::string> events; // touch events of the buttons
    int turns = 0;

    PagerStage() {
        TextureCache& cache = TextureCache::getInstance();
        // Several stages are built in one run, so the picture is added only when the key is still
        // free. The buttons ask for it by the same name.
        if (!cache.getTextureForKey("pager/level.png"))
            cache.addTexture("pager/level.png", Texture2D::create(80, 80, {}, "pager/level.png"));
        pages->setContentSize(kViewSize);
        pages->setPosition(kViewOrigin);
        for (int p = 0; p < 3; ++p)
            pages->addPage(page(p));
        // The event type is not looked at, so turns counts whatever the view reports. A test that
        // expects 0 therefore rules out any event.
        pages->addEventListener([this](Ref*, ui::PageView::EventType) { ++turns; });
        scene->addChild(pages);
        run(scene);
    }

    // Builds a page whose tags are p * 10 + i, so a recorded click names both page and button: 21
    // is the first button of page 2. Page numbers must differ for tags to stay unique, which is
    // why the insertion test uses 7.
    ui::Panel* page(int p) {
        ui::Panel* panel = ui::Panel::create();
        panel->setContentSize(kViewSize);
        for (int i = 1; i <= 4; ++i) {
            ui::Button* button = ui::Button::create("pager/level.png");
            // The centres come out at x 56, 161, 266 and 371. With 80-wide pictures that leaves a
            // gap of 25 between neighbours.
            button->setPosition(static_cast<float>((i - 1) * 105 + 56), 174);
            button->setTag(p * 10 + i);
            button->addClickEventListener(
                [this](Ref* sender) { clicks.push_back(static_cast<Node*>(sender)->getTag()); });
            // Moves are left out because their number depends on how finely a swipe is split. The
            // enum value indexes the names, so the array must keep the order of the enumerators.
            button->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
                const char* names[] = {"began", "moved", "ended", "canceled"};
                if (type != Widget::TouchEventType::MOVED) events.push_back(names[static_cast<int>(type)]);
            });
            panel->addChild(button);
        }
        return panel;
    }

    // Looks up the page by its present index but the tag by the number it was built with. The two
    // agree only until pages are inserted or removed, and a missing tag would give null.
    ui::Button* button(int p, int i) const {
        return static_cast<ui::Button*>(pages->getPage(p)->getChildByTag(p * 10 + i));
    }
};

using Words = std::vector<std::string>;

} // namespace

TEST(PageView, TapReachesTheButtonUnderIt) {
    PagerStage stage;
    stage.tapAt(kFirstButton);
    // A finger that wobbles a little is still a tap.
    stage.touchDown(kFourthButton);
    // The shift of (3, -2) keeps the finger on the 80-wide button and is too small to start a
    // drag, so the click must still come.
    stage.touchMove(kFourthButton + Vec2(3, -2));
    stage.touchUp(kFourthButton + Vec2(3, -2));
    // Gives a turn or a spring back, had one started by mistake, time to show in the index, offset
    // and turn count.
    stage.step(0.5f);
    EXPECT_EQ(stage.clicks, (std::vector<int>{1, 4}));
    EXPECT_EQ(stage.pages->getCurrentPageIndex(), 0);
    EXPECT_EQ(stage.pages->getScrollOffset(), 0.f);
    EXPECT_EQ(stage.turns, 0);
}

TEST(PageView, SwipeTurnsOnePage) {
    struct Case {
        const char* name;
        Vec2 from, to;
        // The page expected afterwards. As each case starts on page 0 and turns at most one page,
        // it is also the expected number of turn events.
        int page;
        bool onButton;
    };
    // Of the view's width of 530, a drag of 200 is enough to turn and one of 60 is not. A drag of
    // 520, nearly a full width, must not carry on to page 2.
    const Case cases[] = {
        {"left on the bare page", {420, 200}, {220, 200}, 1, false},
        {"left, starting on a button", kFourthButton, kFourthButton - Vec2(200, 0), 1, true},
        {"a long swipe still turns one", kFourthButton, kFourthButton - Vec2(520, 0), 1, true},
        {"too short: springs back", kFourthButton, kFourthButton - Vec2(60, 0), 0, true},
        {"right on the first page: nothing before it", kFirstButton, kFirstButton + Vec2(300, 0), 0, true},
    };
    for (const Case& c : cases) {
        // A new stage for each case puts the view back on page 0 and empties the records.
        PagerStage stage;
        stage.swipe(c.from, c.to);
        stage.step(0.5f);
        EXPECT_EQ(stage.pages->getCurrentPageIndex(), c.page) << c.name;
        EXPECT_FALSE(stage.pages->isScrolling()) << c.name;
        // The offset runs negative as pages move left: page 1 rests at -530, page 0 at 0.
        EXPECT_FLOAT_EQ(stage.pages->getScrollOffset(), -kViewSize.width * static_cast<float>(c.page))
            << c.name;
        EXPECT_EQ(stage.turns, c.page) << c.name;
        EXPECT_TRUE(stage.clicks.empty()) << c.name << ": a swipe is no click";
        // The button gets the touch first and loses it once the view takes over the drag. It hears
        // a cancel instead of an end, and that is what keeps a click from firing.
        Words expected = c.onButton ? Words{"began", "canceled"} : Words{};
        EXPECT_EQ(stage.events, expected) << c.name;
    }
    // Turning back from the second page.
    PagerStage stage;
    // Jumping here reports no event, so the single turn counted below belongs to the swipe.
    stage.pages->setCurrentPageIndex(1);
    stage.swipe(kFirstButton, kFirstButton + Vec2(200, 0));
    stage.step(0.5f);
    EXPECT_EQ(stage.pages->getCurrentPageIndex(), 0);
    EXPECT_EQ(stage.turns, 1);
}

TEST(PageView, ScrollToPageAnimatesAndMovesTouchesAlong) {
    PagerStage stage;
    stage.pages->scrollToPage(2);
    EXPECT_EQ(stage.pages->getCurrentPageIndex(), 2) << "the index changes at once";
    EXPECT_TRUE(stage.pages->isScrolling());
    // Long enough to be under way and too short to finish, so the offset must lie strictly between
    // 0 and -1060.
    stage.step(0.1f);
    float midway = stage.pages->getScrollOffset();
    EXPECT_LT(midway, 0.f);
    EXPECT_GT(midway, -2 * kViewSize.width);
    // The index has already changed, but the event waits until the animation ends. A listener that
    // needs the page at rest can rely on that.
    EXPECT_EQ(stage.turns, 0);
    // Mid-turn, whatever of a page lies outside the view is cut off.
    for (const DrawQuad& q : stage.drawList().quads()) {
        for (const Vec2& corner : q.corners) {
            // Neighbouring pages must be cut at x 145 and 675. The 0.001 allows for rounding in
            // the cropped corners.
            EXPECT_GE(corner.x, kViewOrigin.x - 1e-3f);
            EXPECT_LE(corner.x, kViewOrigin.x + kViewSize.width + 1e-3f);
        }
    }
    stage.step(Stage::kFrame * 20);
    EXPECT_FALSE(stage.pages->isScrolling());
    EXPECT_FLOAT_EQ(stage.pages->getScrollOffset(), -2 * kViewSize.width);
    EXPECT_EQ(stage.turns, 1);
    // Page 0 now lies two view widths to the left, so its buttons are dropped entirely instead of
    // being drawn with no width.
    EXPECT_TRUE(stage.quadsOf(stage.button(0, 1)).empty()) << "off the view: not drawn";
    EXPECT_EQ(stage.quadsOf(stage.button(2, 1)).size(), 1u);

    stage.tapAt(kFirstButton);
    // The same screen point that gave 1 on the first page now gives 2 * 10 + 1, so touches follow
    // the moved pages.
    EXPECT_EQ(stage.clicks, (std::vector<int>{21}));
    // A button moved out of the view cannot be hit there either.
    EXPECT_FALSE(
        stage.button(1, 1)->isClippingParentContainsPoint(stage.button(1, 1)->convertToWorldSpace({40, 40})));

    stage.pages->scrollToPage(9);
    EXPECT_EQ(stage.pages->getCurrentPageIndex(), 2) << "clamped to the pages there are";
    stage.pages->setCurrentPageIndex(0);
    // Checked before any time passes: setting the index places the pages at once, with no
    // animation.
    EXPECT_EQ(stage.pages->getScrollOffset(), 0.f);
    stage.step(0.5f);
    EXPECT_EQ(stage.turns, 1) << "a jump is no turn";
}

TEST(PageView, PagesCanBeInsertedAndRemoved) {
    PagerStage stage;
    stage.pages->setCurrentPageIndex(1);
    ui::Panel* shown = stage.pages->getPage(1);
    // The new page goes in front, so the shown page moves from index 1 to 2 and the current index
    // has to move with it.
    stage.pages->insertPage(stage.page(7), 0);
    ASSERT_EQ(stage.pages->getPages().size(), 4u);
    EXPECT_EQ(stage.pages->getPage(stage.pages->getCurrentPageIndex()), shown)
        << "the same page stays in view";
    // It is third in the row now and still has x 0, so a page's position is measured from the view
    // and not from the first page.
    EXPECT_EQ(shown->getPosition().x, 0.f);
    EXPECT_EQ(stage.pages->getItems().front()->getContentSize(), kViewSize);

    // Removing a page ahead of the shown one takes the current index back from 2 to 1.
    stage.pages->removePageAtIndex(0);
    // An index past the end is ignored: the count stays at 3.
    stage.pages->removePageAtIndex(17);
    EXPECT_EQ(stage.pages->getPages().size(), 3u);
    EXPECT_EQ(stage.pages->getPage(stage.pages->getCurrentPageIndex()), shown);
    // With the shown page gone, index 1 is still valid and now means the page that followed it.
    stage.pages->removePage(shown);
    EXPECT_EQ(stage.pages->getCurrentPageIndex(), 1);
    EXPECT_EQ(stage.pages->getPages().size(), 2u);
    stage.pages->removeAllPages();
    EXPECT_TRUE(stage.pages->getPages().empty());
    EXPECT_EQ(stage.pages->getCurrentPageIndex(), 0);
    // With no pages left, neither a scroll request nor a swipe may move the index away from 0.
    stage.pages->scrollToPage(1); // nothing to scroll to
    stage.swipe({420, 200}, {220, 200});
    stage.step(0.5f);
    EXPECT_EQ(stage.pages->getCurrentPageIndex(), 0);
}
