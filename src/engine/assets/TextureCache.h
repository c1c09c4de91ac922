// Pictures by file name, loaded once. A picture that cannot be loaded gives a shared stand-in
// of a known size (kStandInSize) and one log line, so the game goes on.
#pragma once

#include "engine/assets/Texture2D.h"

#include <string>
#include <unordered_map>

namespace eng {

class TextureCache {
public:
    static TextureCache& getInstance();
    static constexpr int kStandInSize = 32;

    // The picture under `path` (an asset path or an absolute one); never null.
    Texture2D* addImage(const std::string& path);
    // A picture made in memory (render targets, decoded particle images) under a key of its own.
    Texture2D* addTexture(const std::string& key, Texture2D* texture);
    // Decodes encoded image bytes (PNG, JPEG...) under `key`; the stand-in when they do not decode.
    Texture2D* addImageFromBytes(const std::string& key, const std::string& bytes);
    // Null when nothing is cached under that name.
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    Texture2D* getStandIn();
    size_t size() const { return mTextures.size(); }

    // Decodes bytes into a texture: the size always, the pixels only when the backend needs them.
    static Texture2D* decode(const std::string& bytes, const std::string& name, bool withPixels);

private:
    TextureCache() = default;
    ~TextureCache();
    std::unordered_map<std::string, Texture2D*> mTextures;
    Texture2D* mStandIn = nullptr;
};

// Whether decoded pictures keep their pixels for the current backend.
bool backendNeedsPixels();

} // namespace eng
