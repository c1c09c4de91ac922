// Emitter files: keys and their defaults, the blend mapping, and the embedded picture fallback
// in its gzip, zlib and raw spellings.
#include "engine/particle/ParticleEmitterConfig.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

using namespace eng;

namespace {

// Feeds emitter property lists, from fixture files and inline text, to ParticleEmitterConfig and
// checks the values that come back. Loading returns an optional, so the tests assert that it holds
// a config before reading through it. Picture decoding is compared byte for byte with dot.png on
// disk. Where input is bad, LogCapture counts the lines logged, one for each failed load or
// decode.
const std::string kDir = SNACKBAR_FIXTURE_DIR "/particle/";

// Binary mode and istreambuf_iterator keep every byte, including those that look like white space
// or line ends. A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(ParticleEmitterConfig, ReadsGravityEmitter) {
    auto c = ParticleEmitterConfig::fromFile(kDir + "finite.plist");
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->mode, EmitterMode::Gravity);
    EXPECT_EQ(c->maxParticles, 40);
    EXPECT_FLOAT_EQ(c->duration, 0.5f);
    // Together with the 40 particles this fixes the default rate checked below: 40 / 0.8 = 50 per
    // second. The variance of 0.2 plays no part in it.
    EXPECT_FLOAT_EQ(c->life, 0.8f);
    EXPECT_FLOAT_EQ(c->lifeVar, 0.2f);
    // No emissionRate key: a full system's worth per life.
    EXPECT_FLOAT_EQ(c->emissionRate, 50.f);
    EXPECT_EQ(c->gravity.gravity, Vec2(0, -300));
    EXPECT_FLOAT_EQ(c->gravity.speed, 120.f);
    EXPECT_FLOAT_EQ(c->gravity.radialAccelVar, 2.f);
    EXPECT_FLOAT_EQ(c->gravity.tangentialAccel, -5.f);
    EXPECT_EQ(c->sourcePositionVar, Vec2(8, 2));
    // A negative end size is handed on as read, not clamped to zero.
    EXPECT_FLOAT_EQ(c->endSize, -1.f);
    EXPECT_FLOAT_EQ(c->endSizeVar, 3.f); // capitalised spelling
    EXPECT_EQ(c->startColor, Color4F(1.f, 0.5f, 0.25f, 1.f));
    EXPECT_FLOAT_EQ(c->startColorVar.g, 0.1f);
    EXPECT_FLOAT_EQ(c->endColor.a, 0.f);
    EXPECT_FLOAT_EQ(c->endSpin, 180.f);
    EXPECT_EQ(c->blend, BlendMode::Alpha);
    // The name stays as written in the file, while texturePath is resolved against the folder of
    // the property list.
    EXPECT_EQ(c->textureFileName, "dot.png");
    EXPECT_EQ(c->texturePath, kDir + "dot.png");
}

TEST(ParticleEmitterConfig, ReadsRadiusEmitter) {
    auto c = ParticleEmitterConfig::fromFile(kDir + "radial.plist");
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->mode, EmitterMode::Radius);
    EXPECT_FLOAT_EQ(c->emissionRate, 10.f);
    // A negative duration is also kept as it is.
    EXPECT_FLOAT_EQ(c->duration, -1.f);
    EXPECT_FLOAT_EQ(c->radius.startRadius, 100.f);
    EXPECT_FLOAT_EQ(c->radius.endRadius, 20.f);
    EXPECT_FLOAT_EQ(c->radius.rotatePerSecond, 90.f);
    EXPECT_FLOAT_EQ(c->startSize, 10.f); // numeric text
    EXPECT_EQ(c->blend, BlendMode::Additive);
}

// Additive needs both factors to fit: a destination of 1 is enough with source 1 or 770, but not
// with 774. Pairs outside the known ones fall back to Alpha.
TEST(ParticleEmitterConfig, BlendMapping) {
    struct Case {
        int src, dst;
        BlendMode expected;
    } cases[] = {
        {1, 1, BlendMode::Additive}, {770, 1, BlendMode::Additive}, {770, 771, BlendMode::Alpha},
        {1, 771, BlendMode::Alpha},  {774, 1, BlendMode::Alpha},    {0, 0, BlendMode::Alpha},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParticleEmitterConfig::blendModeFor(c.src, c.dst), c.expected) << c.src << "/" << c.dst;
}

// A negative count becomes 0, and with a life of 0 the default rate must come out as 0 instead of
// the result of 0 / 0. The values "nan" and "inf" parse as floating point numbers, so they have to
// be turned into 0 explicitly, whether they come from a real or a string element.
TEST(ParticleEmitterConfig, ZeroLifeAndBadValuesStaySafe) {
    const char* xml = R"(<plist><dict>
        <key>maxParticles</key><integer>-5</integer>
        <key>particleLifespan</key><real>0</real>
        <key>speed</key><real>nan</real>
        <key>angle</key><string>inf</string>
    </dict></plist>)";
    auto c = ParticleEmitterConfig::fromPlist(Plist::parse(std::string_view(xml)));
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->maxParticles, 0);
    EXPECT_FLOAT_EQ(c->emissionRate, 0.f);
    EXPECT_FLOAT_EQ(c->gravity.speed, 0.f);
    EXPECT_FLOAT_EQ(c->angle, 0.f);

    // Starts after the valid parse, so the two lines counted below belong to the two failures: a
    // root that is an array, and a file that does not exist.
    LogCapture log;
    EXPECT_FALSE(
        ParticleEmitterConfig::fromPlist(Plist::parse(std::string_view("<plist><array/></plist>")), "a")
            .has_value());
    EXPECT_FALSE(ParticleEmitterConfig::fromFile(kDir + "missing.plist").has_value());
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(ParticleEmitterConfig, EmbeddedImageDecodesToThePictureFile) {
    const std::vector<uint8_t> png = readBytes(kDir + "dot.png");
    // Without this check a missing dot.png would match a decoder that returned nothing.
    ASSERT_FALSE(png.empty());

    auto c = ParticleEmitterConfig::fromFile(kDir + "embedded.plist");
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->blend, BlendMode::Additive);
    // The path names a picture that is not there, yet it is still resolved; the bytes below come
    // from the data embedded in the list.
    EXPECT_EQ(c->texturePath, kDir + "missing_dot.png");
    EXPECT_EQ(c->decodeTextureImage(), png); // gzip

    const char* zlibWrapped = "eNrrDPBz5+WS4mJgYOD19HAJAtJMIMzBBiSLtvGqACkBTxfHkIo5yT/OH/ggz6UowuB6hv1n2un/"
                              "lkA5Bk9XP5d1TglNAA9WEjM=";
    const char* raw = "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kAAAAEElEQVR4nGP4z8DwHwohFABFzAf5Zsv/"
                      "OQAAAABJRU5ErkJggg==";
    // No format is passed in, so the decoder must tell zlib data from a plain PNG by the decoded
    // bytes themselves.
    EXPECT_EQ(ParticleEmitterConfig::decodeImageData(zlibWrapped), png);
    EXPECT_EQ(ParticleEmitterConfig::decodeImageData(raw), png);
}

TEST(ParticleEmitterConfig, BrokenEmbeddedImageGivesNothing) {
    const char* cases[] = {
        "H4sIAAAAAAACA+sM8HPn5ZLiYmBg4PX0cAkC0kwgzMEGJIu28aoAKQ==", // gzip cut short
        "not base64 !",
        "",
    };
    for (const char* text : cases) {
        // A fresh capture for each row keeps the counts from adding up.
        LogCapture log;
        EXPECT_TRUE(ParticleEmitterConfig::decodeImageData(text).empty()) << text;
        EXPECT_EQ(log.lines().size(), 1u) << text;
    }
    LogCapture log;
    // A default config carries no embedded data; asking it for a picture gives the same result as
    // broken data, one log line and no bytes.
    EXPECT_TRUE(ParticleEmitterConfig().decodeTextureImage().empty());
    EXPECT_EQ(log.lines().size(), 1u);
}
