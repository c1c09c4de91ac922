// A level replaced while the fade into it still runs (a double tap on "replay"): the scene that
// never finished entering goes without leaving, and its event listeners must go with it, while
// the level that ends up running keeps hearing its own events.
#include "game/game/GameSceneFixture.h"

#include "dining/PayRecord.h"

using game_test::GameSceneFixture;

namespace {

GameScene* runningGame() {
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    if (!running) return nullptr;
    for (eng::Node* child : running->getChildren())
        if (auto* game = dynamic_cast<GameScene*>(child)) return game;
    return nullptr;
}

} // namespace

TEST_F(GameSceneFixture, ALevelReplacedMidFadeDropsItsListenersAndTheNewOneKeepsItsOwn) {
    stored::setLevelFirst(3, false);
    ASSERT_NE(start(3), nullptr);
    stage.step(1.f);
    // Two replays in two frames, then the first of them is cut short by the second.
    SceneFactory::replaceWithFade(SceneFactory::sceneGameScene());
    stage.frame();
    SceneFactory::replaceWithFade(SceneFactory::sceneGameScene());
    stage.step(3.f);
    GameScene* now = runningGame();
    ASSERT_NE(now, nullptr);
    ASSERT_NE(now, game);

    // Under the sanitizer a listener left by a scene that is gone would be a use after free.
    PayRecord record{10.f, 1.f, 300.f, 300.f};
    send("getPayFor", &record);
    send("orderDish");
    EXPECT_FLOAT_EQ(now->getTurnover(), 10.f) << "the running level heard its payment";
    EXPECT_FLOAT_EQ(now->getTips(), 1.f);
}
