// Stand-ins for the title screen and the daily award until their screens are built: empty scenes
// that say so in the log, so the level selection's return button leads somewhere. Delete this
// file when the real builders land in SceneFactory.cpp.
#include "flow/SceneFactory.h"

#include "engine/core/Log.h"

eng::Scene* SceneFactory::sceneGameStart() {
    eng::log("SceneFactory: the title screen is not built yet");
    return eng::Scene::create();
}

eng::Scene* SceneFactory::sceneAward() {
    eng::log("SceneFactory: the daily award is not built yet");
    return eng::Scene::create();
}
