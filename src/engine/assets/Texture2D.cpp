// Texture2D.
#include "engine/assets/Texture2D.h"

#include "engine/render/RenderBackend.h"

namespace eng {

namespace {
RenderBackend* gBackend = nullptr;
}

void Texture2D::setRenderBackend(RenderBackend* backend) {
    gBackend = backend;
}

RenderBackend* Texture2D::getRenderBackend() {
    return gBackend;
}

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
    if (backendHandle && gBackend) gBackend->textureDestroyed(this);
}

void Texture2D::updatePixels(int width, int height, std::vector<uint8_t> rgba) {
    mWidth = width;
    mHeight = height;
    mPixels = std::move(rgba);
    ++mVersion;
}

} // namespace eng
