// The game's pressable item and the factory's menu items: the press shrinks to 0.9 of the
// resting scale and comes back, quick presses never shrink it for good, a disabled item does
// nothing; pictures from files and frames, the failure message, text items and sliders.
#include "config/MenuItemImageEx.h"

#include "config/AgentCreater.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Stage.h"
#include "engine/ui/ControlSlider.h"
#include "engine/ui/Menu.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace eng;
using eng::testing::Stage;

namespace {

// The layout and the two caches are shared by the whole process, so the fixture cleans them on
// both sides of a test. The stage is a member and is therefore set up, with its asset root, before
// the constructor body loads the frame sheet, and it is still there while the destructor body
// empties the caches.
struct MenuItemTest : ::testing::Test {
    Stage stage{Stage::Options{.assetRoot = SNACKBAR_FIXTURE_DIR "/agent"}};
    int presses = 0;

    MenuItemTest() {
        AgentCreater::resetForTests();
        SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet.plist");
    }
    ~MenuItemTest() override {
        AgentCreater::resetForTests();
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
    }
    // Lines go straight into the factory's static layout, so several calls within one test add up.
    static void layout(std::initializer_list<const char*> lines) {
        for (const char* line : lines)
            AgentCreater::mLayout.add_line(line);
    }
    // The "play" item from frames at 0.8 in the middle of the screen, in a menu on stage.
    MenuItemImageEx* playOnStage() {
        // A position below one is a fraction of the screen, so 0.5 and 0.5 put the item in the
        // middle. Larger values, such as the 100 used further down, are taken as they are.
        layout(
            {"play = btn.png", "play.sel = btn_sel.png", "play.scale = 0.8", "play.x = 0.5", "play.y = 0.5"});
        MenuItemImageEx* item = AgentCreater::getMenuItemImageExByPlist("play", [this](Ref*) { ++presses; });
        // The null goes back to the test to be asserted there, because the fatal ASSERT macros
        // work only in functions that return void.
        if (!item) return nullptr;
        Scene* scene = Scene::create();
        scene->addChild(Menu::create(item));
        stage.run(scene);
        return item;
    }
};

} // namespace

TEST_F(MenuItemTest, PressShrinksToNineTenthsOfTheLayoutScaleAndComesBack) {
    MenuItemImageEx* item = playOnStage();
    ASSERT_NE(item, nullptr);
    ASSERT_FLOAT_EQ(item->getScale(), 0.8f);
    // Taken before the press and reused for the release, so the shrinking item does not move the
    // touch point.
    Vec2 centre = Stage::centreOf(item);

    stage.touchDown(centre);
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    // Long enough for the shrink to finish: 0.8 * 0.9 = 0.72. The factor applies to the scale from
    // the layout and not to 1.
    stage.step(0.2f);
    EXPECT_FLOAT_EQ(item->getScaleX(), 0.72f);
    EXPECT_FLOAT_EQ(item->getScaleY(), 0.72f);
    stage.touchUp(centre);
    EXPECT_EQ(presses, 1);
    EXPECT_FLOAT_EQ(item->getScale(), 0.8f) << "back at once on activation";
    // A scale action still running here would go on changing the item after its scale had been put
    // back.
    EXPECT_EQ(item->getNumberOfRunningActions(), 0u);

    // Sliding off lets it grow back over 0.1 s, with no activation.
    stage.touchDown(centre);
    stage.step(0.2f);
    // The item is deselected as soon as the finger leaves it, while the touch is still down. The
    // release outside must then not count as a press.
    stage.touchMove({5.f, 5.f});
    EXPECT_FALSE(item->isSelected());
    stage.step(0.2f);
    EXPECT_FLOAT_EQ(item->getScale(), 0.8f);
    stage.touchUp({5.f, 5.f});
    EXPECT_EQ(presses, 1);
}

TEST_F(MenuItemTest, QuickRepeatedPressesKeepTheRestingScale) {
    MenuItemImageEx* item = playOnStage();
    ASSERT_NE(item, nullptr);
    Vec2 centre = Stage::centreOf(item);
    for (int i = 0; i < 6; ++i)
        stage.tap(item);
    EXPECT_EQ(presses, 6);
    // If each press took the current scale as its starting point, six of them would leave about
    // 0.8 * 0.9^6 = 0.43.
    EXPECT_FLOAT_EQ(item->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(item->getRestingScale(), 0.8f);

    // Presses that slide off before the item has grown back: the scale-back is still running
    // when the next press starts, so the smaller scale is never taken as the resting one.
    for (int i = 0; i < 6; ++i) {
        stage.touchDown(centre);
        stage.touchMove({5.f, 5.f});
        stage.touchUp({5.f, 5.f});
    }
    // Checked before time moves on, when the item may still be small: the resting scale must hold
    // while the visible one lags behind.
    EXPECT_FLOAT_EQ(item->getRestingScale(), 0.8f);
    stage.step(0.3f);
    EXPECT_FLOAT_EQ(item->getScale(), 0.8f);
    EXPECT_EQ(presses, 6);
}

TEST_F(MenuItemTest, ADisabledItemNeitherShrinksNorCalls) {
    MenuItemImageEx* item = playOnStage();
    ASSERT_NE(item, nullptr);
    item->setEnabled(false);
    stage.tap(item);
    stage.step(0.2f);
    EXPECT_EQ(presses, 0);
    EXPECT_FLOAT_EQ(item->getScale(), 0.8f);

    // Called directly, as a menu of another kind might.
    item->selected();
    // The direct calls bypass the menu, so the item itself has to refuse them when disabled.
    // Otherwise it would shrink, or call back, for a press it must ignore.
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(item->getNumberOfRunningActions(), 0u);
    item->unselected();
    item->activate();
    EXPECT_EQ(item->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(presses, 0);
}

TEST_F(MenuItemTest, ItemsFromFilesAndFrames) {
    // The bare name gives the normal picture and the suffixes add the rest. "plain" has no pressed
    // picture, "lost" names a file that does not exist, and "noframe" names a frame that is not in
    // the sheet.
    layout({"file = button.png", "file.sel = button_sel.png", "file.x = 100", "plain = button.png",
            "lost = nowhere.png", "frames = btn.png", "frames.dis = btn_dis.png", "frames.y = 0.5",
            "noframe = none.png", "exfile = button.png", "exfile.scale = 0.5", "word = Start",
            "word.x = 0.25"});
    MenuItemImage* file = AgentCreater::getMenuItemImage("file", [this](Ref*) { ++presses; });
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->getContentSize(), Size(60.f, 40.f));
    // 100 is used as it is, and the missing y counts as 0.
    EXPECT_EQ(file->getPosition(), Vec2(100.f, 0.f));
    ASSERT_NE(file->getSelectedImage(), nullptr);
    EXPECT_EQ(static_cast<Sprite*>(file->getSelectedImage())->getTexture()->getName(), "button_sel.png");
    file->activate();
    EXPECT_EQ(presses, 1);

    MenuItemImage* plain = AgentCreater::getMenuItemImage("plain", Size(200.f, 100.f));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(static_cast<Sprite*>(plain->getSelectedImage())->getTexture()->getName(), "button.png")
        << "no .sel: the normal picture while pressed";

    MenuItemImage* frames = AgentCreater::getMenuItemImageByPlist("frames");
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->getContentSize(), Size(40.f, 20.f));
    // Half of the 480 high screen is 240, and the missing x counts as 0.
    EXPECT_EQ(frames->getPosition(), Vec2(0.f, 240.f));
    EXPECT_NE(frames->getSelectedImage(), nullptr);
    EXPECT_NE(frames->getDisabledImage(), nullptr);
    MenuItemImageEx* exFrames = AgentCreater::getMenuItemImageExByPlist("frames");
    ASSERT_NE(exFrames, nullptr);
    EXPECT_EQ(exFrames->getDisabledImage(), nullptr) << "the shrinking item has no disabled picture";

    MenuItemImageEx* exFile = AgentCreater::getMenuItemImageEx("exfile");
    ASSERT_NE(exFile, nullptr);
    EXPECT_FLOAT_EQ(exFile->getScale(), 0.5f);

    // Drops what the calls above may have logged, so the counts below belong to the four failures
    // alone.
    stage.log().clear();
    EXPECT_EQ(AgentCreater::getMenuItemImage("lost"), nullptr);
    EXPECT_EQ(AgentCreater::getMenuItemImageByPlist("noframe"), nullptr);
    EXPECT_EQ(AgentCreater::getMenuItemImageEx("absent"), nullptr);
    EXPECT_EQ(AgentCreater::getMenuItemImageExByPlist("absent", [](Ref*) {}), nullptr);
    EXPECT_EQ(stage.log().count("Failed to load menu item image : lost"), 1u);
    EXPECT_EQ(stage.log().count("Failed to load menu item image : noframe"), 1u);
    // "absent" has no layout entry at all and is asked for through two factory methods. Each logs
    // the same message with the layout name, hence two.
    EXPECT_EQ(stage.log().count("Failed to load menu item image : absent"), 2u);

    MenuItemFont* word = AgentCreater::getMenuItemFont("word", [this](Ref*) { ++presses; });
    ASSERT_NE(word, nullptr);
    // A quarter of the 800 wide screen.
    EXPECT_EQ(word->getPosition(), Vec2(200.f, 0.f));
    word->activate();
    // The counter is shared with the picture item activated earlier in this test, so this is the
    // second press.
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(AgentCreater::getMenuItemFont("absent"), nullptr);
}

TEST_F(MenuItemTest, SlidersFromFrames) {
    // "plain" leaves out the progress picture, the range and the position and still gives a
    // slider, with the range falling back to 0 to 1. "nothumb" lacks the thumb picture, which
    // cannot be left out, so no slider is made.
    layout({"volume = track.png", "volume.progress = fill.png", "volume.thumb = thumb.png", "volume.min = 2",
            "volume.max = 5", "volume.x = 0.5", "plain = track.png", "plain.thumb = thumb.png",
            "nothumb = track.png"});
    ControlSlider* volume = AgentCreater::getControlSliderByPlist("volume");
    ASSERT_NE(volume, nullptr);
    EXPECT_FLOAT_EQ(volume->getMinimumValue(), 2.f);
    EXPECT_FLOAT_EQ(volume->getMaximumValue(), 5.f);
    EXPECT_FLOAT_EQ(volume->getPositionX(), 400.f);
    ControlSlider* plain = AgentCreater::getControlSliderByPlist("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_FLOAT_EQ(plain->getMinimumValue(), 0.f);
    EXPECT_FLOAT_EQ(plain->getMaximumValue(), 1.f);
    EXPECT_EQ(AgentCreater::getControlSliderByPlist("absent"), nullptr);
    EXPECT_EQ(AgentCreater::getControlSliderByPlist("nothumb"), nullptr);
}
