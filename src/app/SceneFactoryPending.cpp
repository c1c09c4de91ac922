// Stand-ins for the level selection and the shop until their screens are built: empty scenes
// that say so in the log, so the title screen's buttons lead somewhere. Delete this file when
// the real builders land in SceneFactory.cpp.
#include "flow/SceneFactory.h"

#include "engine/core/Log.h"

eng::Scene* SceneFactory::sceneSelectLevel() {
    eng::log("SceneFactory: the level selection is not built yet");
    return eng::Scene::create();
}

eng::Scene* SceneFactory::sceneShop() {
    eng::log("SceneFactory: the shop is not built yet");
    return eng::Scene::create();
}
