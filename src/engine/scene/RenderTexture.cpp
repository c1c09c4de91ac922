// RenderTexture: visit a scene into a draw list of its own and let the backend draw it.
#include "engine/scene/RenderTexture.h"

#include "engine/assets/Texture2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <vector>

namespace eng {

// Renders a scene to pixels and keeps them in a texture that a flipped child sprite shows. init()
// makes the texture and the sprite once, at a fixed size. Each renderScene() call then visits the
// scene into a fresh draw list, hands that to the backend and replaces the texture's pixels, so it
// can be repeated to refresh the picture.
RenderTexture* RenderTexture::create(int width, int height) {
    return createWith<RenderTexture>(width, height);
}

bool RenderTexture::init(int width, int height) {
    if (width <= 0 || height <= 0 || !Node::init()) return false;
    mWidth = width;
    mHeight = height;
    mTexture = Texture2D::create(width, height, {}, "<render-texture>");
    mSprite = Sprite::createWithTexture(mTexture.get());
    // createWithTexture() returns null for a null texture, so both results can be tested together
    // here.
    if (!mTexture || !mSprite) return false;
    Size size{static_cast<float>(width), static_cast<float>(height)};
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    mSprite->setFlippedY(true);
    mSprite->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(mSprite);
    return true;
}

bool RenderTexture::renderScene(Node* scene) {
    RenderBackend* backend = Texture2D::getRenderBackend();
    if (!backend || !backend->needsPixels() || !scene) return false;

    DrawList list;
    DrawContext context{list, backend->textScale() > 0.f ? backend->textScale() : 1.f};
    scene->visit(context, AffineTransform::identity(), false);
    std::vector<uint8_t> rgba;
    bool drawn = backend->renderToPixels(list, mWidth, mHeight, rgba);
    // If the backend left the buffer empty, this fills it with zeros, so the texture still gets a
    // full-size picture: 4 by 3 pixels take 48 bytes.
    rgba.resize(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight) * 4);
    // Rows come top first; the texture keeps them bottom first.
    size_t rowBytes = static_cast<size_t>(mWidth) * 4;
    // Rows are swapped from both ends inwards. With a height of 5, rows 0 and 4 change places,
    // then 1 and 3, and row 2 stays.
    for (int top = 0, bottom = mHeight - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(rgba.begin() + static_cast<long>(top * rowBytes),
                         rgba.begin() + static_cast<long>((top + 1) * rowBytes),
                         rgba.begin() + static_cast<long>(bottom * rowBytes));
    mTexture->updatePixels(mWidth, mHeight, std::move(rgba));
    return drawn;
}

} // namespace eng
