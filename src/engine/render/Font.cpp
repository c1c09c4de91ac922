// Glyph resolution along the fallback chain, cached per code point.
#include "engine/render/Font.h"

#include "engine/render/FontCache.h"
#include "engine/render/FontFace.h"

namespace eng {

namespace {

// Resolves code points to glyphs and scales the primary face's metrics by the requested size.
// glyph() keeps low code points in a flat table and the rest in a map, calling resolve() only when
// an entry is not there yet. Without a primary face, the name getters return this shared string,
// so their references stay valid.
const std::string kEmpty;

} // namespace

Font::Font(FontCache& cache, FontFace* primary) : mCache(cache), mPrimary(primary) {}

const std::string& Font::getFamilyName() const {
    return mPrimary ? mPrimary->getFamilyName() : kEmpty;
}

const std::string& Font::getFile() const {
    return mPrimary ? mPrimary->getFile() : kEmpty;
}

float Font::getLineHeight(float size) const {
    return mPrimary ? mPrimary->getLineHeight() * size : 0.f;
}

float Font::getAscender(float size) const {
    return mPrimary ? mPrimary->getAscender() * size : 0.f;
}

float Font::getDescender(float size) const {
    return mPrimary ? mPrimary->getDescender() * size : 0.f;
}

const Font::Glyph& Font::glyph(char32_t cp) {
    if (cp < mAscii.size()) {
        // The flag marks filled slots because resolve() can return a default Glyph.
        if (!mAsciiResolved[cp]) {
            mAscii[cp] = resolve(cp);
            mAsciiResolved[cp] = true;
        }
        return mAscii[cp];
    }
    auto found = mOthers.find(cp);
    if (found != mOthers.end()) return found->second;
    return mOthers.emplace(cp, resolve(cp)).first->second;
}

Font::Glyph Font::resolve(char32_t cp) {
    // Without a primary face the fallbacks are not searched either.
    if (mPrimary == nullptr) return {};
    uint32_t index = mPrimary->glyphIndex(cp);
    if (index != 0) return {mPrimary, index, mPrimary->advance(index)};
    Glyph fallback = mCache.findFallbackGlyph(cp);
    if (fallback.face != nullptr) return fallback;
    // Found nowhere: the primary's glyph 0 stands in with its own advance, and glyph() caches this
    // miss like a hit.
    return {mPrimary, 0, mPrimary->advance(0)};
}

const std::string& getFaceFamilyName(const FontFace* face) {
    return face ? face->getFamilyName() : kEmpty;
}

} // namespace eng
