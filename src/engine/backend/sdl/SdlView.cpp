// SdlView: window or memory surface, renderer, backend. The video subsystem is started only for a
// window; the memory surface works without any video driver.
#include "engine/backend/sdl/SdlView.h"

#include "engine/backend/sdl/SdlRenderBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <cstring>

namespace eng {

// Builds the SDL objects behind a view and tears them down again. A factory allocates, runs one
// init function and returns an autoreleased view; when init fails it deletes the half-built view
// and returns null, so the destructor has to cope with handles that were not made. Both init paths
// end with a renderer, a backend drawing through it and a frame size, and frames are read back
// from that same renderer. Measuring the window or switching it to fullscreen does nothing when
// there is no window.
SdlView* SdlView::createWindow(const WindowOptions& options) {
    auto* view = new (std::nothrow) SdlView();
    if (view && view->initWindow(options)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

SdlView* SdlView::createOffscreen(int width, int height) {
    auto* view = new (std::nothrow) SdlView();
    if (view && view->initOffscreen(width, height)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

// Starts video just long enough to learn which driver SDL picked. SDL counts subsystem starts, so
// the quit below leaves video running if something else had already started it.
bool SdlView::canShowWindows() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const char* driver = SDL_GetCurrentVideoDriver();
    bool unseen = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    // With no hint and the "dummy" driver this is false; with the hint set to "dummy" it is true.
    bool shown = (asked && *asked) || !unseen;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shown;
}

SdlView::SdlView() = default;

SdlView::~SdlView() {
    // Detaches only if the director still holds this view's backend, so one installed later by
    // another view stays in place.
    if (Director* director = Director::getInstanceIfAlive())
        if (director->getRenderBackend() == mBackend.get()) director->setRenderBackend(nullptr);
    // The backend's textures belong to the renderer: they go first.
    mBackend.reset();
    // The renderer draws into the surface or the window, so it is destroyed before either.
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mSurface) SDL_FreeSurface(mSurface);
    if (mWindow) SDL_DestroyWindow(mWindow);
    if (mVideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlView::initWindow(const WindowOptions& options) {
    init(options.title);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("No video: %s", SDL_GetError());
        return false;
    }
    // Set only after a successful start, so the destructor's quit matches exactly one init.
    mVideoStarted = true;
    // Only GL renderers read these; the others ignore them.
    const GLContextAttrs& attrs = Application::getGLContextAttrs();
    // SDL applies these when it creates a window, so they must be set before that call.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);

    Uint32 flags =
        SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    mWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!mWindow) {
        log("Cannot open a window: %s", SDL_GetError());
        return false;
    }
    Uint32 rendererFlags = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    mRenderer = SDL_CreateRenderer(mWindow, -1, rendererFlags);
    // The second try drops the vsync flag along with the driver choice.
    if (!mRenderer) mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!mRenderer) {
        log("Cannot make a renderer: %s", SDL_GetError());
        return false;
    }
    mBackend = std::make_unique<SdlRenderBackend>(mRenderer, this);
    syncFrameSize();
    return true;
}

bool SdlView::initOffscreen(int width, int height) {
    init("offscreen");
    if (width <= 0 || height <= 0) return false;
    mSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!mSurface) {
        log("Cannot make a %dx%d surface: %s", width, height, SDL_GetError());
        return false;
    }
    mRenderer = SDL_CreateSoftwareRenderer(mSurface);
    if (!mRenderer) {
        log("Cannot make a software renderer: %s", SDL_GetError());
        return false;
    }
    mBackend = std::make_unique<SdlRenderBackend>(mRenderer, this);
    // There is no window to measure, so the size is set directly, one point to one pixel.
    setFrameSize(static_cast<float>(width), static_cast<float>(height));
    return true;
}

void SdlView::syncFrameSize() {
    if (!mWindow) return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(mWindow, &width, &height);
    // A zero size keeps the previous frame size.
    if (width > 0 && height > 0) setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

bool SdlView::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    width = 0;
    height = 0;
    rgba.clear();
    if (!mRenderer || SDL_GetRendererOutputSize(mRenderer, &width, &height) != 0 || width <= 0 || height <= 0)
        return false;
    // Widened before multiplying so large sizes do not overflow int. An 800x480 output takes
    // 1536000 bytes, in rows of 3200.
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
        log("Cannot read the frame: %s", SDL_GetError());
        rgba.clear();
        return false;
    }
    return true;
}

bool SdlView::saveFrame(const std::string& path) const {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    if (!readPixels(rgba, width, height)) return false;
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        log("Cannot write %s", path.c_str());
        return false;
    }
    return true;
}

void SdlView::toggleFullscreen() {
    if (!mWindow) return;
    const Uint32 mode = isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(mWindow, mode) != 0) log("Fullscreen switch failed: %s", SDL_GetError());
    syncFrameSize();
}

bool SdlView::isFullscreen() const {
    // The desktop mask includes the plain fullscreen bit, so either fullscreen mode counts.
    return mWindow && (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

} // namespace eng
