// The picture a widget shows: a file through the texture cache or a frame of the sprite frame
// cache, drawn to fill a box of the widget's content space. Cropping keeps only part of the
// box (a loading bar's filled part, a clipping panel's inside) with texture coordinates to match.
#pragma once

#include "engine/assets/SpriteFrame.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"

#include <string>

namespace eng::ui {

// Where a picture name is looked up: a file (LOCAL) or a sprite frame (PLIST).
enum class TextureResType { LOCAL, PLIST };

class Picture {
public:
    // An empty name clears the picture and returns false. A file that cannot be read, or a frame
    // that is not in the cache, shows the texture cache's stand-in (one log line).
    bool load(const std::string& name, TextureResType type);
    void clear();
    bool isLoaded() const { return static_cast<bool>(mTexture); }
    const std::string& getName() const { return mName; }
    TextureResType getType() const { return mType; }
    Texture2D* getTexture() const { return mTexture.get(); }
    // The untrimmed picture size in design units; zero when nothing is loaded.
    const Size& getOriginalSize() const { return mOriginal; }

    // Adds one quad showing the picture stretched over `box` (node space, origin at the corner),
    // keeping only the part inside `keep`; nothing when that part is empty.
    void draw(DrawList& list, const AffineTransform& world, const Size& box, const Rect& keep, Color4B color,
              const void* owner) const;
    void draw(DrawList& list, const AffineTransform& world, const Size& box, Color4B color,
              const void* owner) const {
        draw(list, world, box, Rect({}, box), color, owner);
    }

private:
    std::string mName;
    TextureResType mType = TextureResType::LOCAL;
    RefPtr<Texture2D> mTexture;
    Rect mRect;
    bool mRotated = false;
    Vec2 mOffset;
    Size mOriginal;
};

// Crops a quad whose corners form an axis-aligned rectangle (bl, br, tl, tr, possibly mirrored)
// to `keep`, interpolating its texture coordinates. False when nothing of it is left.
bool cropQuad(DrawQuad& quad, const Rect& keep);

// Whether the four corners form an axis-aligned rectangle in the order cropQuad expects.
bool isAxisAligned(const DrawQuad& quad, float epsilon = 1e-3f);

} // namespace eng::ui
