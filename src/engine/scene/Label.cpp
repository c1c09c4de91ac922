// Label: lays the text out on every change that affects it, and draws the layout into its texture
// lazily at draw time, at the text scale the draw context carries.
#include "engine/scene/Label.h"

#include "engine/assets/FileUtils.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontCache.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

namespace {

// Font names given to labels are asset names first; the cache learns that once.
Font* fontNamed(const std::string& name) {
    static bool resolverSet = false;
    // The flag is set once per process, so later calls go straight to the cache lookup.
    if (!resolverSet) {
        resolverSet = true;
        FontCache::getInstance().setPathResolver(
            [](const std::string& file) { return FileUtils::getInstance().fullPathForFilename(file); });
    }
    return FontCache::getInstance().getFont(name);
}

int pixelExtent(float designUnits, float scale) {
    // The small allowance absorbs float error: a product of 100.00005 gives 100 pixels, not 101,
    // while 100.4 still rounds up to 101. Negative extents become 0.
    return std::max(0, static_cast<int>(std::ceil(designUnits * scale - 1e-4f)));
}

} // namespace

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    Label* label = new (std::nothrow) Label();
    if (label && label->initWithFont(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        label->autorelease();
        return label;
    }
    // Reached with null when the allocation failed, which delete accepts, or with a label whose
    // init failed.
    delete label;
    return nullptr;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createWithSystemFont(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
}

Label* Label::create() {
    return createWith<Label>();
}

bool Label::init() {
    return initWithFont("", "", 12.f, {}, TextHAlignment::Left, TextVAlignment::Top);
}

bool Label::initWithFont(const std::string& text, const std::string& font, float fontSize,
                         const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    setAnchorPoint({0.5f, 0.5f});
    // One texture serves the label for its whole life and is refilled as the text changes. The
    // check lets a repeated init keep it instead of leaking a reference.
    if (!mTexture) {
        mTexture = Texture2D::create(0, 0, {}, "label");
        if (!mTexture) return false;
        mTexture->retain();
    }
    mText = text;
    mFontName = font;
    mFont = fontNamed(font);
    mStyle.fontSize = fontSize;
    mStyle.box = dimensions;
    mStyle.hAlign = hAlignment;
    mStyle.vAlign = vAlignment;
    // Runs last because the layout reads the font, the text and the whole style set above.
    relayout();
    return true;
}

Label::~Label() {
    // Null when init could not create the texture.
    if (mTexture) mTexture->release();
}

void Label::setString(const std::string& text) {
    // Setting the same text again costs neither a layout nor a redraw of the texture.
    if (text == mText) return;
    mText = text;
    relayout();
}

void Label::setFontName(const std::string& font) {
    if (font == mFontName) return;
    mFontName = font;
    mFont = fontNamed(font);
    relayout();
}

void Label::setSystemFontSize(float size) {
    if (size == mStyle.fontSize) return;
    mStyle.fontSize = size;
    relayout();
}

void Label::setDimensions(float width, float height) {
    if (mStyle.box == Size(width, height)) return;
    mStyle.box = {width, height};
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    // Passes the other axis through unchanged, so setAlignment() alone decides whether a relayout
    // is due.
    setAlignment(alignment, mStyle.vAlign);
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    setAlignment(mStyle.hAlign, alignment);
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == mStyle.hAlign && v == mStyle.vAlign) return;
    mStyle.hAlign = h;
    mStyle.vAlign = v;
    relayout();
}

void Label::relayout() {
    mLayout.layout(*mFont, mText, mStyle);
    setContentSize(mLayout.getContentSize());
    // Only marks the texture, so several changes before the next draw cost one rasterisation. The
    // content size, in contrast, is up to date as soon as a setter returns.
    mTextureStale = true;
}

void Label::refreshTexture(float scale) {
    // A new scale alone redraws the pixels from the existing layout, which is in design units and
    // does not depend on the scale.
    if (!mTextureStale && scale == mTextureScale) return;
    mTextureStale = false;
    mTextureScale = scale;
    if (backendNeedsPixels()) {
        TextBitmap bitmap;
        mLayout.rasterize(scale, bitmap);
        // The pads are kept because draw() needs them on later frames too, when the bitmap is gone
        // and the texture is not refreshed.
        mPadLeft = bitmap.padLeft;
        mPadTop = bitmap.padTop;
        mPadRight = bitmap.padRight;
        mPadBottom = bitmap.padBottom;
        mTexture->updatePixels(bitmap.width, bitmap.height, std::move(bitmap.pixels));
        return;
    }
    // Pads left from an earlier rasterisation would shift and stretch the quad, as this size
    // covers the content box alone.
    mPadLeft = mPadTop = mPadRight = mPadBottom = 0;
    // Without pixels the texture only tells its size.
    int width = pixelExtent(mContentSize.width, scale);
    int height = pixelExtent(mContentSize.height, scale);
    if (width != mTexture->getPixelsWide() || height != mTexture->getPixelsHigh())
        mTexture->updatePixels(width, height, {});
}

void Label::draw(DrawContext& context, const AffineTransform& world) {
    // Leaves before refreshTexture(), so a label that would show nothing does no pixel work; a
    // stale texture stays stale until the label is visible.
    if (mLayout.getGlyphs().empty() || mDisplayedOpacity == 0 || mTextColor.a == 0) return;
    float scale = context.textScale > 0.f ? context.textScale : 1.f;
    refreshTexture(scale);
    // Also protects the divisions by the pixel size below.
    if (mTexture->getPixelsWide() == 0 || mTexture->getPixelsHigh() == 0) return;

    // The bitmap is the content rounded up to whole pixels, inside the pads. The quad covers the
    // content, or the whole bitmap on a side with a pad, so ink past the content box shows too.
    float pixelsWide = static_cast<float>(mTexture->getPixelsWide());
    float pixelsHigh = static_cast<float>(mTexture->getPixelsHigh());
    float left = -static_cast<float>(mPadLeft) / scale;
    // The node's y axis grows upwards while bitmap rows run downwards, so the first row sits at
    // the content height plus the top pad.
    float top = mContentSize.height + static_cast<float>(mPadTop) / scale;
    // Without a right pad the quad stops at the exact content width, not at the rounded-up pixel
    // edge, so the text box is not widened by a fraction of a pixel.
    float right = mPadRight > 0 ? left + pixelsWide / scale : mContentSize.width;
    float bottom = mPadBottom > 0 ? top - pixelsHigh / scale : 0.f;
    // The share of the bitmap the quad shows. Content 50.2 wide at scale 2 fills 101 pixels;
    // without pads u is 100.4 / 101, about 0.994, which keeps the glyphs unstretched. With a right
    // pad the quad spans the whole bitmap and u is 1. The cap stops rounding from sampling past
    // the edge.
    float u = std::min(1.f, (right - left) * scale / pixelsWide);
    float v = std::min(1.f, (top - bottom) * scale / pixelsHigh);
    DrawQuad quad;
    // Corners go bottom left, bottom right, top left, top right, and the uv entries must keep that
    // order. The top corners take v = 0, the bitmap's first row.
    quad.corners[0] = world.apply({left, bottom});
    quad.corners[1] = world.apply({right, bottom});
    quad.corners[2] = world.apply({left, top});
    quad.corners[3] = world.apply({right, top});
    quad.uv[0] = {0.f, v};
    quad.uv[1] = {u, v};
    quad.uv[2] = {0.f, 0.f};
    quad.uv[3] = {u, 0.f};
    // Multiplies two channels with 255 as one: 200 and 128 give 25600 / 255, cut to 100. The
    // product is computed as int, so it cannot overflow a byte.
    auto tint = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); };
    quad.color = {tint(mTextColor.r, mDisplayedColor.r), tint(mTextColor.g, mDisplayedColor.g),
                  tint(mTextColor.b, mDisplayedColor.b), tint(mTextColor.a, mDisplayedOpacity)};
    quad.texture = mTexture;
    quad.owner = this;
    context.list.add(quad);
}

} // namespace eng
