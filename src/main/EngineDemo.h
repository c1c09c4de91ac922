// The application the program runs until the game's own takes its place: one scene that shows
// what the engine draws and does (actions, a colour layer, a pressable button with a sound, labels
// in English and Chinese, particles, a skeleton), all made in memory; each optional part of the
// engine joins once its header exists.
#pragma once

#include "engine/core/Application.h"

#include <string>

namespace eng {
class Scene;
}

class EngineDemo : public eng::Application {
public:
    EngineDemo();
    // Removes the click sound it wrote.
    ~EngineDemo() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The demo scene; `clickSound` is the file the button plays ("" for none).
    static eng::Scene* createScene(const std::string& clickSound);

private:
    std::string mClickSound;
};
