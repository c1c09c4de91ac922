// The layout-driven factory: the two ranges of relative coordinates, placement order and its
// defaults, plain values, sprites from files, frames and rectangles, cached frame animations,
// sounds, and reading the shipped layout once.
#include "config/AgentCreater.h"

#include "engine/action/Animation.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Stage.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using namespace eng;
using eng::testing::Stage;

namespace {

// Gives each test an empty layout over the fixture assets. The layout and the caches are global,
// so they are cleared by hand, not by the Stage. As a member, the Stage exists before the
// constructor body runs and is destroyed only after the destructor body, so both resets happen
// while the engine is up.
struct AgentCreaterTest : ::testing::Test {
    Stage stage{Stage::Options{.assetRoot = SNACKBAR_FIXTURE_DIR "/agent"}};

    AgentCreaterTest() { AgentCreater::resetForTests(); }
    ~AgentCreaterTest() override {
        AgentCreater::resetForTests();
        // Animations, frames and textures are cached by name in singletons. Left in place, a later
        // test could be handed this test's "walk" or button.png instead of loading its own.
        AnimationCache::getInstance().removeAll();
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
    }
    // Feeds "key = value" lines straight into the shared layout, bypassing initialize() and its
    // file. Entries add up within a test until the fixture resets them.
    static void layout(std::initializer_list<const char*> lines) {
        for (const char* line : lines)
            AgentCreater::mLayout.add_line(line);
    }
};

} // namespace

// setNodeBase and getPoint read the same two keys but disagree at exactly -1. With the 800 x 480
// window, "-1" places a node at (-1, -1), while getPoint gives (-800, -480).
TEST_F(AgentCreaterTest, RelativeCoordinatesHaveTwoRanges) {
    struct Case {
        const char* value;
        float placedX, placedY; // setNodeBase: relative when -1 < v <= 1
        float pointX, pointY;   // getPoint: relative when -1 <= v <= 1
    };
    // The values sit on and just around the limits. 0.5 gives 400 and 240, 1 still counts as the
    // full window, and 1.5 is taken as plain units. 0 comes out the same either way.
    const Case cases[] = {
        {"0.5", 400.f, 240.f, 400.f, 240.f}, {"1", 800.f, 480.f, 800.f, 480.f},
        {"1.5", 1.5f, 1.5f, 1.5f, 1.5f},     {"-1", -1.f, -1.f, -800.f, -480.f},
        {"0", 0.f, 0.f, 0.f, 0.f},           {"-0.25", -200.f, -120.f, -200.f, -120.f},
        {"2", 2.f, 2.f, 2.f, 2.f},           {"-1.5", -1.5f, -1.5f, -1.5f, -1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // set() replaces the value left by the previous case, so one pair of keys serves them all.
        AgentCreater::mLayout.set("obj.x", c.value);
        AgentCreater::mLayout.set("obj.y", c.value);
        Node* node = Node::create();
        AgentCreater::setNodeBase("obj", node);
        EXPECT_FLOAT_EQ(node->getPositionX(), c.placedX);
        EXPECT_FLOAT_EQ(node->getPositionY(), c.placedY);
        Vec2 point = AgentCreater::getPoint("obj");
        EXPECT_FLOAT_EQ(point.x, c.pointX);
        EXPECT_FLOAT_EQ(point.y, c.pointY);
    }
    // A reference size of its own (a panel) instead of the window.
    Node* node = Node::create();
    AgentCreater::mLayout.set("obj.x", "0.5");
    AgentCreater::mLayout.set("obj.y", "0.5");
    // The fraction is now taken of the given size: 0.5 of 200 is 100 and 0.5 of 100 is 50.
    AgentCreater::setNodeBase("obj", node, Size(200.f, 100.f));
    EXPECT_EQ(node->getPosition(), Vec2(100.f, 50.f));
}

TEST_F(AgentCreaterTest, PlacementDefaultsVisibilityAndScale) {
    // Two entries are there to surprise. "invisible = 0" still hides the node, because the key's
    // presence counts and not its value. "scale = 1.0" is treated like no scale at all, so the
    // node keeps the one it had.
    layout({"plain.x = 10", "hidden.invisible = 0", "one.scale = 1.0", "small.scale = 0.8",
            "small.anchor.x = 0", "small.anchor.y = 1"});
    struct Case {
        const char* key;
        bool visible;
        float scale; // the node starts at 0.3
        Vec2 anchor;
    };
    const Case cases[] = {
        {"plain", true, 0.3f, {0.5f, 0.5f}},  {"hidden", false, 0.3f, {0.5f, 0.5f}},
        {"one", true, 0.3f, {0.5f, 0.5f}},    {"small", true, 0.8f, {0.f, 1.f}},
        {"absent", true, 0.3f, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Node* node = Node::create();
        // An unusual starting scale tells "left alone" (0.3) apart from "reset to 1".
        node->setScale(0.3f);
        node->setPosition(77.f, 66.f);
        AgentCreater::setNodeBase(c.key, node);
        EXPECT_EQ(node->isVisible(), c.visible);
        EXPECT_FLOAT_EQ(node->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(node->getScaleY(), c.scale);
        // The anchor is set in every case, falling back to the centre when the layout has no
        // anchor keys, even for a key that is entirely absent.
        EXPECT_EQ(node->getAnchorPoint(), c.anchor);
    }
    Node* node = Node::create();
    node->setPosition(77.f, 66.f);
    AgentCreater::setNodeBase("plain", node);
    // Position is not treated like scale: "plain" has only an x, and the old y of 66 is replaced
    // by 0.
    EXPECT_EQ(node->getPosition(), Vec2(10.f, 0.f)) << "a missing coordinate is 0, not kept";
    // A null node must be accepted quietly; the check is simply that the call returns.
    AgentCreater::setNodeBase("plain", nullptr);
}

TEST_F(AgentCreaterTest, PlainValues) {
    layout({"flag.on = 1", "flag.word = true", "speed = 2.5",      "speed.ref = speed", "title = Snack Bar  ",
            "box.w = 0.5", "box.h = 30",       "old.x = 5",        "old.y = 6",         "old.w = 7",
            "old.h = 8",   "lbrt.left = 10",   "lbrt.bottom = 20", "lbrt.right = 50",   "lbrt.top = 25",
            "lbrt.x = 99", "tint.r = 300",     "tint.g = -1",      "tint.b = 12.9",     "part.left = 4"});
    // Covers the getters that return a value without touching a node. An absent key gives false,
    // 0, an empty string or an empty rectangle, never an error.
    EXPECT_TRUE(AgentCreater::getBool("flag.on"));
    EXPECT_FALSE(AgentCreater::getBool("flag.word")) << "only numbers count";
    EXPECT_FALSE(AgentCreater::getBool("flag.absent"));
    // The value of "speed.ref" is itself the name of a key, and the lookup follows it to 2.5.
    EXPECT_FLOAT_EQ(AgentCreater::getValue("speed.ref"), 2.5f);
    EXPECT_FLOAT_EQ(AgentCreater::getValue("absent"), 0.f);
    // Trailing blanks belong to the value, so stray spaces in a layout line reach the screen.
    EXPECT_EQ(AgentCreater::getString("title"), "Snack Bar  ");
    EXPECT_EQ(AgentCreater::getString("absent"), "");
    EXPECT_EQ(AgentCreater::getSize("box"), Size(0.5f, 30.f)) << "sizes are never relative";
    // The older form gives position and size directly through x, y, w and h.
    EXPECT_EQ(AgentCreater::getRect("old"), Rect(5.f, 6.f, 7.f, 8.f));
    // The edge form is turned into a size: width 50 - 10 = 40, height 25 - 20 = 5. Once the edges
    // are given, the x of 99 is ignored.
    EXPECT_EQ(AgentCreater::getRect("lbrt"), Rect(10.f, 20.f, 40.f, 5.f));
    // A single edge is enough to select the edge form. The missing ones count as 0, so the width
    // is 0 - 4 = -4 and is not clamped.
    EXPECT_EQ(AgentCreater::getRect("part"), Rect(4.f, 0.f, -4.f, 0.f));
    EXPECT_EQ(AgentCreater::getRect("absent"), Rect());
    Color3B tint = AgentCreater::getColor3B("tint");
    // Colour parts are cut to a whole number and wrapped into one byte rather than clamped: 300 -
    // 256 = 44, -1 becomes 255 and 12.9 becomes 12.
    EXPECT_EQ(tint.r, 44);
    EXPECT_EQ(tint.g, 255);
    EXPECT_EQ(tint.b, 12);
    EXPECT_EQ(AgentCreater::getColor3B("absent").r, 0);
}

TEST_F(AgentCreaterTest, SpritesFromPicturesFramesAndRectangles) {
    layout({"bkg = button.png", "bkg.x = 0.5", "bkg.y = 0.5", "gone = nowhere.png", "icon = btn.png",
            "icon.x = 20", "lost = nothing.png", "crop = button.png", "crop.left = 10", "crop.bottom = 5",
            "crop.right = 30", "crop.top = 25", "flat = button.png", "flat.w = 10"});
    // The sheet has to be loaded first, since getSpriteByPlist("icon") below finds "btn.png" among
    // the cached frames. This test gives "icon" no plist key of its own.
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet.plist"));

    Sprite* bkg = AgentCreater::getSprite("bkg");
    ASSERT_NE(bkg, nullptr);
    EXPECT_EQ(bkg->getContentSize(), Size(60.f, 40.f));
    EXPECT_EQ(bkg->getPosition(), Vec2(400.f, 240.f));
    // Each call makes a new sprite; only the texture behind it is shared.
    Sprite* again = AgentCreater::getSprite("bkg");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getTexture(), bkg->getTexture()) << "the loaded picture is reused";

    stage.log().clear();
    // getSprite treats a key without an entry as "no picture wanted" and stays silent.
    EXPECT_EQ(AgentCreater::getSprite("absent"), nullptr);
    EXPECT_TRUE(stage.log().lines().empty());
    EXPECT_EQ(AgentCreater::getSprite("gone"), nullptr) << "the stand-in is not handed out";

    Sprite* icon = AgentCreater::getSpriteByPlist("icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getContentSize(), Size(40.f, 20.f));
    EXPECT_EQ(icon->getPosition(), Vec2(20.f, 0.f));
    stage.log().clear();
    // Here the key has an entry but its frame is unknown. Unlike getSprite, this function logs
    // both that case and an absent key, and it names the layout key rather than the picture.
    EXPECT_EQ(AgentCreater::getSpriteByPlist("lost"), nullptr);
    EXPECT_EQ(AgentCreater::getSpriteByPlist("absent"), nullptr);
    EXPECT_EQ(stage.log().count("Failed to load sprite : lost"), 1u);
    EXPECT_EQ(stage.log().count("Failed to load sprite : absent"), 1u);

    Sprite* crop = AgentCreater::getSpriteByRect("crop");
    ASSERT_NE(crop, nullptr);
    // The edges become a size again: 30 - 10 = 20 wide and 25 - 5 = 20 high.
    EXPECT_EQ(crop->getTextureRect(), Rect(10.f, 5.f, 20.f, 20.f));
    EXPECT_EQ(AgentCreater::getSpriteByRect("flat"), nullptr) << "no height";
    // This overload takes a file name and a rectangle instead of a layout key. A side of 0 is
    // refused here too.
    EXPECT_EQ(AgentCreater::getSpriteByRect("button.png", Rect(0, 0, 0, 10)), nullptr);
    Sprite* part = AgentCreater::getSpriteByRect("button.png", Rect(0, 0, 6, 4));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(part->getPosition(), Vec2()) << "the plain rectangle form is not placed";
}

TEST_F(AgentCreaterTest, LabelsTakeTheirDefaultsAndABoxOnlyWithBothSides) {
    layout({"wide = Wide", "wide.width = 200", "wide.alignment = 2", "boxed = Boxed", "boxed.width = 200",
            "boxed.height = 40", "boxed.alignment = 1", "boxed.size = 20", "boxed.font = Serif",
            "boxed.r = 300", "boxed.g = 0", "boxed.b = 128", "boxed.x = 0.5", "boxed.y = 10"});
    // Unlike the sprite getters, getLabel returns an object even for an unknown key, with the text
    // "NA", so a missing entry is visible on screen.
    Label* missing = AgentCreater::getLabel("absent");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getString(), "NA");
    EXPECT_FLOAT_EQ(missing->getSystemFontSize(), 12.f);
    EXPECT_EQ(missing->getFontName(), "Arial");
    EXPECT_EQ(missing->getColor(), Color3B(255, 255, 255));
    EXPECT_EQ(missing->getDimensions(), Size());
    EXPECT_EQ(missing->getHorizontalAlignment(), TextHAlignment::Left);
    EXPECT_EQ(missing->getVerticalAlignment(), TextVAlignment::Top);

    Label* wide = AgentCreater::getLabel("wide");
    ASSERT_NE(wide, nullptr);
    // Alignment is applied together with the box, and the box needs both width and height. "wide"
    // has an alignment of 2 but no height, so it stays unboxed and left-aligned.
    EXPECT_EQ(wide->getDimensions(), Size()) << "a width alone is ignored";
    EXPECT_EQ(wide->getHorizontalAlignment(), TextHAlignment::Left) << "and so is the alignment";

    Label* boxed = AgentCreater::getLabel("boxed");
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(boxed->getString(), "Boxed");
    EXPECT_EQ(boxed->getDimensions(), Size(200.f, 40.f));
    EXPECT_EQ(boxed->getHorizontalAlignment(), TextHAlignment::Center);
    EXPECT_EQ(boxed->getVerticalAlignment(), TextVAlignment::Top);
    EXPECT_FLOAT_EQ(boxed->getSystemFontSize(), 20.f);
    EXPECT_EQ(boxed->getFontName(), "Serif");
    // Same byte wrapping as for plain colours: a red of 300 ends as 44.
    EXPECT_EQ(boxed->getColor(), Color3B(44, 0, 128));
    // Each axis is judged on its own: 0.5 is a share of the 800 wide window, while 10 stays 10.
    EXPECT_EQ(boxed->getPosition(), Vec2(400.f, 10.f));
}

TEST_F(AgentCreaterTest, AnimationsAreBuiltOnceAndCached) {
    // The value is the prefix of the frame names, plist names the sheet, num is how many frames to
    // take and delay is the time for each. The last entries leave out a sheet, ask for too many
    // frames, or use a prefix that has none.
    layout({"walk = walk", "walk.plist = sheet.plist", "walk.num = 3", "walk.delay = 0.1", "blink = walk",
            "blink.plist = sheet.plist", "nosheet = walk", "short = walk", "short.plist = sheet.plist",
            "short.num = 5", "none = missing", "none.plist = sheet.plist"});
    Animation* walk = AgentCreater::getAnimationByPlist("walk");
    ASSERT_NE(walk, nullptr);
    ASSERT_EQ(walk->getFrames().size(), 3u);
    // Frame names count from 1, so index 2 holds "walk_3.png".
    EXPECT_EQ(walk->getFrames()[2], SpriteFrameCache::getInstance().getSpriteFrameByName("walk_3.png"));
    EXPECT_FLOAT_EQ(walk->getDelayPerUnit(), 0.1f);
    EXPECT_EQ(walk->getLoops(), 1u);
    EXPECT_EQ(AnimationCache::getInstance().getAnimation("walk"), walk);

    // The second call must not look at the keys again: point them at nothing first.
    AgentCreater::mLayout.set("walk.plist", "gone.plist");
    AgentCreater::mLayout.set("walk.num", "1");
    stage.log().clear();
    EXPECT_EQ(AgentCreater::getAnimationByPlist("walk"), walk);
    EXPECT_TRUE(stage.log().lines().empty());

    Animation* blink = AgentCreater::getAnimationByPlist("blink");
    ASSERT_NE(blink, nullptr);
    // "blink" uses the same prefix as the cached "walk" and still gets an animation of its own, so
    // the cache goes by layout key and not by prefix. Without num and delay it has one frame of
    // 0.3 s.
    EXPECT_EQ(blink->getFrames().size(), 1u);
    EXPECT_FLOAT_EQ(blink->getDelayPerUnit(), 0.3f);

    // No plist key means no animation, even though the walk frames are already in the frame cache
    // by now.
    EXPECT_EQ(AgentCreater::getAnimationByPlist("nosheet"), nullptr);
    EXPECT_EQ(AgentCreater::getAnimationByPlist("absent"), nullptr);
    EXPECT_EQ(AgentCreater::getAnimateByPlist("absent"), nullptr);
    stage.log().clear();
    Animation* shortened = AgentCreater::getAnimationByPlist("short");
    ASSERT_NE(shortened, nullptr);
    EXPECT_EQ(shortened->getFrames().size(), 3u) << "missing frames are left out";
    // Frames 4 and 5 are both missing, yet the shortfall is reported in a single line.
    EXPECT_EQ(stage.log().count("short"), 1u);
    // With no frame found at all the result is null and not an empty animation, so callers must
    // check it.
    EXPECT_EQ(AgentCreater::getAnimationByPlist("none"), nullptr);

    Scene* scene = Scene::create();
    Sprite* sprite = Sprite::create();
    scene->addChild(sprite);
    // The sprite has to be part of the running scene, or its action would not advance.
    stage.run(scene);
    // Still works although "walk.plist" now names a missing file, because the cached animation is
    // used.
    Animate* animate = AgentCreater::getAnimateByPlist("walk");
    ASSERT_NE(animate, nullptr);
    EXPECT_EQ(animate->getAnimation(), walk);
    sprite->runAction(animate);
    stage.step(0.25f);
    // At 0.1 s a frame, the third one shows from 0.2 s to 0.3 s, so 0.25 s falls inside it.
    EXPECT_TRUE(sprite->isFrameDisplayed(walk->getFrames()[2]));
}

TEST_F(AgentCreaterTest, SoundsPlayAtTheGivenVolumeAndLoopOnRequest) {
    layout({"tick = sound/tick.mp3", "hum = sound/hum.mp3", "hum.loop = 1"});
    RecordingAudioBackend& audio = stage.audio();
    unsigned tick = AgentCreater::playSound("tick", 0.5f);
    // A handle of 0 means nothing was played, as the absent key at the end shows.
    ASSERT_NE(tick, 0u);
    ASSERT_NE(audio.voice(tick), nullptr);
    // Without a loop key a sound plays once.
    EXPECT_FALSE(audio.voice(tick)->params.loop);
    EXPECT_FLOAT_EQ(audio.voice(tick)->params.volume, 0.5f);
    unsigned hum = AgentCreater::playSound("hum", 1.f);
    ASSERT_NE(audio.voice(hum), nullptr);
    EXPECT_TRUE(audio.voice(hum)->params.loop);
    // The handle returned by playSound addresses the voice while it is playing; after stopSound
    // the backend no longer knows it.
    AgentCreater::setVolume(hum, 0.25f);
    EXPECT_FLOAT_EQ(audio.voice(hum)->params.volume, 0.25f);
    AgentCreater::stopSound(hum);
    EXPECT_EQ(audio.voice(hum), nullptr);
    EXPECT_EQ(AgentCreater::playSound("absent", 1.f), 0u);
}

TEST(AgentCreaterLayout, InitializeReadsTheShippedLayoutOnce) {
    Stage stage{Stage::Options{.assetRoot = SNACKBAR_ASSET_DIR}};
    // This test does without the fixture, so it must drop any earlier layout itself. Otherwise
    // initialize() could find the loaded flag set and do nothing.
    AgentCreater::resetForTests();
    View* view = View::create("host view");
    // A size and policy that differ from the expected ones, so the change made by initialize() can
    // be seen.
    view->setDesignResolutionSize(1024.f, 768.f, ResolutionPolicy::ShowAll);
    stage.director()->setOpenGLView(view);

    AgentCreater::initialize();
    EXPECT_TRUE(AgentCreater::mIsLoaded);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(800.f, 480.f));
    EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::ExactFit);
    EXPECT_FLOAT_EQ(AgentCreater::mSizeX, 800.f);
    EXPECT_FLOAT_EQ(AgentCreater::mSizeY, 480.f);
    // Read from the layout instead of being written here, so editing the shipped file does not
    // break the test.
    int entries = AgentCreater::mLayout.getSize();
    EXPECT_GT(entries, 0);
    EXPECT_EQ(stage.log().count("success to load layout data [" + std::to_string(entries) + "]"), 1u);
    EXPECT_TRUE(AgentCreater::mLayout.parse("coffeemachine.time")) << "included files are read";

    // A second call neither reloads nor touches the view.
    AgentCreater::mLayout.set("coffeemachine.time", "99");
    view->setDesignResolutionSize(640.f, 360.f, ResolutionPolicy::NoBorder);
    AgentCreater::initialize();
    EXPECT_EQ(AgentCreater::getValue("coffeemachine.time"), 99.f);
    EXPECT_EQ(AgentCreater::mLayout.getSize(), entries);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(640.f, 360.f));
    EXPECT_EQ(stage.log().count("success to load layout data"), 1u);
    // Leaves the layout unloaded, so the shipped entries do not leak into later tests.
    AgentCreater::resetForTests();
}
