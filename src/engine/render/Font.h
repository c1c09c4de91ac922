// A font as a label sees it: a primary face plus the fallback chain for glyphs it lacks
// (a CJK face, the default sans, then any installed face that has the glyph).
// Fonts are owned by the FontCache and live as long as it does.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace eng {

class FontCache;
class FontFace;

class Font {
public:
    // The face and glyph that draw one code point. The advance is in ems.
    struct Glyph {
        FontFace* face = nullptr;
        uint32_t index = 0;
        float advance = 0.f;
    };

    Font(FontCache& cache, FontFace* primary);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Empty when no face at all could be opened (then every glyph is empty and has no advance).
    const std::string& getFamilyName() const;
    const std::string& getFile() const;
    FontFace* getPrimaryFace() const { return mPrimary; }

    // Metrics of the primary face in design units for a font of `size` design units.
    // The descender is negative (below the baseline).
    float getLineHeight(float size) const;
    float getAscender(float size) const;
    float getDescender(float size) const;

    // The first face in the chain that has `cp`; the primary face's missing-glyph box when none does.
    // Cached: a warm lookup is one table or hash access.
    const Glyph& glyph(char32_t cp);

private:
    Glyph resolve(char32_t cp);

    FontCache& mCache;
    FontFace* mPrimary = nullptr;
    std::array<Glyph, 128> mAscii{};
    std::array<bool, 128> mAsciiResolved{};
    std::unordered_map<char32_t, Glyph> mOthers;
};

// Family name of a face a glyph came from, for tests and logs; empty for null.
const std::string& getFaceFamilyName(const FontFace* face);

} // namespace eng
