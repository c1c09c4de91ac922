// A picture drawn from a scene: renderScene() draws the scene once, design units one to one from
// the design surface's bottom-left corner, into the node's own texture (through the backend the
// textures were handed; blank without a pixel backend). The node shows it through its sprite.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace eng {

class Sprite;
class Texture2D;

class RenderTexture : public Node {
public:
    // Null when either size is not positive.
    static RenderTexture* create(int width, int height);
    bool init(int width, int height);

    // Draws `scene` (usually the running one) as it stands. False when no pixels were drawn (a
    // backend without pixels, or no backend, or no scene): the picture then stays blank, at its
    // full size.
    bool renderScene(Node* scene);

    // The texture holds the picture bottom row first, as render targets traditionally do: the
    // node's sprite is flipped vertically to show it upright, and so must be any sprite made
    // from the texture.
    Texture2D* getTexture() const { return mTexture.get(); }
    // A child of this node, centred on it.
    Sprite* getSprite() const { return mSprite; }
    int getPixelsWide() const { return mWidth; }
    int getPixelsHigh() const { return mHeight; }

private:
    RefPtr<Texture2D> mTexture;
    Sprite* mSprite = nullptr;
    int mWidth = 0;
    int mHeight = 0;
};

} // namespace eng
