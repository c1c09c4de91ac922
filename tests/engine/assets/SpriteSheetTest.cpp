// Sprite sheets of the older ("frame") and newer ("textureRect") layouts, rotated frames,
// geometry strings with and without blanks, aliases and the picture name fallback.
#include "engine/assets/SpriteSheet.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

using namespace eng;

namespace {

// Feeds property-list sheets to SpriteSheet::parseFile and SpriteSheet::parse and checks the
// SpriteSheetData that comes back. Cases built on fixtures read them from kDir, while the others
// parse short XML literals and pass a made-up sheet path, from which the picture's path is
// derived. Where log lines are counted, a LogCapture is declared ahead of the parse so that
// reports about skipped entries land in it. The string parsers for rects, points and sizes are
// also called directly.
const std::string kDir = SNACKBAR_FIXTURE_DIR "/plist/";

// Linear search by exact name, for sheets whose frame order is not being checked. The result
// points into data.frames, so it is valid only while that vector lives unchanged, and it is
// nullptr when nothing matches, which callers assert on first.
const SheetFrame* frameNamed(const SpriteSheetData& data, const std::string& name) {
    for (const SheetFrame& f : data.frames) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

} // namespace

TEST(SpriteSheet, FrameLayoutWithRotationAndMetadata) {
    LogCapture log;
    SpriteSheetData data = SpriteSheet::parseFile(kDir + "sheet_v2.plist");
    EXPECT_EQ(data.textureFile, kDir + "kitchen_sheet.png");
    EXPECT_EQ(data.metadataSize, Size(64, 32));
    EXPECT_EQ(data.format, 2);
    // The broken frame is skipped, the others keep file order.
    ASSERT_EQ(data.frames.size(), 3u);
    EXPECT_EQ(data.frames[0].name, "plain.png");
    EXPECT_EQ(data.frames[1].name, "turned.png");
    EXPECT_EQ(data.frames[2].name, "last.png");
    EXPECT_EQ(log.count("broken.png"), 1u);
    // One line in total means the frame without offset or source size is accepted silently; only
    // the broken one is reported.
    EXPECT_EQ(log.lines().size(), 1u);

    const SheetFrame& plain = data.frames[0];
    EXPECT_EQ(plain.rect, Rect(2, 4, 30, 20));
    EXPECT_FALSE(plain.rotated);
    EXPECT_EQ(plain.sourceSize, Size(30, 20));

    const SheetFrame& turned = data.frames[1];
    EXPECT_EQ(turned.rect, Rect(40, 4, 16, 10));
    EXPECT_TRUE(turned.rotated);
    EXPECT_EQ(turned.offset, Vec2(1.5f, -2.f));
    EXPECT_EQ(turned.sourceSize, Size(20, 16));

    // No offset or source size: centred, untrimmed.
    EXPECT_EQ(data.frames[2].offset, Vec2());
    EXPECT_EQ(data.frames[2].sourceSize, Size(4, 4));
}

TEST(SpriteSheet, TextureRectLayoutWithAliasesAndNameFallback) {
    LogCapture log;
    SpriteSheetData data = SpriteSheet::parseFile(kDir + "sheet_v3.plist");
    EXPECT_EQ(data.textureFile, kDir + "sheet_v3.png");
    EXPECT_EQ(data.format, 3);
    ASSERT_EQ(data.frames.size(), 2u);
    EXPECT_EQ(log.count("notADict.png"), 1u);

    const SheetFrame* cup = frameNamed(data, "cup.png");
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->rect, Rect(5, 6, 12, 18));
    EXPECT_TRUE(cup->rotated);
    EXPECT_EQ(cup->offset, Vec2(-1, 3));
    EXPECT_EQ(cup->sourceSize, Size(16, 24));
    // Aliases stay as names on their frame, in listed order, and do not become frames themselves:
    // the sheet still counts two frames although this one has two aliases.
    EXPECT_EQ(cup->aliases, (std::vector<std::string>{"mug.png", "beaker.png"}));

    const SheetFrame* plate = frameNamed(data, "plate.png");
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->rect, Rect(30, 0, 8, 8));
    EXPECT_FALSE(plate->rotated);
    EXPECT_TRUE(plate->aliases.empty());
}

TEST(SpriteSheet, OldestLayoutAndTextureNames) {
    const char* xml = R"(<plist><dict>
        <key>frames</key><dict>
            <key>a.png</key><dict>
                <key>x</key><integer>3</integer><key>y</key><integer>4</integer>
                <key>width</key><integer>10</integer><key>height</key><integer>12</integer>
                <key>offsetX</key><real>1</real><key>offsetY</key><real>-1</real>
                <key>originalWidth</key><integer>-14</integer><key>originalHeight</key><integer>16</integer>
            </dict>
        </dict>
        <key>metadata</key><dict><key>realTextureFileName</key><string>real.png</string></dict>
    </dict></plist>)";
    SpriteSheetData data = SpriteSheet::parse(Plist::parse(std::string_view(xml)), "ui/old.sheet.plist");
    // The name from the metadata is joined to the sheet's folder: "real.png" beside
    // "ui/old.sheet.plist" becomes "ui/real.png".
    EXPECT_EQ(data.textureFile, "ui/real.png");
    ASSERT_EQ(data.frames.size(), 1u);
    EXPECT_EQ(data.frames[0].rect, Rect(3, 4, 10, 12));
    EXPECT_EQ(data.frames[0].offset, Vec2(1, -1));
    // The sign of an original size is dropped: originalWidth is -14 in the XML and 14 here.
    EXPECT_EQ(data.frames[0].sourceSize, Size(14, 16));

    // Without metadata the picture is the sheet's own name with .png, extension dots only.
    const char* bare = "<plist><dict><key>frames</key><dict/></dict></plist>";
    EXPECT_EQ(SpriteSheet::parse(Plist::parse(std::string_view(bare)), "ui/old.sheet.plist").textureFile,
              "ui/old.sheet.png");
    // The only dot here belongs to the folder, so ".png" is appended. Cutting at the last dot of
    // the whole path would give "v1.png".
    EXPECT_EQ(SpriteSheet::parse(Plist::parse(std::string_view(bare)), "v1.2/sheet").textureFile,
              "v1.2/sheet.png");
}

TEST(SpriteSheet, GeometryStrings) {
    // The rejected rows cover a missing brace, trailing text, four numbers in one pair, a letter
    // and an empty string, so the whole text has to match. The expected value is read only when ok
    // is true.
    struct Case {
        const char* text;
        bool ok;
        Rect expected;
    } rects[] = {
        {"{{1,2},{3,4}}", true, Rect(1, 2, 3, 4)},
        {" { {1 , 2} ,{ 3,4 } } ", true, Rect(1, 2, 3, 4)},
        {"{{-1.5,+2},{0.25,1e2}}", true, Rect(-1.5f, 2, 0.25f, 100)},
        {"{{1,2},{3,4}", false, {}},
        {"{{1,2},{3,4}}x", false, {}},
        {"{{1,2,3,4}}", false, {}},
        {"{{a,2},{3,4}}", false, {}},
        {"", false, {}},
    };
    for (const Case& c : rects) {
        // Filled with nines so that a parse which reports success without writing the rect fails
        // the comparison. What the rect holds after a rejected string is not checked.
        Rect r(9, 9, 9, 9);
        EXPECT_EQ(SpriteSheet::parseRect(c.text, r), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(r, c.expected) << c.text;
        }
    }
    Vec2 p;
    EXPECT_TRUE(SpriteSheet::parsePoint("{ -3 ,4.5}", p));
    EXPECT_EQ(p, Vec2(-3, 4.5f));
    EXPECT_FALSE(SpriteSheet::parsePoint("{3}", p));
    Size s;
    EXPECT_TRUE(SpriteSheet::parseSize("{128,64}", s));
    EXPECT_EQ(s, Size(128, 64));
}

TEST(SpriteSheet, NotASheetLogsOnce) {
    LogCapture log;
    // The root is an array instead of a dictionary, which must give one report and no frames.
    SpriteSheetData data =
        SpriteSheet::parse(Plist::parse(std::string_view("<plist><array/></plist>")), "x.plist");
    EXPECT_TRUE(data.frames.empty());
    EXPECT_EQ(log.lines().size(), 1u);

    // Cleared so that the next count belongs to the missing file alone.
    log.clear();
    data = SpriteSheet::parseFile(kDir + "missing.plist");
    EXPECT_TRUE(data.frames.empty());
    EXPECT_EQ(log.lines().size(), 1u);
}
