// The particle node on a headless stage: one quad per particle where the simulation puts it,
// the blend of the file, free positioning while the node moves, the embedded-picture fallback,
// and removal from the parent once a finite effect has played out.
#include "engine/particle/ParticleSystem.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace eng;
using eng::testing::Stage;

namespace {

// The relative names the tests load, such as particle/radial.plist, are looked up under this asset
// root, so a default Stage would not do here.
Stage::Options fixtureStage() {
    Stage::Options options;
    options.assetRoot = SNACKBAR_FIXTURE_DIR;
    return options;
}

// Corners 0 and 3 lie diagonally opposite: 0-1 and 0-2 are the two edges that meet at corner 0.
// Their midpoint is therefore the centre however far the quad is turned.
Vec2 centre(const DrawQuad& q) {
    return (q.corners[0] + q.corners[3]) * 0.5f;
}

} // namespace

TEST(ParticleSystem, DrawsOneQuadPerParticleWithTheFileBlend) {
    Stage stage(fixtureStage());
    Scene* scene = Scene::create();
    ParticleSystem* ps = ParticleSystem::create("particle/radial.plist");
    ASSERT_NE(ps, nullptr);
    ps->setPosition(100.f, 100.f);
    scene->addChild(ps);
    stage.run(scene);
    stage.step(1.f);

    ASSERT_EQ(ps->getParticleCount(), 1u);
    std::vector<DrawQuad> quads = stage.quadsOf(ps);
    ASSERT_EQ(quads.size(), 1u);
    // No step runs between reading the quads and reading this particle, so both describe the same
    // moment.
    const Particle& p = ps->getSimulation().particles()[0];
    EXPECT_EQ(quads[0].blend, BlendMode::Additive);
    EXPECT_TRUE(centre(quads[0]).equals(Vec2(100.f, 100.f) + p.position, 1e-3f));
    // A square of the particle's size, turned by its spin (clockwise).
    EXPECT_NEAR(quads[0].corners[0].distance(quads[0].corners[1]), p.size, 1e-3f);
    EXPECT_NEAR(quads[0].corners[0].distance(quads[0].corners[2]), p.size, 1e-3f);
    // The edge from corner 0 to corner 1 is (size, 0) when unturned. With y pointing up, atan2
    // counts counter-clockwise, so y is negated to match the clockwise rotation: an edge pointing
    // straight down gives +90.
    Vec2 edge = quads[0].corners[1] - quads[0].corners[0];
    EXPECT_NEAR(radiansToDegrees(std::atan2(-edge.y, edge.x)), p.rotation, 1e-2f);
    // At a rotation of 0 the comparison above would hold with either sign, so the fixture must
    // really turn its particle.
    EXPECT_GT(p.rotation, 0.f);
}

TEST(ParticleSystem, FreeParticlesStayBehindWhenTheNodeMoves) {
    Stage stage(fixtureStage());
    // With room for one particle and a life of 10 s, the particle seen after the move is the one
    // emitted before it. No second one can be born at the new place.
    ParticleEmitterConfig c;
    c.maxParticles = 1;
    c.emissionRate = 100.f;
    c.life = 10.f;
    c.startSize = 4.f;
    Scene* scene = Scene::create();
    ParticleSystem* free = ParticleSystem::createWithConfig(c);
    ParticleSystem* grouped = ParticleSystem::createWithConfig(c);
    grouped->setPositionType(ParticlePositionType::Grouped);
    for (ParticleSystem* ps : {free, grouped}) {
        ps->setPosition(50.f, 50.f);
        scene->addChild(ps);
    }
    stage.run(scene);
    // This step has to come before the move, so that both particles are born at (50, 50). Emitted
    // after it, they would both sit at (80, 60) and the two position types would look alike.
    stage.step(0.1f);
    free->setPosition(80.f, 60.f);
    grouped->setPosition(80.f, 60.f);
    stage.step(0.1f);
    ASSERT_EQ(stage.quadsOf(free).size(), 1u);
    ASSERT_EQ(stage.quadsOf(grouped).size(), 1u);
    EXPECT_TRUE(centre(stage.quadsOf(free)[0]).equals({50.f, 50.f}, 1e-3f));
    EXPECT_TRUE(centre(stage.quadsOf(grouped)[0]).equals({80.f, 60.f}, 1e-3f));
}

TEST(ParticleSystem, RemovesItselfWhenFinishedIfAsked) {
    Stage stage(fixtureStage());
    Scene* scene = Scene::create();
    ParticleSystem* leaving = ParticleSystem::create("particle/finite.plist");
    ParticleSystem* staying = ParticleSystem::create("particle/finite.plist");
    ASSERT_NE(leaving, nullptr);
    ASSERT_NE(staying, nullptr);
    leaving->setAutoRemoveOnFinish(true);
    EXPECT_FALSE(leaving->getTexture()->isStandIn());
    scene->addChild(leaving);
    scene->addChild(staying);
    stage.run(scene);

    // Still inside the 0.5 s of emission, so neither node may have finished, and there is a
    // particle for the [0] below.
    stage.step(0.3f);
    EXPECT_EQ(leaving->getParent(), scene);
    EXPECT_EQ(stage.quadsOf(leaving).size(), leaving->getParticleCount());
    EXPECT_EQ(stage.quadsOf(leaving)[0].blend, BlendMode::Alpha);
    // Emission lasts 0.5 s and the longest life is 1 s.
    stage.step(1.3f);
    // 0.3 + 1.3 = 1.6 s have passed, just over the 1.5 s the last particle can reach. The removal
    // is checked through the scene's children, not through the pointer to the removed node.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren()[0], staying);
    EXPECT_TRUE(staying->getSimulation().isFinished());

    // A longer duration set after creation is honoured.
    ParticleSystem* longer = ParticleSystem::create("particle/finite.plist");
    longer->setDuration(2.f);
    longer->setAutoRemoveOnFinish(true);
    scene->addChild(longer);
    // At 2.5 s emission has stopped, but particles born near 2 s still live, so the node must
    // stay. With the file's own 0.5 s it would have been gone by 1.5 s.
    stage.step(2.5f);
    EXPECT_EQ(longer->getParent(), scene);
    EXPECT_TRUE(longer->isActive() == false && longer->getParticleCount() > 0);
}

TEST(ParticleSystem, EmbeddedPictureWhenTheFileIsMissing) {
    Stage stage(fixtureStage());
    ParticleSystem* ps = ParticleSystem::create("particle/embedded.plist");
    ASSERT_NE(ps, nullptr);
    ASSERT_NE(ps->getTexture(), nullptr);
    EXPECT_FALSE(ps->getTexture()->isStandIn());
    EXPECT_EQ(ps->getTexture()->getPixelsWide(), 2);
    EXPECT_EQ(ps->getTexture()->getPixelsHigh(), 2);
    EXPECT_EQ(stage.log().count("missing_dot"), 0u);
}

TEST(ParticleSystem, MissingOrBadFileGivesNull) {
    Stage stage(fixtureStage());
    stage.log().clear();
    EXPECT_EQ(ParticleSystem::create("particle/nope.plist"), nullptr);
    EXPECT_EQ(stage.log().count("nope.plist"), 1u);
    stage.log().clear();
    // Here the log lines are counted whatever they say, so one bad file may not produce a chain of
    // follow-up messages.
    EXPECT_EQ(ParticleSystem::create("particle/dot.png"), nullptr);
    EXPECT_EQ(stage.log().lines().size(), 1u);
}
