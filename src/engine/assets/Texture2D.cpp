// Texture2D.
#include "engine/assets/Texture2D.h"

#include "engine/render/RenderBackend.h"
#include "engine/scene/Director.h"

namespace eng {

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
    return true;
}

Texture2D::~Texture2D() {
    if (!backendHandle) return;
    if (Director* director = Director::getInstanceIfAlive())
        if (RenderBackend* backend = director->getRenderBackend()) backend->textureDestroyed(this);
}

void Texture2D::updatePixels(int width, int height, std::vector<uint8_t> rgba) {
    mWidth = width;
    mHeight = height;
    mPixels = std::move(rgba);
    ++mVersion;
}

} // namespace eng
