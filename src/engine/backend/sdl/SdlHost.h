// The desktop run of an application: opens the window (or an offscreen surface), puts its view on
// the director before the application launches, installs SDL_mixer sound, turns the mouse into
// touch 0 and window events into the application's background and foreground hooks, and paces
// frames at the director's animation interval. Knows nothing of any particular game.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>

union SDL_Event;

namespace eng {

class Application;
class SdlView;

class SdlHost {
public:
    struct Options {
        std::string title = "snackbar";
        int width = 800;
        int height = 480;
        // The software renderer on a memory surface instead of a window: no display needed, no
        // sound, and frames advance in fixed steps of the animation interval as fast as they draw.
        bool offscreen = false;
        // When set (implies offscreen), the frame at `screenshotAt` seconds of game time is written
        // there as a PNG and the run ends.
        std::string screenshotPath;
        double screenshotAt = 0.0;
        // Stops after this many frames; 0 runs until the director ends or the window closes.
        long frames = 0;
        // Seeds the engine's random source; none keeps its current state.
        std::optional<uint32_t> seed;
        // Installs the SDL_mixer backend in the audio service (windowed runs only).
        bool sound = true;
    };

    SdlHost();
    explicit SdlHost(const Options& options);
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Launches `app`, runs it, then shuts the engine down in order: the director ends, the store
    // is flushed, audio ends, the director (with the view and window) is freed. Returns the
    // process exit status: 0, or 1 when the window, the launch or the screenshot failed.
    int run(Application& app);

    // Mouse buttons and motion become touch 0 in design units; Esc sends kBackKeyEvent and F11
    // toggles fullscreen; closing the window asks for the end; minimising and restoring call the
    // application's hooks. Called by the loop; public so a test can feed events of its own.
    void handleEvent(const SDL_Event& event);

    SdlView* getView() const { return mView; }
    long framesRun() const { return mFramesRun; }
    bool isInBackground() const { return mInBackground; }
    // True after a windowed run that did not start because no display could show the window.
    bool hadNoDisplay() const { return mNoDisplay; }

private:
    void runWindowed();
    bool runOffscreen();
    void enterBackground();
    void enterForeground();
    void shutdown();

    Options mOptions;
    Application* mApp = nullptr;
    SdlView* mView = nullptr; // retained by the director while the run lasts
    long mFramesRun = 0;
    bool mInBackground = false;
    bool mNoDisplay = false;
    bool mMouseDown = false;
    Vec2 mLastTouch; // design units
};

} // namespace eng
