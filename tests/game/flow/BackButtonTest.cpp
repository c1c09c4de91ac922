// The back key: it taps the bound button like a finger (so a hidden button or a screen that bound
// nothing ignores it), the binding ends with the screen's exit; in a level it pauses and resumes.
#include "flow/BackButton.h"

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"
#include "engine/ui/Button.h"
#include "game/game/GameSceneFixture.h"
#include "screens/GameStart.h"

#include <gtest/gtest.h>

namespace {

// The event is dispatched within the call, so its effect on the bound button can be checked on the
// next line without stepping the stage.
void pressBack() {
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eng::kBackKeyEvent);
}

} // namespace

TEST(BackButton, TapsTheBoundButtonWhileItIsShown) {
    eng::testing::Stage stage;
    eng::Scene* scene = eng::Scene::create();
    auto* button = eng::ui::Button::create();
    button->setContentSize({80.f, 40.f});
    button->setPosition({600.f, 100.f});
    int clicks = 0;
    button->addClickEventListener([&](eng::Ref*) { ++clicks; });
    scene->addChild(button);
    stage.run(scene);

    pressBack();
    EXPECT_EQ(clicks, 0) << "nothing bound, nothing pressed";
    BackButton::bind(button);
    pressBack();
    EXPECT_EQ(clicks, 1);

    button->setTouchEnabled(false);
    pressBack();
    EXPECT_EQ(clicks, 1) << "a locked button stays locked";
    button->setTouchEnabled(true);
    // Hides the scene and not the button, which shows that a hidden parent counts as well.
    scene->setVisible(false);
    pressBack();
    EXPECT_EQ(clicks, 1) << "a hidden button is not pressed";
    scene->setVisible(true);

    // The button is shown and enabled again at this point, so the missing click comes from the
    // release alone.
    BackButton::release();
    pressBack();
    EXPECT_EQ(clicks, 1);
}

namespace game_test {

TEST_F(GameSceneFixture, TheBackKeyPausesTheLevelAndResumesIt) {
    start(3);
    stage.step(1.f);
    pressBack();
    EXPECT_EQ(statusCount(601), 0) << "the target banner holds every touch, the key's too";
    // Five seconds into the level the banner no longer holds the touches, and the same key reaches
    // the pause button.
    stage.step(4.f);
    pressBack();
    EXPECT_EQ(statusCount(601), 1);
    // Gives the switch of scenes time to finish; two scenes on the stack mean the level waits
    // under the pause screen.
    stage.step(0.7f);
    ASSERT_EQ(stage.director()->getSceneStackSize(), 2u) << "paused";
    // The same key now belongs to the upper scene: 701 is reported and the count of 601 stays at
    // 1.
    pressBack();
    EXPECT_EQ(statusCount(601), 1) << "the HUD let go when the pause screen came over it";
    EXPECT_EQ(statusCount(701), 1) << "the pause screen's resume";
    stage.step(0.7f);
    EXPECT_EQ(stage.director()->getSceneStackSize(), 1u) << "resumed";
    pressBack();
    EXPECT_EQ(statusCount(601), 2) << "the HUD has its key back";
}

} // namespace game_test

TEST(BackButtonScreens, TheLevelSelectionAndTheShopGoBackAndTheTitleIgnoresIt) {
    eng::testing::Stage stage{eng::testing::Stage::Options{.assetRoot = SNACKBAR_ASSET_DIR}};
    RecordingHost host;
    ScopedHost scopedHost{&host};
    // Reset here and again at the end, so that no agent state passes between this test and its
    // neighbours.
    AgentCreater::resetForTests();
    AgentCreater::initialize();
    stored::setFirstGame(false);
    stage.run(SceneFactory::sceneSelectLevel());
    stage.step(0.1f);
    pressBack();
    EXPECT_TRUE(host.sawStatus(201)) << "the level selection's return button";
    // The margin of 0.1 s puts the step past the end of the scene switch.
    stage.step(SceneFactory::SwitchTime + 0.1f);
    eng::Scene* title = stage.director()->getRunningScene();
    ASSERT_NE(dynamic_cast<GameStart*>(title->getChildren().front()), nullptr);

    // Drops the codes reported so far, since the check below wants an empty list.
    host.clear();
    pressBack();
    stage.step(0.5f);
    EXPECT_TRUE(host.statusCodes().empty()) << "the title has no back button";

    // Pushed on top of the title, which stays alive below; going back must therefore bring up the
    // very same scene object.
    SceneFactory::push(SceneFactory::sceneShop(), true);
    stage.step(SceneFactory::SwitchTime + 0.1f);
    pressBack();
    EXPECT_TRUE(host.sawStatus(1001)) << "the shop's back button";
    stage.step(0.5f);
    EXPECT_EQ(stage.director()->getRunningScene(), title);
    AgentCreater::resetForTests();
}
