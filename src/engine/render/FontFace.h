// One FreeType face (a file and a face index in it) with its rendered glyph bitmaps.
// Internal to the text code: this header pulls in FreeType, which callers of the engine never see.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// Coverage of one glyph, one byte per pixel, rows top to bottom. (left, top) is the offset of
// the top-left pixel from the pen on the baseline, top growing upwards.
struct GlyphBitmap {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

class FontFace {
public:
    // Null (with one log line) when the file cannot be opened or has no outlines.
    static std::unique_ptr<FontFace> open(FT_Library library, const std::string& file, int index);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& getFile() const { return mFile; }
    int getIndex() const { return mIndex; }
    const std::string& getFamilyName() const { return mFamily; }

    // 0 when the face has no glyph for the code point.
    uint32_t glyphIndex(char32_t cp) const;
    // Metrics in ems (multiply by the font size); unhinted, so they do not depend on the scale.
    float advance(uint32_t glyph) const;
    float getAscender() const { return mAscender; }
    float getDescender() const { return mDescender; }
    float getLineHeight() const { return mLineHeight; }

    // The glyph rendered at `pixelSize` pixels per em. The reference lives until the next call
    // (the cache is dropped whole when it grows too big), so copy the pixels out at once.
    const GlyphBitmap& bitmap(uint32_t glyph, float pixelSize);

private:
    FontFace(FT_Face face, std::string file, int index);

    FT_Face mFace = nullptr;
    std::string mFile;
    int mIndex = 0;
    std::string mFamily;
    float mAscender = 0.f;
    float mDescender = 0.f;
    float mLineHeight = 0.f;
    long mCurrentSize = -1; // 26.6 pixels per em last given to FreeType
    // Key: 26.6 pixel size in the high 32 bits, glyph index in the low.
    std::unordered_map<uint64_t, GlyphBitmap> mBitmaps;
};

} // namespace eng
