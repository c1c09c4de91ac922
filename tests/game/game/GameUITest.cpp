// The HUD: which counter button can be pressed and when the tutorial locks them, the pause
// picture across a push and pop, the level number, the closing gate on "gameover"; and the
// target banner that blocks every touch for its 4 s.
#include "game/game/GameSceneFixture.h"

#include "config/MenuItemImageEx.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/CutScene.h"
#include "game/Turnover.h"

using namespace eng;
using game_test::GameSceneFixture;

namespace {

// The tests press buttons in two ways. Calling the HUD's callback directly skips the touch
// handling and shows what the callback itself refuses, while a tap through the stage also has to
// get past disabled buttons and the banner. Status codes and click sounds tell whether a press
// counted. The banner lookup returns null once the banner has left the HUD, and the pause picture
// is null if the item's normal image is not a sprite.
struct GameUITest : GameSceneFixture {
    size_t clicks() const { return sounds("sound/clickSound.mp3"); }
    Turnover* banner() const {
        for (Node* child : hud->getChildren())
            if (auto* found = dynamic_cast<Turnover*>(child)) return found;
        return nullptr;
    }
    SpriteFrame* pausePicture() const {
        auto* normal = dynamic_cast<Sprite*>(hud->getPauseItem()->getNormalImage());
        return normal ? normal->getSpriteFrame() : nullptr;
    }
};

} // namespace

TEST_F(GameUITest, TheTutorialLocksTheButtonsUntilItFreesTheDrinkButton) {
    ASSERT_NE(start(1), nullptr);
    EXPECT_EQ(statusCount(602), 0) << "the food button's press at set-up does nothing";
    EXPECT_EQ(clicks(), 0u);
    // Called directly, so the refusal comes from the callback's own check and not from a button
    // that cannot be touched.
    hud->callback(hud->getDrinkBtn());
    hud->callback(hud->getFoodBtn());
    hud->callback(hud->getRubbishBtn());
    EXPECT_EQ(statusCount(602) + statusCount(603) + statusCount(604), 0);
    EXPECT_EQ(clicks(), 0u);

    // Lifting this lock is enough for the drink button.
    GameData::ForbidUI = false;
    hud->callback(hud->getDrinkBtn());
    EXPECT_EQ(statusCount(603), 1);
    EXPECT_EQ(clicks(), 1u);
    // The two buttons work as a pair: pressing one disables it and makes the other touchable.
    EXPECT_TRUE(hud->getFoodBtn()->isTouchEnabled());
    EXPECT_FALSE(hud->getDrinkBtn()->isTouchEnabled());
    EXPECT_FALSE(hud->getDrinkBtn()->isBright());
    // The food button is touchable now and the lock is off, yet the press is dropped, so it is
    // held back by a condition of its own.
    hud->callback(hud->getFoodBtn());
    EXPECT_EQ(statusCount(602), 0) << "still the tutorial";
}

TEST_F(GameUITest, LevelTenPressesTheDrinkButtonAtSetUp) {
    ASSERT_NE(start(10), nullptr);
    // Set-up presses the drink button for real, click included, which leaves the food button as
    // the one to press.
    EXPECT_EQ(statusCount(603), 1);
    EXPECT_EQ(clicks(), 1u);
    EXPECT_TRUE(hud->getFoodBtn()->isTouchEnabled());
    EXPECT_TRUE(hud->getFoodBtn()->isBright());
    EXPECT_FALSE(hud->getDrinkBtn()->isTouchEnabled());

    // Once the banner has gone, the food button can be pressed once, then it is the drink one.
    stage.step(Turnover::ShowTime + 0.1f);
    // The tap must wait until the banner has gone, as it would swallow the touch.
    ASSERT_TRUE(stage.tap(hud->getFoodBtn()));
    EXPECT_EQ(statusCount(602), 1);
    EXPECT_EQ(GameData::FoodVol, 1);
    EXPECT_TRUE(game->getFoodLayer()->isVisible());
    stage.tap(hud->getFoodBtn());
    EXPECT_EQ(statusCount(602), 1) << "untouchable after the first press";

    // The rubbish bin: its code, the lid's squash and "clickBtn" 4.
    int sent = 0;
    // The number is copied out inside the listener, so nothing relies on the event's data after
    // the dispatch.
    events()->addCustomEventListener(
        "clickBtn", [&](EventCustom* event) { sent = *static_cast<int*>(event->getUserData()); });
    hud->callback(hud->getRubbishBtn());
    EXPECT_EQ(statusCount(604), 1);
    EXPECT_EQ(sent, 4);
    // The lid is pressed to 0.75 of its height by 0.2 s and is back to full height by 0.45 s.
    stage.step(0.2f);
    EXPECT_FLOAT_EQ(hud->getRubbishCover()->getScaleY(), 0.75f);
    stage.step(0.25f);
    EXPECT_FLOAT_EQ(hud->getRubbishCover()->getScaleY(), 1.f);

    // Effects off: the buttons work without a sound.
    GameData::EffectVol = 0.f;
    const size_t before = clicks();
    hud->callback(hud->getDrinkBtn());
    // The second 603 of this test: the first came from set-up. At volume 0 the press counts but no
    // click is played at all.
    EXPECT_EQ(statusCount(603), 2);
    EXPECT_EQ(clicks(), before);
}

TEST_F(GameUITest, PausePictureLevelNumberAndTheClosingGate) {
    ASSERT_NE(start(7), nullptr);
    // The level number lies somewhere below the HUD's first child, so the search goes through all
    // its descendants.
    auto* levelNum = dynamic_cast<ui::Text*>(hud->getChildren().front()->findDescendantByName("levelNum"));
    ASSERT_NE(levelNum, nullptr);
    EXPECT_EQ(levelNum->getString(), "LV.7");
    ASSERT_NE(hud->getPauseItem(), nullptr);
    EXPECT_EQ(hud->getPauseItem()->getTag(), GameUI::PauseTag);
    EXPECT_EQ(pausePicture(), frame("uiPauseBtn.png"));

    hud->callback(hud->getPauseItem());
    EXPECT_EQ(statusCount(601), 1);
    EXPECT_EQ(pausePicture(), frame("uiStartBtn.png"));
    // The button pushed the pause screen.
    stage.step(0.1f);
    // With the pause screen on top the level no longer listens, which shows that the scene was
    // really pushed.
    EXPECT_EQ(events()->customListenerCount("gameover"), 0u);
    SceneFactory::pop();
    stage.step(0.1f);
    // The picture changes back on the return to the level, without another press of the button.
    EXPECT_EQ(pausePicture(), frame("uiPauseBtn.png"));

    int settled = 0;
    events()->addCustomEventListener("closeStore", [&](EventCustom*) { ++settled; });
    send("gameover");
    CutScene* gate = nullptr;
    // The gate is created while "gameover" is being dispatched, so it is already among the
    // children without a step.
    for (Node* child : hud->getChildren())
        if (auto* found = dynamic_cast<CutScene*>(child)) gate = found;
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->getType(), CutScene::Closing);
    EXPECT_EQ(gate->getLocalZOrder(), 10);
    // The gate needs one second to fall before it reports, and 1.1 s covers that with a little to
    // spare.
    stage.step(1.1f);
    EXPECT_EQ(settled, 1);
}

TEST_F(GameUITest, TheBannerShowsTheTargetAndBlocksTouchesForFourSeconds) {
    ASSERT_NE(start(40), nullptr);
    Turnover* shown = banner();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->getBanner(), nullptr);
    EXPECT_EQ(dynamic_cast<ui::Text*>(shown->getBanner()->getChildByName("turnover"))->getString(), "275");
    EXPECT_EQ(dynamic_cast<ui::Text*>(shown->getBanner()->getChildByName("levelnum"))->getString(), "40");
    EXPECT_FALSE(shown->getBanner()->getChildByName("levelnum_cn")->isVisible());
    EXPECT_TRUE(shown->getBanner()->getChildByName("levelnum")->isVisible());
    // Code 5 and code 10005 are each sent once for the banner's whole appearance.
    EXPECT_EQ(statusCount(5), 1);
    EXPECT_EQ(statusCount(10005), 1);
    EXPECT_EQ(sounds("sound/turnoverSound.wav"), 1u);

    // A button on the game layer is out of reach while the banner is there.
    int pressed = 0;
    ui::Button* probe = ui::Button::create("probe.png");
    // The size is set by hand so that the area to tap does not depend on the button's picture.
    probe->setContentSize({80.f, 80.f});
    probe->setPosition(400.f, 300.f);
    probe->addClickEventListener([&](Ref*) { ++pressed; });
    // Above the rest of the game layer, so nothing in that layer can cover the button and the
    // banner is what stops the tap.
    game->addChild(probe, 100);
    stage.step(1.f);
    stage.tapAt({400.f, 300.f});
    // The two taps fall at 1 s and 3.8 s, both inside the banner's 4 s.
    stage.step(2.8f);
    stage.tapAt({400.f, 300.f});
    EXPECT_EQ(pressed, 0);
    EXPECT_NE(banner(), nullptr);
    stage.step(0.3f);
    EXPECT_EQ(banner(), nullptr);
    stage.tapAt({400.f, 300.f});
    // The same tap now arrives, which proves that the button could be hit all along and that the
    // banner caused the zero above.
    EXPECT_EQ(pressed, 1);
}

TEST_F(GameUITest, TheChineseBannerOfLevelOne) {
    // Set before start, because the banner picks its language while the level is being built.
    GameData::IsEnglish = false;
    ASSERT_NE(start(1), nullptr);
    Node* board = banner()->getBanner();
    EXPECT_EQ(dynamic_cast<ui::Text*>(board->getChildByName("turnover"))->getString(), "80");
    EXPECT_EQ(dynamic_cast<ui::Text*>(board->getChildByName("levelnum_cn"))->getString(), "1");
    // The English parts stay on the board but are hidden, so each must exist for this check to
    // read it.
    for (const char* name : {"targetTitle", "levelTitle", "levelnum"})
        EXPECT_FALSE(board->getChildByName(name)->isVisible()) << name;
    EXPECT_TRUE(board->getChildByName("targetTitle_cn")->isVisible());
}
