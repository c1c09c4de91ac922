// Hostile files meet the readers' caps: nesting deep enough to exhaust a recursive walk, and a
// picture header that claims more pixels than memory holds. Each is refused with one log line.
#include "engine/assets/JsonLimits.h"
#include "engine/assets/Plist.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Log.h"
#include "engine/reader/SceneReader.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonReader.h"
#include "engine/testing/Stage.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace eng;

namespace {

std::string nested(const std::string& open, const std::string& close, int depth,
                   const std::string& inner = "") {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

// A PNG signature and an IHDR chunk saying 100000 x 100000, nothing after it.
std::string pngClaiming(uint32_t side) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (int k = 0; k < 2; ++k)
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((side >> shift) & 0xff);
    bytes += std::string("\x08\x06\0\0\0", 5);
    bytes += std::string("\0\0\0\0", 4);
    return bytes;
}

} // namespace

TEST(ReaderLimits, JsonNestingIsMeasuredOutsideStrings) {
    EXPECT_EQ(jsonNestingDepth(R"({"a": [1, {"b": "[[[{{{"}]})"), 3);
    EXPECT_EQ(jsonNestingDepth(R"("\"[" [])"), 1);
    EXPECT_GT(jsonNestingDepth(nested("[", "]", 100000)), kMaxJsonDepth);
}

TEST(ReaderLimits, DeepOrHugeDocumentsAreRefusedWithOneLine) {
    LogCapture log;
    EXPECT_TRUE(Plist::parse(nested("<array>", "</array>", 5000), "deep.plist").isNull());
    EXPECT_EQ(log.count("deep.plist"), 1u);
    EXPECT_FALSE(Plist::parse(nested("<array>", "</array>", 20, "<true/>"), "fine.plist").isNull());

    const std::string big(Plist::kMaxBytes + 1, ' ');
    EXPECT_TRUE(Plist::parse(big, "big.plist").isNull());
    EXPECT_EQ(log.count("big.plist"), 1u);
}

TEST(ReaderLimits, SkeletonNestedPastTheCapIsRefused) {
    LogCapture log;
    skeleton::SkeletonReader reader(nullptr);
    const std::string deep = "{\"bones\": " + nested("[", "]", 5000) + "}";
    EXPECT_EQ(reader.readString(deep, "deep.json"), nullptr);
    EXPECT_EQ(log.count("deep.json"), 1u);
}

TEST(ReaderLimits, SceneFileNestedPastTheCapIsNotRead) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "snackbar-limits-scene";
    std::filesystem::create_directories(folder);
    std::string deep = "{\"type\": \"Node\"";
    for (int i = 0; i < 5000; ++i)
        deep += ", \"children\": [{\"type\": \"Node\"";
    for (int i = 0; i < 5000; ++i)
        deep += "}]";
    deep += "}";
    std::ofstream(folder / "deep.csb") << deep;
    eng::testing::Stage stage(eng::testing::Stage::Options{.assetRoot = folder.string()});
    EXPECT_EQ(SceneReader::createNode("deep.csb"), nullptr);
    EXPECT_EQ(stage.log().count("deep.csb"), 1u);
    std::filesystem::remove_all(folder);
}

TEST(ReaderLimits, PictureClaimingHugeSizeGetsTheStandIn) {
    eng::testing::Stage stage;
    for (uint32_t side : {100000u, static_cast<uint32_t>(TextureCache::kMaxSide + 1)}) {
        Texture2D* texture =
            TextureCache::getInstance().addImageFromBytes("huge" + std::to_string(side), pngClaiming(side));
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(texture->isStandIn()) << side;
    }
}

// Inputs the fuzzers found; each once crashed or tripped a sanitizer.
TEST(FuzzRegressions, AtlasNumbersPastAnyPictureAreRefused) {
    eng::testing::Stage stage;
    for (const char* name : {"atlas_index_overflow.atlas", "atlas_index_overflow_found.atlas",
                             "atlas_bad_index_after_error.atlas"}) {
        std::ifstream in(std::string(SNACKBAR_FIXTURE_DIR) + "/fuzz/" + name, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(text.empty()) << name;
        EXPECT_EQ(skeleton::Atlas::createFromString(text, "", name), nullptr) << name;
        EXPECT_EQ(stage.log().count(name), 1u) << name;
    }
}

// The decoder grew its buffer to the 1.2 GB the last chunk's length field claimed, with 8 bytes of
// the file left (the picture fuzzer, whose inputs include this folder, stops at such a request).
TEST(FuzzRegressions, PngChunkRunningPastTheFileIsNotDecoded) {
    eng::testing::Stage stage;
    std::ifstream in(std::string(SNACKBAR_FIXTURE_DIR) + "/fuzz/png_chunk_past_the_end.png",
                     std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    // Decoded to pixels, as a backend that draws them asks.
    EXPECT_EQ(TextureCache::decode(bytes, "past_the_end.png", true), nullptr);

    // A sound picture decodes; with its end chunk swapped for the same 8-byte tail, it does not.
    std::string sound;
    const std::vector<uint8_t> rgba(16 * 16 * 4, 0x80);
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<size_t>(size));
        },
        &sound, 16, 16, 4, rgba.data(), 16 * 4);
    ASSERT_EQ(sound.compare(sound.size() - 8, 4, "IEND"), 0);
    Texture2D* decoded = TextureCache::decode(sound, "sound.png", true);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->getPixelsWide(), 16);
    std::string damaged = sound.substr(0, sound.size() - 12) + bytes.substr(bytes.size() - 8);
    EXPECT_EQ(TextureCache::decode(damaged, "damaged.png", true), nullptr);
}
