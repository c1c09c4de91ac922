// The desktop drawing surface: an SDL window with its renderer and render backend, or, offscreen,
// SDL's software renderer on a memory surface that needs no display at all. The frame size is
// the window's size in points (what mouse events use); the backend maps to output pixels.
#pragma once

#include "engine/core/View.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace eng {

class SdlRenderBackend;

class SdlView final : public View {
public:
    struct WindowOptions {
        std::string title = "snackbar";
        int width = 800;
        int height = 480;
        bool resizable = true;
        bool vsync = true;
    };

    // Null (one log line) when SDL's video or a renderer cannot start.
    static SdlView* createWindow(const WindowOptions& options);
    static SdlView* createOffscreen(int width, int height);
    // False when no display can be reached: SDL would then fall back to a driver that shows
    // nothing (offscreen or dummy), and a window would run unseen. A driver asked for by name
    // (SDL_VIDEODRIVER) counts as seen: whoever asked knows.
    static bool canShowWindows();

    SdlView();
    ~SdlView() override;
    bool initWindow(const WindowOptions& options);
    bool initOffscreen(int width, int height);

    SDL_Window* getWindow() const { return mWindow; }
    SDL_Renderer* getRenderer() const { return mRenderer; }
    // Lives as long as the view; the view takes itself off the director's backend when it goes.
    SdlRenderBackend* getBackend() const { return mBackend.get(); }
    bool isOffscreen() const { return mWindow == nullptr; }

    // Re-reads the window size into the frame size; the host calls it when the window changes.
    void syncFrameSize();
    // The output of the last frame, in pixels, rows top to bottom.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    // Writes the last frame as a PNG; false (one log line) when it cannot.
    bool saveFrame(const std::string& path) const;

    bool windowShouldClose() const override { return mCloseRequested; }
    void requestClose() { mCloseRequested = true; }
    // Between the window and the whole screen (the desktop's resolution, so no mode change);
    // nothing offscreen. The frame size follows through the resize events it causes.
    void toggleFullscreen();
    bool isFullscreen() const;

private:
    SDL_Window* mWindow = nullptr;
    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::unique_ptr<SdlRenderBackend> mBackend;
    bool mVideoStarted = false;
    bool mCloseRequested = false;
};

} // namespace eng
