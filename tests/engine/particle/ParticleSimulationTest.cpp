// The particle simulation: finite emitters end, zero lives are harmless, radius-mode motion is
// exact at a known time whatever the frame length, runs repeat with a seed, and particles keep
// their spawn point while the source moves.
#include "engine/particle/ParticleSimulation.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace eng;

namespace {

// Steps ParticleSimulation by chosen frame lengths and inspects its particles, their count and
// whether it is still emitting. The simulation moves on only through update, so expected values
// follow from rate, life and the time stepped. Randomness comes from the shared Random source, so
// tests with random spread seed it before they build the simulation.
const std::string kDir = SNACKBAR_FIXTURE_DIR "/particle/";

// EXPECT is used because ASSERT cannot appear in a function that returns a value. On failure the
// test is marked and goes on with a default config instead of reading an empty optional.
ParticleEmitterConfig load(const std::string& name) {
    auto c = ParticleEmitterConfig::fromFile(kDir + name);
    EXPECT_TRUE(c.has_value()) << name;
    return c.value_or(ParticleEmitterConfig{});
}

// Rounds to whole frames, since a quotient such as 0.4 / (1/60) may land just below 24 and would
// lose a frame if cut off.
void step(ParticleSimulation& sim, float seconds, float dt = 1.f / 60.f) {
    long frames = std::lround(seconds / dt);
    for (long i = 0; i < frames; ++i)
        sim.update(dt);
}

bool allFinite(const ParticleSimulation& sim) {
    for (const Particle& p : sim.particles()) {
        if (!std::isfinite(p.position.x) || !std::isfinite(p.position.y) || !std::isfinite(p.size) ||
            !std::isfinite(p.rotation) || !std::isfinite(p.color.a))
            return false;
    }
    return true;
}

} // namespace

TEST(ParticleSimulation, FiniteEmitterStopsThenEmpties) {
    Random::seed(1);
    ParticleSimulation sim(load("finite.plist"));
    EXPECT_TRUE(sim.isActive());
    // At 50 births a second, 0.4 s gives about 20 particles. The shortest life is 0.8 - 0.2 = 0.6
    // s, so none has died yet and the count is well above 10.
    step(sim, 0.4f);
    EXPECT_TRUE(sim.isActive());
    EXPECT_GT(sim.particleCount(), 10u);

    step(sim, 0.15f); // past the 0.5 s duration
    // No longer active means that spawning has ended; finished also needs the last particle to be
    // gone.
    EXPECT_FALSE(sim.isActive());
    size_t atStop = sim.particleCount();
    EXPECT_GT(atStop, 0u);
    EXPECT_LE(atStop, 40u);
    // Brings the time to 0.75 s. Particles born just before 0.5 s live until at least 1.1 s, so
    // the system cannot be finished yet.
    step(sim, 0.2f);
    EXPECT_LE(sim.particleCount(), atStop);
    EXPECT_FALSE(sim.isFinished());

    // Duration 0.5 plus the longest life 0.8 + 0.2.
    step(sim, 0.8f);
    EXPECT_EQ(sim.particleCount(), 0u);
    EXPECT_TRUE(sim.isFinished());

    // A finished emitter can be started again, and its duration then counts from zero.
    sim.resetSystem();
    EXPECT_TRUE(sim.isActive());
    step(sim, 0.1f);
    EXPECT_GT(sim.particleCount(), 0u);
    sim.stopSystem();
    EXPECT_FALSE(sim.isActive());
}

TEST(ParticleSimulation, NonPositiveLifeNeverSpawnsOrBreaks) {
    ParticleEmitterConfig c;
    c.maxParticles = 20;
    c.emissionRate = 1000.f;
    // Start and end sizes differ on purpose: a rate of change worked out over a life of 0 would be
    // infinite, and allFinite would catch it.
    c.startSize = 4.f;
    c.endSize = 8.f;
    // A life is drawn from life plus or minus lifeVar. With -1 and 0.5 it lies between -1.5 and
    // -0.5, so nothing may spawn; with 0 and 0.3 some draws are positive and those particles must
    // appear.
    struct Case {
        float life, lifeVar;
        bool spawns;
    } cases[] = {{0.f, 0.f, false}, {-1.f, 0.5f, false}, {0.f, 0.3f, true}};
    for (const Case& k : cases) {
        Random::seed(3);
        c.life = k.life;
        c.lifeVar = k.lifeVar;
        ParticleSimulation sim(c);
        // Tracks the peak, because particles this short-lived may all be gone by the last frame.
        size_t most = 0;
        for (int i = 0; i < 60; ++i) {
            sim.update(1.f / 60.f);
            most = std::max(most, sim.particleCount());
            ASSERT_TRUE(allFinite(sim));
        }
        sim.update(5.f); // one long frame too
        EXPECT_TRUE(allFinite(sim));
        EXPECT_EQ(most > 0, k.spawns) << k.life << " " << k.lifeVar;
    }
}

TEST(ParticleSimulation, RadiusModeAtKnownTimeIsFrameRateFree) {
    // One particle, born at 0.1 s (rate 10): at 1.1 s it is 1 s old, halfway through its 2 s life,
    // so radius 100 -> 60, angle 0 -> 90 degrees, size 10 -> 20, spin 0 -> 45.
    ParticleEmitterConfig c = load("radial.plist");
    // These lengths reach 1.1 s in 66, 11, 2 and 1 updates. In the last case a single update has
    // to spawn the particle at 0.1 s and also age it by the remaining 1 s.
    for (float dt : {1.f / 60.f, 0.1f, 0.55f, 1.1f}) {
        ParticleSimulation sim(c);
        step(sim, 1.1f, dt);
        ASSERT_EQ(sim.particleCount(), 1u) << dt;
        const Particle& p = sim.particles()[0];
        EXPECT_NEAR(p.position.x, 0.f, 1e-3f) << dt;
        // Radius 60 at 90 degrees is (60 cos 90, 60 sin 90), that is (0, 60).
        EXPECT_NEAR(p.position.y, 60.f, 1e-3f) << dt;
        EXPECT_NEAR(p.size, 20.f, 1e-3f) << dt;
        EXPECT_NEAR(p.rotation, 45.f, 1e-3f) << dt;
    }
}

TEST(ParticleSimulation, EmissionCountDoesNotDependOnFrameLength) {
    ParticleEmitterConfig c;
    c.maxParticles = 1000;
    c.emissionRate = 16.f; // an interval of 1/16 s, exact in binary
    c.life = 10.f;
    ParticleSimulation fine(c);
    // 64 updates of 1/64 s against one of 1 s. Births fall at 1/16, 2/16 and so on up to 16/16,
    // the last exactly at the end, and a life of 10 s means none has died.
    step(fine, 1.f, 1.f / 64.f);
    ParticleSimulation coarse(c);
    coarse.update(1.f);
    EXPECT_EQ(fine.particleCount(), 16u);
    EXPECT_EQ(coarse.particleCount(), 16u);

    // A frame far longer than a life still leaves a full system, and it stays full.
    c.maxParticles = 4;
    ParticleSimulation full(c);
    // Most births due in 100 s would be dead by its end, so slots freed along the way must be
    // filled again within this one update.
    full.update(100.f);
    EXPECT_EQ(full.particleCount(), 4u);
    full.update(1.f / 64.f);
    EXPECT_EQ(full.particleCount(), 4u);
}

TEST(ParticleSimulation, SameSeedSameRun) {
    // Seeds first and moves the source on each frame, so the trace covers spawning, motion and
    // source offsets. The 40 frames run to about 0.67 s, past the end of emission at 0.5 s.
    auto run = [](uint32_t seed) {
        Random::seed(seed);
        ParticleSimulation sim(load("finite.plist"));
        std::vector<float> trace;
        for (int i = 0; i < 40; ++i) {
            sim.setSourcePosition({static_cast<float>(i), 0.f});
            sim.update(1.f / 60.f);
            for (const Particle& p : sim.particles()) {
                trace.push_back(p.position.x);
                trace.push_back(p.position.y);
                trace.push_back(p.size);
                trace.push_back(p.color.g);
            }
        }
        return trace;
    };
    std::vector<float> first = run(42);
    EXPECT_FALSE(first.empty());
    // Compares floats exactly: the same seed must repeat the run to the last bit, not just
    // closely.
    EXPECT_EQ(first, run(42));
    EXPECT_NE(first, run(43));
}

TEST(ParticleSimulation, SpawnedParticlesKeepTheirPlaceUnlessGrouped) {
    ParticleEmitterConfig c;
    c.maxParticles = 1;
    // One birth every 0.01 s, so the first update of 0.02 s is long enough to fill the single
    // slot.
    c.emissionRate = 100.f;
    c.life = 5.f;
    c.gravity.speed = 0.f;
    for (ParticlePositionType type : {ParticlePositionType::Free, ParticlePositionType::Grouped}) {
        ParticleSimulation sim(c);
        sim.setPositionType(type);
        sim.setSourcePosition({10.f, 10.f});
        sim.update(0.02f);
        ASSERT_EQ(sim.particleCount(), 1u);
        sim.setSourcePosition({40.f, 30.f});
        sim.update(0.02f);
        // Positions are relative to the source. A Free particle stays at (10, 10) while the source
        // goes to (40, 30), which leaves (10 - 40, 10 - 30) = (-30, -20); a Grouped one moves
        // along and stays at zero.
        Vec2 expected = type == ParticlePositionType::Free ? Vec2(-30.f, -20.f) : Vec2();
        EXPECT_TRUE(sim.particles()[0].position.equals(expected)) << static_cast<int>(type);
    }
}

TEST(ParticleSimulation, GravityModeFliesAlongTheAngle) {
    ParticleEmitterConfig c;
    c.maxParticles = 1;
    c.emissionRate = 10.f;
    c.life = 5.f;
    // Angles are in degrees, counted from the x axis towards positive y: at speed 50, one second
    // of flight ends at (0, 50).
    c.angle = 90.f;
    c.gravity.speed = 50.f;
    ParticleSimulation sim(c);
    step(sim, 1.1f, 0.05f); // born at 0.1 s, 1 s old
    ASSERT_EQ(sim.particleCount(), 1u);
    EXPECT_NEAR(sim.particles()[0].position.x, 0.f, 1e-3f);
    EXPECT_NEAR(sim.particles()[0].position.y, 50.f, 1e-2f);
}
