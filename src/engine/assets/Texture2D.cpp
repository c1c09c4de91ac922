// Texture2D: pixel and design sizes, and the process-wide content scale for file pictures.
#include "engine/assets/Texture2D.h"

#include "engine/render/RenderBackend.h"

namespace eng {

namespace {
// Set once at start-up, before any picture is loaded; textures are made on the main thread only.
float gContentScaleFactor = 1.f;
RenderBackend* gBackend = nullptr;
} // namespace

void Texture2D::setContentScaleFactor(float factor) {
    gContentScaleFactor = factor > 0.f ? factor : 1.f;
}

float Texture2D::getContentScaleFactor() {
    return gContentScaleFactor;
}

void Texture2D::setRenderBackend(RenderBackend* backend) {
    gBackend = backend;
}

RenderBackend* Texture2D::getRenderBackend() {
    return gBackend;
}

// Keeps a picture's size and bytes for the render backend. A negative size makes init fail.
// updatePixels raises the version, which tells backends their copy is stale. On destruction the
// backend is told only if a handle was set and the director and backend still exist.
Texture2D* Texture2D::create(int width, int height, std::vector<uint8_t> rgba, const std::string& name) {
    return createWith<Texture2D>(width, height, std::move(rgba), name);
}

bool Texture2D::init(int width, int height, std::vector<uint8_t> rgba, const std::string& name) {
    if (width < 0 || height < 0) return false;
    mWidth = width;
    mHeight = height;
    mPixels = std::move(rgba);
    mName = name;
    setContentScale(1.f);
    return true;
}

void Texture2D::setContentScale(float scale) {
    mContentScale = scale > 0.f ? scale : 1.f;
    mContentSize = {static_cast<float>(mWidth) / mContentScale, static_cast<float>(mHeight) / mContentScale};
}

Texture2D::~Texture2D() {
    if (backendHandle && gBackend) gBackend->textureDestroyed(this);
}

void Texture2D::updatePixels(int width, int height, std::vector<uint8_t> rgba) {
    mWidth = width;
    mHeight = height;
    mPixels = std::move(rgba);
    setContentScale(mContentScale);
    ++mVersion;
}

} // namespace eng
