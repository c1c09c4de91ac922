// Font lookup: files first, then fontconfig family matching; faces shared by (file, face index).
#include "engine/render/FontCache.h"

#include "engine/core/Log.h"
#include "engine/render/FontFace.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <vector>

namespace eng {

namespace {

const char* const kDefaultFamily = "sans-serif";
const char* const kCjkFamily = "WenQuanYi Micro Hei";
const char* const kCjkLang = "zh-cn";

// The strings are copies, so a result outlives the fontconfig pattern it was read from. `families`
// holds every name the matched font goes by, which lets findFont tell a real hit from a
// substitute.
struct Match {
    std::string file;
    int index = 0;
    std::vector<std::string> families;
};

// The size check comes first because std::equal reads as many characters from `b` as `a` has. The
// casts matter too: tolower is undefined for negative char values, which UTF-8 bytes can be.
bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool isGenericFamily(const std::string& name) {
    for (const char* generic : {"", "sans-serif", "sans", "serif", "monospace", "mono"}) {
        if (sameName(name, generic)) return true;
    }
    return false;
}

// Judges the spelling alone and never touches the disk: "fonts/Title" counts by its slash,
// "Title.TTF" by its extension in either case, and "Marker Felt" is a family name.
bool looksLikeFile(const std::string& name) {
    if (name.find('/') != std::string::npos) return true;
    std::string ext = std::filesystem::path(name).extension().string();
    for (const char* known : {".ttf", ".otf", ".ttc", ".otc", ".pfb", ".pfa", ".t1"}) {
        if (sameName(ext, known)) return true;
    }
    return false;
}

// Completes `pattern` with the system's rules and takes the best match; destroys `pattern`.
// With `cp`, only a match whose character set has the code point counts.
bool fontconfigMatch(FcPattern* pattern, Match& out, char32_t cp = 0) {
    // FcFontMatch expects both substitutions to have been made on the pattern first. It then
    // returns the nearest font it has, which may be of quite another family, so callers that care
    // must compare the names.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return false;
    bool ok = true;
    // The nearest match may still lack the character, so its own character set is checked. A `cp`
    // of 0 skips the check.
    if (cp != 0) {
        FcCharSet* charset = nullptr;
        ok = FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
             FcCharSetHasChar(charset, static_cast<FcChar32>(cp));
    }
    FcChar8* file = nullptr;
    ok = ok && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    if (ok) {
        // The string belongs to `match`, so it has to be copied before the pattern is destroyed
        // below.
        out.file = reinterpret_cast<const char*>(file);
        out.index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &out.index);
        FcChar8* family = nullptr;
        // A font may list several family names, for example one per language; the loop ends at the
        // first position without one.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
            out.families.emplace_back(reinterpret_cast<const char*>(family));
        }
    }
    FcPatternDestroy(match);
    return ok;
}

// The caller owns the returned pattern; here it always ends up in fontconfigMatch, which destroys
// it. Scalable fonts are asked for because FontFace::open rejects a face without outlines.
FcPattern* familyPattern(const char* family, const char* lang = nullptr) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    if (lang != nullptr) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    return pattern;
}

} // namespace

// Ownership is simple: mFaces owns the faces, mFontsByFace owns the fonts, and every other
// container or pointer here only refers to those. Neither owner drops an entry before the
// destructor, which is what keeps the raw pointers valid, including those handed to callers.
struct FontCache::Impl {
    explicit Impl(FontCache& owner) : mOwner(owner) {
        // A null library is a working state: FontFace::open then fails for each file, and fonts
        // are built on a null primary face.
        if (FT_Init_FreeType(&mLibrary) != 0) {
            mLibrary = nullptr;
            log("Cannot start FreeType; labels will be empty");
        }
        mFontconfigReady = FcInit() == FcTrue;
        if (!mFontconfigReady) log("Cannot start fontconfig; only font files can be used");
    }

    ~Impl() {
        // Fonts point at faces, and faces belong to the library: free them in that order.
        mFontsByName.clear();
        mFontsByFace.clear();
        mFaces.clear();
        if (mLibrary != nullptr) FT_Done_FreeType(mLibrary);
    }

    // The index is part of the key because one collection file holds several faces: index 0 and
    // index 1 of the same .ttc are two entries.
    FontFace* face(const std::string& file, int index) {
        auto key = std::make_pair(file, index);
        auto found = mFaces.find(key);
        if (found != mFaces.end()) return found->second.get();
        // A file that failed stays null in the map so it is neither retried nor logged again.
        return mFaces.emplace(key, FontFace::open(mLibrary, file, index)).first->second.get();
    }

    // Null when fontconfig is not running, finds nothing, or names a file that cannot be opened.
    // In the last case `families` has already been filled.
    FontFace* matchFamily(const std::string& family, std::vector<std::string>* families) {
        Match match;
        if (!mFontconfigReady || !fontconfigMatch(familyPattern(family.c_str()), match)) return nullptr;
        if (families != nullptr) *families = match.families;
        return face(match.file, match.index);
    }

    // One Font per face, so two names that lead to the same face share one object and its resolved
    // glyphs. Null is a valid key: it yields the one font that has no primary face.
    Font* fontFor(FontFace* primary) {
        std::unique_ptr<Font>& font = mFontsByFace[primary];
        if (!font) font = std::make_unique<Font>(mOwner, primary);
        return font.get();
    }

    // Matched on first use, and never null even if the system has no fonts, since fontFor accepts
    // a null face. Once setDefaultFont has set mDefault, the system is not asked here.
    Font* defaultFont() {
        if (mDefault == nullptr) mDefault = fontFor(matchFamily(kDefaultFamily, nullptr));
        return mDefault;
    }

    // The face of a font file to register; null with one log line when there is none.
    FontFace* registeredFace(const std::string& file, const char* what) {
        std::string path = findFile(file);
        FontFace* opened = path.empty() ? nullptr : face(path, 0);
        if (opened == nullptr) log("Font file '%s' for the %s cannot be opened; ignored", file.c_str(), what);
        return opened;
    }

    // Names already looked up may now resolve differently.
    void forgetLookups() {
        // Only remembered answers go. The fonts and faces stay, so a Font pointer a label already
        // holds remains usable.
        mFontsByName.clear();
        mFallbacks.clear();
    }

    FontFace* registeredFamily(const std::string& family) const {
        for (const auto& [name, registered] : mFamilies) {
            if (sameName(name, family)) return registered;
        }
        return nullptr;
    }

    // An absolute path is taken as it is or not at all. Otherwise the resolver goes first, but its
    // answer counts only if it is a regular file; failing that, the name is tried against the
    // working folder. The error_code overloads keep file system errors from throwing.
    std::string findFile(const std::string& name) const {
        if (name.empty()) return {};
        std::error_code error;
        if (std::filesystem::path(name).is_absolute()) {
            return std::filesystem::is_regular_file(name, error) ? name : std::string();
        }
        if (mResolver) {
            std::string path = mResolver(name);
            if (!path.empty() && std::filesystem::is_regular_file(path, error)) return path;
        }
        return std::filesystem::is_regular_file(name, error) ? name : std::string();
    }

    // The order decides who wins: an existing file, a registered family, the default font, then
    // fontconfig. A missing file skips the registered families; with no registered default,
    // "Arial.ttf" is looked up in fontconfig as "Arial", and the substitution is logged.
    Font* findFont(const std::string& name) {
        std::string path = findFile(name);
        if (!path.empty()) {
            FontFace* fromFile = face(path, 0);
            // The file exists but may not be a usable font; FontFace::open has then logged it, so
            // the default is returned without a second line.
            return fromFile ? fontFor(fromFile) : defaultFont();
        }
        bool isFile = looksLikeFile(name);
        std::string family = isFile ? std::filesystem::path(name).stem().string() : name;
        if (!isFile) {
            if (FontFace* registered = registeredFamily(family)) return fontFor(registered);
            if (isGenericFamily(family) || mDefaultRegistered) return defaultFont();
        } else if (mDefaultRegistered) {
            log("Font file '%s' not found; using '%s'", name.c_str(), defaultFont()->getFamilyName().c_str());
            return defaultFont();
        }
        std::vector<std::string> families;
        FontFace* matched = matchFamily(family, &families);
        Font* font = matched ? fontFor(matched) : defaultFont();
        // Fontconfig may answer "Arial" with a different family. The match is exact only if one of
        // its names equals the request; with no match the list is empty, which also counts as not
        // found and is logged.
        bool exact = std::any_of(families.begin(), families.end(),
                                 [&](const std::string& f) { return sameName(f, family); });
        if (isFile || !exact) {
            log("Font %s'%s' not found; using '%s'", isFile ? "file " : "", name.c_str(),
                font->getFamilyName().c_str());
        }
        return font;
    }

    // Misses are stored as well, with a null face, so a character no font has costs one search
    // until forgetLookups clears the map.
    Font::Glyph fallbackGlyph(char32_t cp) {
        auto found = mFallbacks.find(cp);
        if (found != mFallbacks.end()) return found->second;
        Font::Glyph glyph;
        // Does nothing once a glyph is found, so the order of the calls below is the order of
        // preference. Index 0 is FreeType's missing glyph and counts as a failure.
        auto tryFace = [&](FontFace* candidate) {
            if (glyph.face != nullptr || candidate == nullptr) return;
            uint32_t index = candidate->glyphIndex(cp);
            if (index != 0) glyph = {candidate, index, candidate->advance(index)};
        };
        // The application's own fonts first; fontconfig is asked only when none has the glyph.
        for (FontFace* registered : mFallbackFaces)
            tryFace(registered);
        // mDefault cannot be null here, because setDefaultFont sets it before raising the flag.
        if (mDefaultRegistered) tryFace(mDefault->getPrimaryFace());
        // Looked up only when a character first gets this far. The flag is raised before the
        // attempt, so a failed lookup leaves mCjk null and is not repeated.
        if (glyph.face == nullptr && !mCjkResolved) {
            mCjkResolved = true;
            Match match;
            if (mFontconfigReady && fontconfigMatch(familyPattern(kCjkFamily, kCjkLang), match)) {
                mCjk = face(match.file, match.index);
            }
        }
        tryFace(mCjk);
        // With a registered default, defaultFont() would return the face already tried above, so
        // the system sans is matched by family instead.
        if (glyph.face == nullptr)
            tryFace(mDefaultRegistered ? matchFamily(kDefaultFamily, nullptr)
                                       : defaultFont()->getPrimaryFace());
        Match match;
        if (glyph.face == nullptr && mFontconfigReady) {
            FcPattern* pattern = familyPattern(kDefaultFamily);
            FcCharSet* charset = FcCharSetCreate();
            FcCharSetAddChar(charset, static_cast<FcChar32>(cp));
            FcPatternAddCharSet(pattern, FC_CHARSET, charset);
            // The pattern keeps its own reference to the set, so only the local one is released
            // here.
            FcCharSetDestroy(charset);
            if (fontconfigMatch(pattern, match, cp)) {
                FontFace* any = face(match.file, match.index);
                // The opened face is asked too, since the glyph index must come from FreeType; if
                // it reports 0, the result stays empty.
                uint32_t index = any ? any->glyphIndex(cp) : 0;
                if (index != 0) glyph = {any, index, any->advance(index)};
            }
        }
        mFallbacks.emplace(cp, glyph);
        return glyph;
    }

    FontCache& mOwner;
    FT_Library mLibrary = nullptr;
    bool mFontconfigReady = false;
    PathResolver mResolver;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> mFaces;
    std::unordered_map<const FontFace*, std::unique_ptr<Font>> mFontsByFace;
    // Keyed by the exact spelling asked for, so "Arial" and "arial" are separate entries that can
    // point to the same font.
    std::unordered_map<std::string, Font*> mFontsByName;
    Font* mDefault = nullptr;
    // Tells a default chosen by the application from one matched lazily; both are kept in
    // mDefault.
    bool mDefaultRegistered = false;
    std::vector<FontFace*> mFallbackFaces;
    std::vector<std::pair<std::string, FontFace*>> mFamilies;
    FontFace* mCjk = nullptr;
    bool mCjkResolved = false;
    std::unordered_map<char32_t, Font::Glyph> mFallbacks;
};

FontCache& FontCache::getInstance() {
    static FontCache instance;
    return instance;
}

FontCache::FontCache() : mImpl(std::make_unique<Impl>(*this)) {}

// Defined here rather than in the header because unique_ptr needs the complete Impl to delete it.
FontCache::~FontCache() = default;

// Cached lookups are not cleared, so a new resolver affects only names not yet looked up. Set it
// before asking for fonts.
void FontCache::setPathResolver(PathResolver resolver) {
    mImpl->mResolver = std::move(resolver);
}

bool FontCache::setDefaultFont(const std::string& file) {
    FontFace* face = mImpl->registeredFace(file, "default font");
    if (face == nullptr) return false;
    mImpl->mDefault = mImpl->fontFor(face);
    mImpl->mDefaultRegistered = true;
    mImpl->forgetLookups();
    return true;
}

// Adding the same face again succeeds but keeps its first place in the search order.
bool FontCache::addFallbackFont(const std::string& file) {
    FontFace* face = mImpl->registeredFace(file, "fallback fonts");
    if (face == nullptr) return false;
    if (std::find(mImpl->mFallbackFaces.begin(), mImpl->mFallbackFaces.end(), face) ==
        mImpl->mFallbackFaces.end())
        mImpl->mFallbackFaces.push_back(face);
    mImpl->forgetLookups();
    return true;
}

// Registering a family again replaces the old entry even if the case differs, so registeredFamily
// finds at most one. The old entry is removed only after the new file has opened.
bool FontCache::registerFont(const std::string& family, const std::string& file) {
    FontFace* face = mImpl->registeredFace(file, ("family '" + family + "'").c_str());
    if (face == nullptr) return false;
    auto& families = mImpl->mFamilies;
    auto same = [&](const auto& entry) { return sameName(entry.first, family); };
    families.erase(std::remove_if(families.begin(), families.end(), same), families.end());
    families.emplace_back(family, face);
    mImpl->forgetLookups();
    return true;
}

// Substitutes are cached like real hits, which is why a missing name is logged only once.
Font* FontCache::getFont(const std::string& name) {
    auto found = mImpl->mFontsByName.find(name);
    if (found != mImpl->mFontsByName.end()) return found->second;
    Font* font = mImpl->findFont(name);
    mImpl->mFontsByName.emplace(name, font);
    return font;
}

Font* FontCache::getDefaultFont() {
    return mImpl->defaultFont();
}

Font::Glyph FontCache::findFallbackGlyph(char32_t cp) {
    return mImpl->fallbackGlyph(cp);
}

} // namespace eng

#if defined(__SANITIZE_ADDRESS__)
#define SNACKBAR_FONT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test is nested because a compiler without __has_feature could not parse the call in the same
// condition as defined().
#define SNACKBAR_FONT_ASAN 1
#endif
#endif
#if defined(SNACKBAR_FONT_ASAN)
// fontconfig loses a few bytes while parsing the system's configuration in FcInit; nothing we
// hold can free them, so sanitizer builds that use fonts tell the leak checker to ignore them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif
