// Opening a FreeType face, reading its em-relative metrics and rendering glyph coverage.
#include "engine/render/FontFace.h"

#include "engine/core/Log.h"

#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

// Glyph bitmaps a face keeps before dropping them all; a few thousand covers every label of a
// screen at two sizes, and a dropped cache only costs re-rendering.
constexpr size_t kMaxCachedBitmaps = 4096;

} // namespace

std::unique_ptr<FontFace> FontFace::open(FT_Library library, const std::string& file, int index) {
    FT_Face face = nullptr;
    if (library == nullptr || FT_New_Face(library, file.c_str(), index, &face) != 0) {
        log("Cannot open font file '%s' (face %d)", file.c_str(), index);
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        log("Font file '%s' has no outlines", file.c_str());
        FT_Done_Face(face);
        return nullptr;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE); // keeps the default charmap if there is none
    return std::unique_ptr<FontFace>(new FontFace(face, file, index));
}

FontFace::FontFace(FT_Face face, std::string file, int index)
    : mFace(face), mFile(std::move(file)), mIndex(index),
      mFamily(face->family_name ? face->family_name : "") {
    float em = static_cast<float>(face->units_per_EM);
    mAscender = static_cast<float>(face->ascender) / em;
    mDescender = static_cast<float>(face->descender) / em;
    mLineHeight = static_cast<float>(face->height) / em;
    if (mLineHeight <= 0.f) mLineHeight = mAscender - mDescender;
}

FontFace::~FontFace() {
    FT_Done_Face(mFace);
}

uint32_t FontFace::glyphIndex(char32_t cp) const {
    return static_cast<uint32_t>(FT_Get_Char_Index(mFace, static_cast<FT_ULong>(cp)));
}

float FontFace::advance(uint32_t glyph) const {
    FT_Fixed units = 0;
    if (FT_Get_Advance(mFace, glyph, FT_LOAD_NO_SCALE, &units) != 0) return 0.f;
    return static_cast<float>(units) / static_cast<float>(mFace->units_per_EM);
}

const GlyphBitmap& FontFace::bitmap(uint32_t glyph, float pixelSize) {
    long size = std::clamp(std::lround(pixelSize * 64.f), 64L, 64L * 2048L);
    uint64_t key = (static_cast<uint64_t>(size) << 32) | glyph;
    auto found = mBitmaps.find(key);
    if (found != mBitmaps.end()) return found->second;
    if (mBitmaps.size() >= kMaxCachedBitmaps) mBitmaps.clear();

    GlyphBitmap& out = mBitmaps[key];
    if (size != mCurrentSize) {
        if (FT_Set_Char_Size(mFace, 0, size, 72, 72) != 0) return out;
        mCurrentSize = size;
    }
    // Light hinting only moves outlines vertically, so the shapes keep the unhinted advances
    // the layout was made with.
    if (FT_Load_Glyph(mFace, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return out;
    if (FT_Render_Glyph(mFace->glyph, FT_RENDER_MODE_LIGHT) != 0) return out;
    const FT_Bitmap& src = mFace->glyph->bitmap;
    if (src.pixel_mode != FT_PIXEL_MODE_GRAY && src.pixel_mode != FT_PIXEL_MODE_MONO) return out;

    out.left = mFace->glyph->bitmap_left;
    out.top = mFace->glyph->bitmap_top;
    out.width = static_cast<int>(src.width);
    out.height = static_cast<int>(src.rows);
    out.coverage.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    // A negative pitch means the rows are stored bottom-up; adding the pitch always goes one row down.
    const uint8_t* top = src.buffer;
    if (src.pitch < 0) top -= static_cast<ptrdiff_t>(src.pitch) * (out.height - 1);
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* row = top + static_cast<ptrdiff_t>(y) * src.pitch;
        uint8_t* dst = out.coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width);
        if (src.pixel_mode == FT_PIXEL_MODE_GRAY) {
            std::memcpy(dst, row, static_cast<size_t>(out.width));
        } else {
            for (int x = 0; x < out.width; ++x)
                dst[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        }
    }
    return out;
}

} // namespace eng
