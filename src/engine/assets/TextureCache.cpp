// Texture cache: stb_image decoding, real sizes in every backend, the stand-in picture.
#include "engine/assets/TextureCache.h"

#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Director.h"

#include <stb_image.h>

namespace eng {

bool backendNeedsPixels() {
    Director* director = Director::getInstanceIfAlive();
    RenderBackend* backend = director ? director->getRenderBackend() : nullptr;
    return backend && backend->needsPixels();
}

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

TextureCache::~TextureCache() {
    // Backends may already be gone at exit; the textures just go.
    for (auto& [key, texture] : mTextures) texture->release();
    if (mStandIn) mStandIn->release();
}

Texture2D* TextureCache::decode(const std::string& bytes, const std::string& name, bool withPixels) {
    if (bytes.empty() || bytes.size() > 0x7fffffff) return nullptr;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!withPixels) {
        if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return nullptr;
        return Texture2D::create(width, height, {}, name);
    }
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) return nullptr;
    std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
    return Texture2D::create(width, height, std::move(rgba), name);
}

Texture2D* TextureCache::getStandIn() {
    if (mStandIn) return mStandIn;
    // Magenta and black squares: impossible to mistake for art.
    std::vector<uint8_t> rgba(static_cast<size_t>(kStandInSize * kStandInSize * 4));
    for (int y = 0; y < kStandInSize; ++y)
        for (int x = 0; x < kStandInSize; ++x) {
            bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            uint8_t* p = &rgba[static_cast<size_t>((y * kStandInSize + x) * 4)];
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    mStandIn = Texture2D::create(kStandInSize, kStandInSize, std::move(rgba), "<stand-in>");
    mStandIn->retain();
    mStandIn->setStandIn(true);
    return mStandIn;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    auto it = mTextures.find(path);
    if (it != mTextures.end()) return it->second;
    std::string bytes;
    Texture2D* texture = nullptr;
    if (FileUtils::getInstance().getContents(path, bytes)) texture = decode(bytes, path, backendNeedsPixels());
    if (!texture) {
        log("Missing or unreadable picture: %s", path.c_str());
        texture = getStandIn();
    }
    texture->retain();
    mTextures.emplace(path, texture);
    return texture;
}

Texture2D* TextureCache::addImageFromBytes(const std::string& key, const std::string& bytes) {
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    Texture2D* texture = decode(bytes, key, backendNeedsPixels());
    if (!texture) {
        log("Undecodable picture: %s", key.c_str());
        texture = getStandIn();
    }
    return addTexture(key, texture);
}

Texture2D* TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (!texture) return nullptr;
    texture->retain();
    auto it = mTextures.find(key);
    if (it != mTextures.end()) {
        it->second->release();
        it->second = texture;
    } else {
        mTextures.emplace(key, texture);
    }
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = mTextures.find(path);
    return it == mTextures.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& path) {
    auto it = mTextures.find(path);
    if (it == mTextures.end()) return;
    it->second->release();
    mTextures.erase(it);
}

void TextureCache::removeAllTextures() {
    for (auto& [key, texture] : mTextures) texture->release();
    mTextures.clear();
}

} // namespace eng
