// Bar progress: the cropped quad's corners and texture coordinates for percentages, midpoints and
// change rates, on plain, trimmed and rotated frames; and the progress actions.
#include "engine/scene/ProgressTimer.h"

#include "engine/assets/SpriteFrame.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Stage.h"

#include <gtest/gtest.h>

using namespace eng;
using eng::testing::Stage;

namespace {

// Four points in the order of a draw quad's corners. The same type holds positions and texture
// coordinates, so one check serves both.
struct Corners {
    Vec2 bl, br, tl, tr;
};

// Compares point by point and prints both values on a mismatch. Taking a reference to an array of
// four makes the compiler refuse any other length.
void expectCorners(const Vec2 (&actual)[4], const Corners& expected, const char* what) {
    // This order and the names below must match the quad's own corner order, otherwise a correct
    // quad would fail under the wrong label.
    const Vec2 wanted[4] = {expected.bl, expected.br, expected.tl, expected.tr};
    const char* names[4] = {"bl", "br", "tl", "tr"};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(actual[i].equals(wanted[i], 1e-4f))
            << what << " " << names[i] << ": (" << actual[i].x << ", " << actual[i].y << ") wanted ("
            << wanted[i].x << ", " << wanted[i].y << ")";
}

} // namespace

TEST(ProgressTimer, BarCropsTheFrameAndItsTextureCoordinates) {
    // A 100 x 50 sheet. Plain: 40 x 20 at (10, 5). Trimmed: the same pixels inside a 60 x 30 picture,
    // shifted 5 right. Rotated: a 40 x 20 picture stored turned, in the 20 x 40 box at (10, 5).
    enum Frame { Plain, Trimmed, Rotated };
    struct Case {
        const char* what;
        Frame frame;
        float percent;
        Vec2 midpoint;
        Vec2 rate;
        Corners corners; // content space of the timer (placed with its bottom-left at the origin)
        Corners uv;
    };
    // Texture coordinates are sheet pixels divided by 100 and 50, with v growing downwards. The
    // plain frame spans u .1 to .5 and v .1 to .5. At 50% from the left the right edge is pixel 10
    // + 20, so u is .3. At 25% upwards the top edge is row 25 - 5, so v is .4.
    const Case cases[] = {
        {"50% from the left",
         Plain,
         50,
         {0, 0.5f},
         {1, 0},
         {{0, 0}, {20, 0}, {0, 20}, {20, 20}},
         {{.1f, .5f}, {.3f, .5f}, {.1f, .1f}, {.3f, .1f}}},
        {"100% is the whole frame",
         Plain,
         100,
         {0, 0.5f},
         {1, 0},
         {{0, 0}, {40, 0}, {0, 20}, {40, 20}},
         {{.1f, .5f}, {.5f, .5f}, {.1f, .1f}, {.5f, .1f}}},
        {"50% from the right",
         Plain,
         50,
         {1, 0.5f},
         {1, 0},
         {{20, 0}, {40, 0}, {20, 20}, {40, 20}},
         {{.3f, .5f}, {.5f, .5f}, {.3f, .1f}, {.5f, .1f}}},
        {"50% outwards from the middle, both axes",
         Plain,
         50,
         {0.5f, 0.5f},
         {1, 1},
         {{10, 5}, {30, 5}, {10, 15}, {30, 15}},
         {{.2f, .4f}, {.4f, .4f}, {.2f, .2f}, {.4f, .2f}}},
        {"25% upwards",
         Plain,
         25,
         {0.5f, 0},
         {0, 1},
         {{0, 0}, {40, 0}, {0, 5}, {40, 5}},
         {{.1f, .5f}, {.5f, .5f}, {.1f, .4f}, {.5f, .4f}}},
        {"50% of a trimmed frame meets the trim",
         Trimmed,
         50,
         {0, 0.5f},
         {1, 0},
         {{15, 5}, {30, 5}, {15, 25}, {30, 25}},
         {{.1f, .5f}, {.25f, .5f}, {.1f, .1f}, {.25f, .1f}}},
        {"50% of a rotated frame",
         Rotated,
         50,
         {0, 0.5f},
         {1, 0},
         {{0, 0}, {20, 0}, {0, 20}, {20, 20}},
         {{.1f, .1f}, {.1f, .5f}, {.3f, .1f}, {.3f, .5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage;
        Texture2D* sheet = Texture2D::create(100, 50, {}, "sheet");
        // The rectangle gives the picture's unturned size even for the rotated frame. There the
        // picture's x runs down the sheet, so half its length ends at row 5 + 20, v .5. The
        // trimmed picture starts at (60 - 40) / 2 + 5 = 15. Half of 60 cuts it at x 30, which is
        // 15 pixels in, so u is .25.
        SpriteFrame* frame =
            c.frame == Plain     ? SpriteFrame::create(sheet, {10, 5, 40, 20}, false, {}, {40, 20})
            : c.frame == Trimmed ? SpriteFrame::create(sheet, {10, 5, 40, 20}, false, {5, 0}, {60, 30})
                                 : SpriteFrame::create(sheet, {10, 5, 40, 20}, true, {}, {40, 20});
        ProgressTimer* bar = ProgressTimer::create(Sprite::createWithSpriteFrame(frame));
        bar->setType(ProgressTimer::Type::Bar);
        // The midpoint is the spot the bar grows from: x 0 is the left edge, 1 the right, and 0.5
        // grows to both sides.
        bar->setMidpoint(c.midpoint);
        // An axis with rate 0 keeps its full extent whatever the percentage is. With rate 1 on
        // both axes, 50% of 40 x 20 leaves 20 x 10.
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        // With the anchor and the position both at the origin, screen coordinates equal content
        // coordinates, and the expected corners can be compared directly.
        bar->setAnchorPoint({0, 0});
        Scene* scene = Scene::create();
        scene->addChild(bar);
        stage.run(scene);

        std::vector<DrawQuad> quads = stage.quadsOf(bar);
        ASSERT_EQ(quads.size(), 1u);
        // The bar draws from the sheet itself, so the texture coordinates refer to the whole sheet
        // and not to the frame.
        EXPECT_EQ(quads[0].texture, sheet);
        expectCorners(quads[0].corners, c.corners, "corner");
        expectCorners(quads[0].uv, c.uv, "uv");

        // The same bar is emptied after it has been drawn, which shows that an earlier quad does
        // not linger.
        bar->setPercentage(0);
        stage.frame();
        EXPECT_TRUE(stage.quadsOf(bar).empty()) << "0% draws nothing";
    }
}

TEST(ProgressTimer, PercentageIsClampedAndAnimatedByActions) {
    Stage stage;
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(Texture2D::create(10, 10, {}, "t")));
    // Without a sprite there is nothing to crop, so creation yields null and not an empty timer.
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
    EXPECT_EQ(bar->getContentSize(), Size(10, 10));
    bar->setPercentage(140);
    EXPECT_EQ(bar->getPercentage(), 100.f);
    // This also leaves the bar at 0, the value the first action starts from.
    bar->setPercentage(-3);
    EXPECT_EQ(bar->getPercentage(), 0.f);

    Scene* scene = Scene::create();
    scene->addChild(bar);
    stage.run(scene);
    // ProgressTo starts from the present percentage, here 0, so half of its one second gives 40.
    bar->runAction(ProgressTo::create(1.f, 80.f));
    stage.step(0.5f);
    EXPECT_NEAR(bar->getPercentage(), 40.f, 0.01f);
    // The steps add up to 1.1 s, past the end of the action. The exact 80 shows that it lands on
    // its target without overshooting.
    stage.step(0.6f);
    EXPECT_EQ(bar->getPercentage(), 80.f);
    // This action brings its own start and ignores the 80 left before: a quarter of the way from
    // 100 to 0 is 75.
    bar->runAction(ProgressFromTo::create(2.f, 100.f, 0.f));
    stage.step(0.5f);
    EXPECT_NEAR(bar->getPercentage(), 75.f, 0.01f);
    stage.step(2.f);
    EXPECT_EQ(bar->getPercentage(), 0.f);
}
