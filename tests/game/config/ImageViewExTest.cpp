// The touchable picture base: type codes and the picked state through the base, clicks on its
// picture, and no clicks while a modal layer covers it.
#include "config/ImageViewEx.h"

#include "config/LayerEx.h"
#include "engine/assets/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"

#include <gtest/gtest.h>

using namespace eng;
using eng::testing::Stage;

namespace {

class Tray : public ImageViewEx {
public:
    ENG_CREATE_FUNC(Tray)
    bool init() override {
        if (!ImageViewEx::init("button.png")) return false;
        mObjType = 3;
        return true;
    }
    void click() override { picked = true; }
    void unclick() override { picked = false; }
    bool picked = false;
};

struct ImageViewExTest : ::testing::Test {
    Stage stage{Stage::Options{.assetRoot = SNACKBAR_FIXTURE_DIR "/agent"}};
    // The texture cache outlives the stage; a picture cached here must not leak into other tests.
    ~ImageViewExTest() override { TextureCache::getInstance().removeAllTextures(); }
};

} // namespace

TEST_F(ImageViewExTest, TypeAndPickedStateThroughTheBase) {
    ImageViewEx* plain = ImageViewEx::create();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getObjType(), -1) << "no code until a subclass sets one";
    plain->click();
    plain->unclick();

    Tray* tray = Tray::create();
    ASSERT_NE(tray, nullptr);
    ImageViewEx* item = tray;
    EXPECT_EQ(item->getObjType(), 3);
    item->click();
    EXPECT_TRUE(tray->picked);
    item->unclick();
    EXPECT_FALSE(tray->picked);
}

TEST_F(ImageViewExTest, ClicksOnItsPictureUnlessAModalLayerIsShown) {
    Scene* scene = Scene::create();
    Tray* tray = Tray::create();
    ASSERT_EQ(tray->getContentSize(), Size(60.f, 40.f));
    tray->setPosition(200.f, 200.f);
    tray->setTouchEnabled(true);
    int clicks = 0;
    tray->addClickEventListener([&clicks](Ref*) { ++clicks; });
    scene->addChild(tray);
    stage.run(scene);
    stage.tap(tray);
    EXPECT_EQ(clicks, 1);
    stage.tapAt({100.f, 100.f});
    EXPECT_EQ(clicks, 1) << "off the picture";

    LayerEx* modal = LayerEx::create();
    scene->addChild(modal, 10);
    stage.tap(tray);
    EXPECT_EQ(clicks, 1);
    modal->removeFromParent();
    stage.tap(tray);
    EXPECT_EQ(clicks, 2);
}
