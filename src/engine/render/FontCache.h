// Finds fonts by file or by family name and keeps them, with their FreeType faces, for the life
// of the cache. Font files the application registers come first (so text looks the same on every
// machine); fontconfig's system fonts are the last resort. A font that cannot be found logs one
// line and yields the default font, so a label always has something to draw with.
#pragma once

#include "engine/render/Font.h"

#include <functional>
#include <memory>
#include <string>

namespace eng {

class FontCache {
public:
    // Turns an asset-relative file name into a real path; empty when there is no such file.
    using PathResolver = std::function<std::string(const std::string&)>;

    // The one cache the engine's labels share.
    static FontCache& getInstance();

    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    void setPathResolver(PathResolver resolver);

    // Registration, best done before the first label is made (fonts already handed out keep the
    // glyphs they resolved). Each takes a font file as getFont does; false, with one log line and
    // nothing changed, when it cannot be opened.
    // The default font draws every family name that is neither registered nor a file, and the
    // empty name; without one, family names go to fontconfig and the default is its sans.
    bool setDefaultFont(const std::string& file);
    // Searched in the order added for glyphs a font lacks, before the default font and any system font.
    bool addFallbackFont(const std::string& file);
    // A family name ("Marker Felt") that draws with this file; names match ignoring case.
    bool registerFont(const std::string& family, const std::string& file);

    // `name` is a font file (absolute, relative to the working folder, or found by the resolver)
    // or else a family name ("Arial", "Marker Felt"; empty means the default font).
    // Never null; the result is cached under `name`, so only the first call searches or logs.
    Font* getFont(const std::string& name);
    Font* getDefaultFont();

    // Used by Font for a code point its primary face lacks: the registered fallbacks, the default
    // font, the system CJK face, the system sans, then whatever installed face fontconfig finds
    // with the glyph. face is null when none has it.
    Font::Glyph findFallbackGlyph(char32_t cp);

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace eng
