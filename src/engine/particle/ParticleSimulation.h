// The particles of one emitter, advanced in time with no node, texture or renderer attached.
// Emission is exact in time: a frame of any length spawns the particles its span holds, each
// aged by the part of the frame it has lived. All draws come from eng::Random.
#pragma once

#include "engine/core/Math.h"
#include "engine/particle/ParticleEmitterConfig.h"

#include <cstdint>
#include <vector>

namespace eng {

// Where particles live once spawned.
enum class ParticlePositionType : uint8_t {
    Free,     // they stay where they were spawned while the source moves (world space)
    Relative, // the same, but the source is given in the emitter's parent space
    Grouped,  // they move with the source
};

struct Particle {
    // What a renderer needs. Position is relative to the source's current position, design units.
    Vec2 position;
    float size = 0.f;
    float rotation = 0.f; // degrees, clockwise
    Color4F color;

    // The state the simulation advances.
    float timeToLive = 0.f;
    Vec2 spawnSource; // the source position at spawn
    Vec2 offset;      // from spawnSource
    Color4F deltaColor{0.f, 0.f, 0.f, 0.f};
    float deltaSize = 0.f;
    float deltaRotation = 0.f;
    // Gravity mode.
    Vec2 velocity;
    float radialAccel = 0.f;
    float tangentialAccel = 0.f;
    // Radius mode: polar position around the spawn point, radians.
    float polarAngle = 0.f;
    float polarSpeed = 0.f;
    float radius = 0.f;
    float deltaRadius = 0.f;
};

class ParticleSimulation {
public:
    ParticleSimulation() = default;
    explicit ParticleSimulation(const ParticleEmitterConfig& config) { setConfig(config); }

    // Replaces the settings and restarts the emitter.
    void setConfig(const ParticleEmitterConfig& config);
    const ParticleEmitterConfig& config() const { return mConfig; }
    // Seconds of emission from the last reset; -1 for ever.
    void setDuration(float seconds);

    // Advances by dt seconds: ages and moves the particles, drops the dead, spawns new ones.
    void update(float dt);
    // Emission ends now; living particles play out.
    void stopSystem();
    // Empties the system and starts emitting again from time 0.
    void resetSystem();

    bool isActive() const { return mActive; }
    // Not emitting and no particle left.
    bool isFinished() const { return !mActive && mParticles.empty(); }
    size_t particleCount() const { return mParticles.size(); }
    // Oldest first. Valid until the next update or reset.
    const std::vector<Particle>& particles() const { return mParticles; }
    // Seconds since the last reset.
    float elapsed() const { return mElapsed; }

    // The emitter's origin in the space particles live in (see ParticlePositionType).
    void setSourcePosition(Vec2 position);
    Vec2 sourcePosition() const { return mSource; }
    void setPositionType(ParticlePositionType type);
    ParticlePositionType positionType() const { return mPositionType; }

private:
    // Adds one particle born `age` seconds ago; false when it would already be dead.
    bool spawn(float age);
    // Ages the particle by dt; false once it has died.
    bool advance(Particle& p, float dt) const;
    void place(Particle& p) const;

    ParticleEmitterConfig mConfig;
    std::vector<Particle> mParticles;
    bool mActive = false;
    float mElapsed = 0.f;
    // Seconds of emission not yet turned into particles.
    float mEmitCounter = 0.f;
    Vec2 mSource;
    ParticlePositionType mPositionType = ParticlePositionType::Free;
};

} // namespace eng
