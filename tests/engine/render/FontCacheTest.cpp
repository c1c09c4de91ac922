// Font lookup: system names through fontconfig with the default sans as fallback, font files by
// path and through the asset resolver, the CJK fallback for glyphs a face lacks, one log line per miss.
#include "engine/render/FontCache.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace eng;

namespace {

const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

} // namespace

TEST(FontCache, SystemNamesGiveADrawableFaceAndMissesLogOnce) {
    LogCapture logs;
    FontCache cache;
    Font* fallback = cache.getDefaultFont();
    ASSERT_NE(fallback->getPrimaryFace(), nullptr);
    EXPECT_FALSE(fallback->getFamilyName().empty());

    for (const char* name : {"Arial", "Helvetica", "Marker Felt", "", "sans-serif", "DejaVu Sans"}) {
        SCOPED_TRACE(name);
        Font* font = cache.getFont(name);
        ASSERT_NE(font, nullptr);
        ASSERT_NE(font->getPrimaryFace(), nullptr);
        EXPECT_NE(font->glyph('A').index, 0u);
        EXPECT_GT(font->glyph('A').advance, 0.f);
        EXPECT_GT(font->getLineHeight(10.f), font->getAscender(10.f));
        EXPECT_EQ(cache.getFont(name), font);
    }
    EXPECT_EQ(cache.getFont("DejaVu Sans")->getFamilyName(), "DejaVu Sans");
    EXPECT_EQ(cache.getFont(""), fallback);
    // Not installed anywhere: the default sans, and one line however often it is asked for.
    EXPECT_EQ(cache.getFont("Marker Felt"), fallback);
    cache.getFont("Marker Felt");
    EXPECT_EQ(logs.count("Marker Felt"), 1u);
    EXPECT_LE(logs.count("'Arial'"), 1u);
}

TEST(FontCache, FilesByPathAndThroughTheResolver) {
    LogCapture logs;
    FontCache cache;
    cache.setPathResolver([](const std::string& name) {
        if (name == "fonts/Body.ttf") return kDejaVu;
        if (name == "fonts/Chinese.ttc") return kMicroHei;
        return std::string();
    });
    Font* byPath = cache.getFont(kDejaVu);
    EXPECT_EQ(byPath->getFamilyName(), "DejaVu Sans");
    EXPECT_EQ(byPath->getFile(), kDejaVu);
    // Fonts are shared by face, so glyph caches are too.
    EXPECT_EQ(cache.getFont("fonts/Body.ttf"), byPath);
    EXPECT_EQ(cache.getFont("fonts/Chinese.ttc")->getFamilyName(), "WenQuanYi Micro Hei");
    EXPECT_TRUE(logs.lines().empty());

    EXPECT_EQ(cache.getFont("fonts/Missing.ttf"), cache.getDefaultFont());
    cache.getFont("fonts/Missing.ttf");
    EXPECT_EQ(logs.count("fonts/Missing.ttf"), 1u);

    // A file that is not a font: one line, the default sans, no crash.
    std::string junk = std::string(SNACKBAR_TEST_BINARY_DIR) + "/not-a-font.ttf";
    std::ofstream(junk) << "this is not a font";
    logs.clear();
    EXPECT_EQ(cache.getFont(junk), cache.getDefaultFont());
    cache.getFont(junk);
    EXPECT_EQ(logs.lines().size(), 1u);
}

TEST(FontCache, GlyphsMissingFromTheFaceComeFromTheCjkFace) {
    FontCache cache;
    Font* latin = cache.getFont(kDejaVu);
    for (char32_t cp : std::u32string(U"你好世界，")) {
        const Font::Glyph& glyph = latin->glyph(cp);
        ASSERT_NE(glyph.face, nullptr);
        EXPECT_NE(glyph.face, latin->getPrimaryFace());
        EXPECT_EQ(getFaceFamilyName(glyph.face), "WenQuanYi Micro Hei");
        EXPECT_NE(glyph.index, 0u);
        EXPECT_GT(glyph.advance, 0.5f);
    }
    // Latin text in a CJK primary face stays in that face.
    Font* chinese = cache.getFont(kMicroHei);
    EXPECT_EQ(chinese->glyph('a').face, chinese->getPrimaryFace());

    // A private-use code point no font has: the primary face's missing-glyph box.
    const Font::Glyph& none = latin->glyph(0x10FFFD);
    EXPECT_EQ(none.face, latin->getPrimaryFace());
    EXPECT_EQ(none.index, 0u);
}

TEST(FontCache, ARegisteredDefaultDrawsEveryFamilyNameWithoutAsking) {
    const std::string serif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
    const std::string mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    LogCapture logs;
    FontCache cache;
    Font* before = cache.getFont("Arial");
    logs.clear();
    ASSERT_TRUE(cache.setDefaultFont(serif));
    EXPECT_EQ(cache.getDefaultFont()->getFile(), serif);
    // Installed or not, generic or not: the game's own default, so every machine draws the same.
    for (const char* name : {"", "Arial", "sans-serif", "Marker Felt", "DejaVu Sans"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(cache.getFont(name)->getFamilyName(), "DejaVu Serif");
    }
    EXPECT_NE(cache.getFont("Arial"), before);
    EXPECT_TRUE(logs.lines().empty());

    ASSERT_TRUE(cache.registerFont("Marker Felt", mono));
    EXPECT_EQ(cache.getFont("marker felt")->getFamilyName(), "DejaVu Sans Mono");
    EXPECT_EQ(cache.getFont(mono), cache.getFont("Marker Felt"));

    // A missing file named by a label: the default, with one line.
    EXPECT_EQ(cache.getFont("fonts/Missing.ttf")->getFile(), serif);
    cache.getFont("fonts/Missing.ttf");
    EXPECT_EQ(logs.count("fonts/Missing.ttf"), 1u);

    // Registering what cannot be opened changes nothing and says so once.
    logs.clear();
    EXPECT_FALSE(cache.setDefaultFont("/nonexistent/Round.ttf"));
    EXPECT_FALSE(cache.addFallbackFont("fonts/Nowhere.ttf"));
    EXPECT_FALSE(cache.registerFont("Arial", "fonts/Nowhere.ttf"));
    EXPECT_EQ(logs.lines().size(), 3u);
    EXPECT_EQ(cache.getDefaultFont()->getFile(), serif);
    EXPECT_EQ(cache.getFont("Arial")->getFile(), serif);
}

TEST(FontCache, RegisteredFallbacksComeBeforeTheSystemCjkFace) {
    // The game's own Chinese font when the assets are made, else the system's OFL Noto CJK.
    std::string cjk;
    for (std::string candidate : {std::string(SNACKBAR_FIXTURE_DIR) + "/../../assets/fonts/SnackbarHei.ttf",
                                  std::string("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")}) {
        if (std::ifstream(candidate).good()) {
            cjk = candidate;
            break;
        }
    }
    if (cjk.empty())
        GTEST_SKIP() << "no registrable CJK font: run scripts/assets (or install fonts-noto-cjk)";

    FontCache cache;
    ASSERT_TRUE(cache.setDefaultFont(kDejaVu));
    ASSERT_TRUE(cache.addFallbackFont(cjk));
    Font* latin = cache.getFont("Arial");
    for (char32_t cp : std::u32string(U"，。！")) {
        const Font::Glyph& glyph = latin->glyph(cp);
        ASSERT_NE(glyph.face, nullptr);
        EXPECT_NE(getFaceFamilyName(glyph.face), "WenQuanYi Micro Hei");
        EXPECT_NE(glyph.face, latin->getPrimaryFace());
        EXPECT_NE(glyph.index, 0u);
    }
    // The default's own glyphs stay in the default.
    EXPECT_EQ(latin->glyph('g').face, latin->getPrimaryFace());
}
