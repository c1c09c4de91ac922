// Quads to SDL geometry. The software renderer turns an axis-aligned pair of triangles back into a
// rectangle copy, so unrotated sprites cost what a plain blit costs.
#include "engine/backend/sdl/SdlRenderBackend.h"

#include "engine/assets/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/core/View.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace eng {

namespace {

SDL_BlendMode sdlBlend(BlendMode mode) {
    switch (mode) {
    case BlendMode::Additive:
        return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
        return SDL_BLENDMODE_MUL;
    case BlendMode::Alpha:
        break;
    }
    return SDL_BLENDMODE_BLEND;
}

// Textures are kept in the layout window surfaces use, so the software renderer blends them with
// its fast same-layout blitters rather than converting every pixel it draws.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

// Whether the quad's bottom edge runs along the texture's v axis: a sheet frame stored turned.
bool isTurned(const DrawQuad& quad) {
    return std::abs(quad.uv[1].y - quad.uv[0].y) > std::abs(quad.uv[1].x - quad.uv[0].x);
}

} // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, const View* view)
    : mRenderer(renderer), mView(view) {
    assert(renderer);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) mSnapToPixels = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderBackend::~SdlRenderBackend() {
    // The engine textures may live on (the texture cache outlives backends); their stale handles
    // are recognised as not ours by whichever backend meets them next.
    for (auto& [sdlTexture, owner] : mOwners)
        SDL_DestroyTexture(sdlTexture);
    if (mTarget) SDL_DestroyTexture(mTarget);
}

SdlRenderBackend::Mapping SdlRenderBackend::outputMapping() const {
    int outWidth = 0;
    int outHeight = 0;
    SDL_GetRendererOutputSize(mRenderer, &outWidth, &outHeight);
    Mapping mapping;
    mapping.offsetY = static_cast<float>(outHeight);
    if (!mView) return mapping;

    Size design = mView->getDesignResolutionSize();
    Size frame = mView->getFrameSize();
    Vec2 scale = mView->getScale();
    // Frame sizes are window points; on a HiDPI screen the output has more pixels than points.
    float pixelsX = frame.width > 0 ? static_cast<float>(outWidth) / frame.width : 1.f;
    float pixelsY = frame.height > 0 ? static_cast<float>(outHeight) / frame.height : 1.f;
    // Letterboxing policies centre the design surface, as View::frameToDesign expects.
    float borderX = (frame.width - design.width * scale.x) * 0.5f;
    float borderY = (frame.height - design.height * scale.y) * 0.5f;
    mapping.scaleX = scale.x * pixelsX;
    mapping.offsetX = borderX * pixelsX;
    mapping.scaleY = scale.y * pixelsY;
    mapping.offsetY = (borderY + design.height * scale.y) * pixelsY;
    return mapping;
}

float SdlRenderBackend::textScale() const {
    Mapping mapping = outputMapping();
    float scale = std::max(mapping.scaleX, mapping.scaleY);
    return std::max(1.f, std::ceil(scale * 4.f - 0.01f) / 4.f);
}

void SdlRenderBackend::render(const DrawList& list) {
    SDL_SetRenderTarget(mRenderer, nullptr);
    SDL_SetRenderDrawColor(mRenderer, mClearColor.r, mClearColor.g, mClearColor.b, mClearColor.a);
    SDL_RenderClear(mRenderer);
    drawList(list, outputMapping());
    SDL_RenderPresent(mRenderer);
}

bool SdlRenderBackend::renderToPixels(const DrawList& list, int width, int height,
                                      std::vector<uint8_t>& rgba) {
    rgba.assign(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4, 0);
    if (width <= 0 || height <= 0) return false;
    if (mTarget && (mTargetWidth != width || mTargetHeight != height)) {
        SDL_DestroyTexture(mTarget);
        mTarget = nullptr;
    }
    if (!mTarget) {
        mTarget =
            SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!mTarget) {
            log("Cannot make a %dx%d render target: %s", width, height, SDL_GetError());
            return false;
        }
        mTargetWidth = width;
        mTargetHeight = height;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(mRenderer);
    SDL_SetRenderTarget(mRenderer, mTarget);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 0);
    SDL_RenderClear(mRenderer);
    // One design unit per pixel, the design origin at the picture's bottom-left corner.
    Mapping mapping;
    mapping.offsetY = static_cast<float>(height);
    drawList(list, mapping);
    bool read = SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
    SDL_SetRenderTarget(mRenderer, previous);
    if (!read) log("Cannot read the render target back: %s", SDL_GetError());
    return read;
}

void SdlRenderBackend::drawList(const DrawList& list, const Mapping& mapping) {
    mBatches = 0;
    mVertices.clear();
    mIndices.clear();
    mBatchTexture = nullptr;
    mBatchSdlTexture = nullptr;
    mBatchBlend = BlendMode::Alpha;
    for (const DrawQuad& quad : list.quads()) {
        if (quad.texture != mBatchTexture || quad.blend != mBatchBlend) {
            flush();
            SDL_Texture* sdlTexture = nullptr;
            if (quad.texture) {
                sdlTexture = textureFor(quad.texture);
                if (!sdlTexture) continue;
            }
            mBatchTexture = quad.texture;
            mBatchSdlTexture = sdlTexture;
            mBatchBlend = quad.blend;
        }
        int base = static_cast<int>(mVertices.size());
        SDL_Color color{quad.color.r, quad.color.g, quad.color.b, quad.color.a};
        auto vertex = [&](int corner) {
            const Vec2& p = quad.corners[corner];
            SDL_Vertex v{};
            v.position = {mapping.scaleX * p.x + mapping.offsetX, mapping.offsetY - mapping.scaleY * p.y};
            if (mSnapToPixels)
                v.position = {static_cast<float>(std::lrint(v.position.x)),
                              static_cast<float>(std::lrint(v.position.y))};
            v.color = color;
            v.tex_coord = {quad.uv[corner].x, quad.uv[corner].y};
            mVertices.push_back(v);
        };
        // Corners are bl, br, tl, tr: triangles (bl, br, tl) and (tl, br, tr).
        if (isTurned(quad)) {
            // SDL's software renderer copies a pair of triangles that share an edge as a plain
            // rectangle, which cannot show a picture stored turned; unshared corners keep them
            // two true triangles.
            for (int corner : {0, 1, 2, 2, 1, 3}) {
                mIndices.push_back(static_cast<int>(mVertices.size()));
                vertex(corner);
            }
        } else {
            for (int corner = 0; corner < 4; ++corner)
                vertex(corner);
            for (int index : {0, 1, 2, 2, 1, 3})
                mIndices.push_back(base + index);
        }
    }
    flush();
}

void SdlRenderBackend::flush() {
    if (mIndices.empty()) return;
    if (mBatchSdlTexture) {
        SDL_SetTextureBlendMode(mBatchSdlTexture, sdlBlend(mBatchBlend));
    } else {
        SDL_SetRenderDrawBlendMode(mRenderer, sdlBlend(mBatchBlend));
    }
    if (SDL_RenderGeometry(mRenderer, mBatchSdlTexture, mVertices.data(), static_cast<int>(mVertices.size()),
                           mIndices.data(), static_cast<int>(mIndices.size())) != 0 &&
        !mGeometryLogged) {
        mGeometryLogged = true;
        log("SDL geometry failed: %s", SDL_GetError());
    }
    ++mBatches;
    mVertices.clear();
    mIndices.clear();
}

SDL_Texture* SdlRenderBackend::textureFor(const Texture2D* texture) {
    auto* handle = static_cast<SDL_Texture*>(texture->backendHandle);
    if (handle) {
        auto owner = mOwners.find(handle);
        if (owner == mOwners.end() || owner->second != texture) handle = nullptr;
    }
    if (handle && texture->backendVersion == texture->getVersion()) return handle;

    int width = texture->getPixelsWide();
    int height = texture->getPixelsHigh();
    size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (width <= 0 || height <= 0 || texture->getPixels().size() < bytes) {
        if (mWarned.insert(texture->getName()).second)
            log("Texture without pixels, not drawn: %s", texture->getName().c_str());
        return nullptr;
    }
    if (handle) {
        int oldWidth = 0;
        int oldHeight = 0;
        SDL_QueryTexture(handle, nullptr, nullptr, &oldWidth, &oldHeight);
        if (oldWidth != width || oldHeight != height) {
            mOwners.erase(handle);
            SDL_DestroyTexture(handle);
            handle = nullptr;
        }
    }
    if (!handle) {
        handle = SDL_CreateTexture(mRenderer, kTextureFormat, SDL_TEXTUREACCESS_STATIC, width, height);
        if (!handle) {
            if (mWarned.insert(texture->getName()).second)
                log("Cannot make an SDL texture for %s: %s", texture->getName().c_str(), SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
        mOwners[handle] = texture;
    }
    mUpload.resize(bytes);
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, texture->getPixels().data(), width * 4,
                      kTextureFormat, mUpload.data(), width * 4);
    SDL_UpdateTexture(handle, nullptr, mUpload.data(), width * 4);
    // The handle fields are the backend's own slot on the texture, whatever constness the draw
    // list gives it.
    auto* writable = const_cast<Texture2D*>(texture);
    writable->backendHandle = handle;
    writable->backendVersion = texture->getVersion();
    return handle;
}

void SdlRenderBackend::textureDestroyed(const Texture2D* texture) {
    auto* handle = static_cast<SDL_Texture*>(texture->backendHandle);
    auto owner = mOwners.find(handle);
    if (owner == mOwners.end() || owner->second != texture) return;
    mOwners.erase(owner);
    SDL_DestroyTexture(handle);
}

} // namespace eng
