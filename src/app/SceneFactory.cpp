// Screen builders and scene-stack moves.
#include "flow/SceneFactory.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "game/GameScene.h"
#include "game/GameUI.h"
#include "game/Pause.h"
#include "screens/Award.h"
#include "screens/Fail.h"
#include "screens/GameStart.h"
#include "screens/Preload.h"
#include "screens/SelectLevel.h"
#include "screens/Shop.h"
#include "screens/Victory.h"

eng::Scene* SceneFactory::scenePreload() {
    return sceneWith<Preload>();
}

eng::Scene* SceneFactory::sceneGameStart() {
    return sceneWith<GameStart>();
}

eng::Scene* SceneFactory::sceneAward() {
    return sceneWith<Award>();
}

// Yields null only when the scene itself cannot be made. If the game layer fails, the scene still
// comes back, but empty.
eng::Scene* SceneFactory::sceneGameScene() {
    eng::Scene* scene = eng::Scene::create();
    if (!scene) return nullptr;
    if (GameScene* game = GameScene::create()) {
        scene->addChild(game);
        // The HUD is added after the game layer, and only when that layer exists, so it never
        // stands alone in the scene.
        if (GameUI* hud = GameUI::create()) scene->addChild(hud);
    }
    return scene;
}

eng::Scene* SceneFactory::scenePause() {
    return sceneWith<Pause>();
}

// The untyped pointer is passed on unchanged, so the caller and the screen must agree on what it
// points to.
eng::Scene* SceneFactory::sceneVictory(void* result) {
    return sceneWith<Victory>(result);
}

eng::Scene* SceneFactory::sceneFail(void* result) {
    return sceneWith<Fail>(result);
}

eng::Scene* SceneFactory::sceneSelectLevel() {
    return sceneWith<SelectLevel>();
}

eng::Scene* SceneFactory::sceneShop() {
    return sceneWith<Shop>();
}

// A null from a failed builder ends here with a log line, and the director is not called.
void SceneFactory::replaceWithFade(eng::Scene* scene) {
    if (!scene) {
        eng::log("SceneFactory: no scene to switch to");
        return;
    }
    eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(SwitchTime, scene));
}

void SceneFactory::push(eng::Scene* scene, bool fade) {
    if (!scene) {
        eng::log("SceneFactory: no scene to push");
        return;
    }
    eng::Director* director = eng::Director::getInstance();
    // With a fade, the director is handed the transition wrapping the scene, not the scene itself.
    if (fade)
        director->pushScene(eng::TransitionFade::create(SwitchTime, scene));
    else
        director->pushScene(scene);
}

// Takes no fade choice, even for a scene pushed with one.
void SceneFactory::pop() {
    eng::Director::getInstance()->popScene();
}
