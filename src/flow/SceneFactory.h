// Builds every screen as a ready-to-run scene and makes the three scene-stack moves the screen
// flow uses: replace (always with a fade), push (with or without it) and pop (never faded).
// Stateless; scene changes take effect at the start of the next frame.
#pragma once

#include "engine/scene/Scene.h"

#include <utility>

class SceneFactory {
public:
    SceneFactory() = delete;

    // Seconds of every fade between screens.
    static constexpr float SwitchTime = 0.5f;

    static eng::Scene* scenePreload();
    // The title screen.
    static eng::Scene* sceneGameStart();
    // The daily award, shown before the title screen on the first start of a day.
    static eng::Scene* sceneAward();
    static eng::Scene* sceneSelectLevel();
    // Pushed over the title, victory or fail screen; it pops itself.
    static eng::Scene* sceneShop();
    // The game layer with the HUD above it (the HUD only when the game layer was built).
    static eng::Scene* sceneGameScene();
    // The pause screen, pushed over the game screen without a fade.
    static eng::Scene* scenePause();
    // `result` points at the LevelResult of the level just played; the screen copies it.
    static eng::Scene* sceneVictory(void* result);
    static eng::Scene* sceneFail(void* result);

    // A fresh scene holding one `Layer` made by `Layer::create(args...)`. Null only when the
    // scene itself cannot be made; a layer that fails leaves the scene empty.
    template <class Layer, class... Args> static eng::Scene* sceneWith(Args&&... args) {
        eng::Scene* scene = eng::Scene::create();
        if (!scene) return nullptr;
        if (eng::Node* layer = Layer::create(std::forward<Args>(args)...)) scene->addChild(layer);
        return scene;
    }

    // Replaces the running scene through a fade of SwitchTime. A null scene is ignored.
    static void replaceWithFade(eng::Scene* scene);
    // Pushes `scene` over the running one, keeping that one alive but stopped.
    static void push(eng::Scene* scene, bool fade);
    // Back to the scene below; it enters again without being built again.
    static void pop();
};
