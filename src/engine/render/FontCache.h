// Finds fonts by file or by system family name and keeps them, with their FreeType faces,
// for the life of the cache. Family names go through fontconfig; a font that cannot be found
// logs one line and yields the default sans, so a label always has something to draw with.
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

    // `name` is a font file (absolute, relative to the working folder, or found by the resolver)
    // or else a family name ("Arial", "Marker Felt"; empty means the default sans).
    // Never null; the result is cached under `name`, so only the first call searches or logs.
    Font* getFont(const std::string& name);
    Font* getDefaultFont();

    // Used by Font for a code point its primary face lacks: the CJK face, the default sans,
    // then whatever installed face fontconfig finds with the glyph. face is null when none has it.
    Font::Glyph findFallbackGlyph(char32_t cp);

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace eng
