// Every character the game's texts use (layout values and scene-file strings) has a glyph in the
// shipped fonts, so no text falls back to whatever the machine has installed. Needs the
// generated fonts (scripts/assets); skipped without them.
#include "engine/render/FontCache.h"
#include "engine/render/Utf8.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace eng;
namespace fs = std::filesystem;

namespace {

// The drawn part of the text files: values of layout lines, and all of a scene file.
std::string textsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    if (file.extension() == ".csb") return all.str();
    std::string texts;
    std::string line;
    while (std::getline(all, line)) {
        size_t start = line.find_first_not_of(" \t");
        size_t equals = line.find('=');
        if (start == std::string::npos || line[start] == '#' || line[start] == ';' ||
            equals == std::string::npos)
            continue;
        texts += line.substr(equals + 1) + "\n";
    }
    return texts;
}

} // namespace

TEST(FontCoverage, EveryTextCharacterIsInTheShippedFonts) {
    const fs::path assets = SNACKBAR_ASSET_DIR;
    const fs::path round = assets / "fonts/SnackbarRound.ttf";
    const fs::path hei = assets / "fonts/SnackbarHei.ttf";
    if (!fs::is_regular_file(round) || !fs::is_regular_file(hei))
        GTEST_SKIP() << "no generated fonts under " << assets << ": run scripts/assets";

    FontCache cache;
    ASSERT_TRUE(cache.setDefaultFont(round.string()));
    ASSERT_TRUE(cache.addFallbackFont(hei.string()));
    Font* font = cache.getFont("Arial");

    std::set<char32_t> used;
    int files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(assets)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".ini" && path.extension() != ".csb")) continue;
        ++files;
        std::vector<char32_t> codepoints;
        decodeUtf8(textsOf(path), codepoints);
        for (char32_t cp : codepoints)
            if (cp >= 0x20 && cp != 0x7F) used.insert(cp);
    }
    ASSERT_GT(files, 0);
    std::ostringstream missing;
    for (char32_t cp : used) {
        const std::string& family = getFaceFamilyName(font->glyph(cp).face);
        if (font->glyph(cp).index == 0 || (family != "Snackbar Round" && family != "Snackbar Hei"))
            missing << " U+" << std::hex << std::uppercase << static_cast<unsigned>(cp);
    }
    EXPECT_TRUE(missing.str().empty()) << "characters without a shipped glyph (run scripts/assets; see "
                                          "assets-src/fonts/make.py):"
                                       << missing.str();
}
