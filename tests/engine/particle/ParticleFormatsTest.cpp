// Emitter files as current particle editors write them: the picture inline as gzip TIFF (decoded
// by libtiff, straight alpha), the particle count over time worked out from the file, the blend
// pairs in the wild, and one log line naming the emitter for a picture that does not decode.
#include "engine/assets/TextureCache.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"

#include <gtest/gtest.h>

using namespace eng;
using eng::testing::Stage;

namespace {
Stage::Options fixtureStage() {
    Stage::Options options;
    options.assetRoot = SNACKBAR_FIXTURE_DIR;
    return options;
}
} // namespace

TEST(ParticleFormats, InlineGzipTiffPictureAndParticleCount) {
    Stage stage(fixtureStage());
    Scene* scene = Scene::create();
    ParticleSystem* ps = ParticleSystem::create("particle/tiff.plist");
    ASSERT_NE(ps, nullptr);
    ASSERT_NE(ps->getTexture(), nullptr);
    EXPECT_FALSE(ps->getTexture()->isStandIn());
    EXPECT_EQ(ps->getTexture()->getPixelsWide(), 2);
    EXPECT_EQ(ps->getTexture()->getPixelsHigh(), 2);
    EXPECT_EQ(ps->getBlendMode(), BlendMode::Alpha) << "(1, 771): premultiplied, over straight pixels";
    scene->addChild(ps);
    stage.run(scene);
    // Born every 0.25 s from 0.25 s to 1.75 s, each living 1 s. One frame has run already.
    struct Sample {
        float until;
        size_t alive;
    };
    const Sample samples[] = {
        {0.6f, 2}, // born 0.25, 0.5
        {1.6f, 4}, // born 0.75 ... 1.5; the first two have died
        {2.6f, 1}, // born 1.75; emission stopped at 1.9 s
        {3.f, 0},
    };
    for (const Sample& s : samples) {
        stage.step(s.until - static_cast<float>(stage.time()));
        EXPECT_EQ(ps->getParticleCount(), s.alive) << "at " << s.until << " s";
        EXPECT_EQ(stage.quadsOf(ps).size(), s.alive) << "at " << s.until << " s";
    }
    EXPECT_TRUE(ps->getSimulation().isFinished());

    // The pixels themselves: libtiff premultiplies, the decoder hands back straight alpha.
    auto config = ParticleEmitterConfig::fromFile(SNACKBAR_FIXTURE_DIR "/particle/tiff.plist");
    ASSERT_TRUE(config);
    std::vector<uint8_t> file = config->decodeTextureImage("particle/tiff.plist");
    RefPtr<Texture2D> texture(TextureCache::decode(std::string(file.begin(), file.end()), "tiff", true));
    ASSERT_TRUE(texture);
    const std::vector<uint8_t>& rgba = texture->getPixels();
    ASSERT_EQ(rgba.size(), 16u);
    const uint8_t expected[16] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 0, 0, 255, 255, 255, 255};
    for (size_t i = 0; i < 16; ++i)
        EXPECT_NEAR(rgba[i], expected[i], 1) << "byte " << i;
}

TEST(ParticleFormats, BlendPairs) {
    struct Case {
        int source;
        int destination;
        BlendMode mode;
        bool premultiplied;
        size_t logLines;
    };
    const Case cases[] = {
        {770, 771, BlendMode::Alpha, false, 0},   {1, 771, BlendMode::Alpha, true, 0},
        {770, 1, BlendMode::Additive, false, 0},  {1, 1, BlendMode::Additive, true, 0},
        {774, 771, BlendMode::Multiply, true, 0}, {774, 1, BlendMode::Alpha, false, 1},
        {0, 0, BlendMode::Alpha, false, 1},
    };
    for (const Case& c : cases) {
        std::string xml = "<plist><dict><key>blendFuncSource</key><integer>" + std::to_string(c.source) +
                          "</integer><key>blendFuncDestination</key><integer>" +
                          std::to_string(c.destination) + "</integer></dict></plist>";
        LogCapture log;
        auto config = ParticleEmitterConfig::fromPlist(Plist::parse(std::string_view(xml)), "fx/odd.plist");
        ASSERT_TRUE(config);
        EXPECT_EQ(config->blend, c.mode) << c.source << "/" << c.destination;
        EXPECT_EQ(config->premultipliedBlend, c.premultiplied) << c.source << "/" << c.destination;
        EXPECT_EQ(log.lines().size(), c.logLines) << c.source << "/" << c.destination;
        EXPECT_EQ(log.count("fx/odd.plist"), c.logLines);
    }
}

// A multiplying emitter draws a premultiplied copy of its picture with premultiplied colours.
TEST(ParticleFormats, MultiplyUsesPremultipliedColours) {
    Stage stage(fixtureStage());
    ParticleEmitterConfig c;
    c.maxParticles = 1;
    c.emissionRate = 100.f;
    c.life = 10.f;
    c.startSize = 4.f;
    c.startColor = {1.f, 0.5f, 1.f, 0.5f};
    c.endColor = c.startColor;
    c.blend = BlendMode::Multiply;
    std::vector<uint8_t> pixels = {200, 100, 50, 128};
    RefPtr<Texture2D> picture(Texture2D::create(1, 1, pixels, "one.png"));
    ParticleSystem* ps = ParticleSystem::createWithConfig(c, picture.get());
    ASSERT_NE(ps, nullptr);
    ASSERT_NE(ps->getTexture(), picture.get());
    const std::vector<uint8_t>& copy = ps->getTexture()->getPixels();
    ASSERT_EQ(copy.size(), 4u);
    EXPECT_EQ(copy[0], 100); // 200 * 128 / 255, rounded
    EXPECT_EQ(copy[1], 50);
    EXPECT_EQ(copy[3], 128);
    Scene* scene = Scene::create();
    scene->addChild(ps);
    stage.run(scene);
    stage.step(0.1f);
    std::vector<DrawQuad> quads = stage.quadsOf(ps);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].blend, BlendMode::Multiply);
    EXPECT_EQ(quads[0].color.r, 128);
    EXPECT_EQ(quads[0].color.g, 64);
    EXPECT_EQ(quads[0].color.a, 128);
}

TEST(ParticleFormats, UndecodablePictureIsOneLineNamingTheEmitter) {
    Stage stage(fixtureStage());
    stage.log().clear();
    ParticleSystem* ps = ParticleSystem::create("particle/broken_tiff.plist");
    ASSERT_NE(ps, nullptr);
    EXPECT_TRUE(ps->getTexture()->isStandIn());
    EXPECT_EQ(stage.log().lines().size(), 1u);
    EXPECT_EQ(stage.log().count("particle/broken_tiff.plist"), 1u);
}
