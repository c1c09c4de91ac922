// Draws a frame's quads with SDL's 2D renderer: every quad is two triangles, and each run of quads
// that share a texture and a blend mode goes to SDL in one geometry call. Textures are uploaded
// from their RGBA pixels on first use and again whenever their version changes.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace eng {

class View;

class SdlRenderBackend final : public RenderBackend {
public:
    // Neither is owned. The renderer must outlive the backend; the view (design size, policy and
    // frame size in window points) may be null, which maps the design surface 1:1 to the output.
    SdlRenderBackend(SDL_Renderer* renderer, const View* view);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    // Clears to the clear colour, draws the list stretched to the renderer's output, presents.
    void render(const DrawList& list) override;
    bool needsPixels() const override { return true; }
    // The larger axis's output pixels per design unit, in quarter steps so a window being
    // dragged does not make every label draw its text again at each new size.
    float textScale() const override;
    void textureDestroyed(const Texture2D* texture) override;
    bool renderToPixels(const DrawList& list, int width, int height, std::vector<uint8_t>& rgba) override;

    void setClearColor(const Color4B& color) { mClearColor = color; }
    // Geometry calls made by the last render (one per batch), for tests and benchmarks.
    size_t lastBatchCount() const { return mBatches; }
    size_t uploadedTextureCount() const { return mOwners.size(); }

private:
    // Design point (x, y up) to output pixel (scaleX * x + offsetX, offsetY - scaleY * y).
    struct Mapping {
        float scaleX = 1.f;
        float offsetX = 0.f;
        float scaleY = 1.f;
        float offsetY = 0.f;
    };
    Mapping outputMapping() const;
    void drawList(const DrawList& list, const Mapping& mapping);
    void flush();
    // The SDL texture holding `texture`'s current pixels; null when it has none to show.
    SDL_Texture* textureFor(const Texture2D* texture);

    SDL_Renderer* mRenderer = nullptr;
    const View* mView = nullptr;
    // The software renderer draws whole pixels only, and copies an upright quad as a plain blit
    // only when its size comes out exact: corners are rounded to pixels for it.
    bool mSnapToPixels = false;
    Color4B mClearColor{0, 0, 0, 255};
    // Every texture this backend made, with the engine texture it was made for. A handle found on
    // a Texture2D counts only when it is listed here for that same texture: a handle left by an
    // earlier backend, or a texture freed without notice, is never trusted.
    std::unordered_map<SDL_Texture*, const Texture2D*> mOwners;
    std::unordered_set<std::string> mWarned; // textures without pixels, logged once each
    std::vector<uint8_t> mUpload;            // pixels converted for upload

    // The batch being built; reused from frame to frame.
    std::vector<SDL_Vertex> mVertices;
    std::vector<int> mIndices;
    const Texture2D* mBatchTexture = nullptr;
    SDL_Texture* mBatchSdlTexture = nullptr;
    BlendMode mBatchBlend = BlendMode::Alpha;
    size_t mBatches = 0;
    bool mGeometryLogged = false;

    // The offscreen target of renderToPixels, kept while the size stays the same.
    SDL_Texture* mTarget = nullptr;
    int mTargetWidth = 0;
    int mTargetHeight = 0;
};

} // namespace eng
