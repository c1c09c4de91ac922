// The back key: it taps the bound button like a finger (so a hidden button or a screen that bound
// nothing ignores it), the binding ends with the screen's exit, and the level HUD binds its pause.
#include "flow/BackButton.h"

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"
#include "engine/ui/Button.h"
#include "game/game/GameSceneFixture.h"

#include <gtest/gtest.h>

namespace {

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
    scene->setVisible(false);
    pressBack();
    EXPECT_EQ(clicks, 1) << "a hidden button is not pressed";
    scene->setVisible(true);

    BackButton::release();
    pressBack();
    EXPECT_EQ(clicks, 1);
}

namespace game_test {

TEST_F(GameSceneFixture, TheBackKeyPressesTheLevelsPauseButton) {
    start(3);
    stage.step(1.f);
    pressBack();
    EXPECT_EQ(statusCount(601), 0) << "the target banner holds every touch, the key's too";
    stage.step(4.f);
    pressBack();
    EXPECT_EQ(statusCount(601), 1);
    hud->onExitTransitionDidStart();
    pressBack();
    EXPECT_EQ(statusCount(601), 1) << "released when the HUD leaves";
}

} // namespace game_test
