// The game's application object: the host creates exactly one and drives its hooks (launch,
// background, foreground); destroying it shuts audio down and frees the skeleton data.
// It holds no state of its own.
#pragma once

#include "engine/core/Application.h"

class GameApplication : public eng::Application {
public:
    GameApplication() = default;
    // The end of the run: audio off, cached sounds dropped, skeleton data freed.
    ~GameApplication() override;

    // RGBA 8 bits each, 24-bit depth, 8-bit stencil.
    void initGLContextAttrs() override;
    // Makes the "My Game" view when the host gave none, fixes the 800 x 480 exact-fit surface and
    // the 1/60 s frame, reads the layout and starts on the loading screen.
    bool applicationDidFinishLaunching() override;
    // Stops frames, pauses music and effects, and commits the settings store at once.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // A level (1 to 40) to start straight away instead of the loading screen; 0 for none.
    static void setStartLevel(int level) { sStartLevel = level; }
    static int getStartLevel() { return sStartLevel; }

private:
    static int sStartLevel;
};
