// Particle spawning and motion. Gravity mode integrates velocity then position once per
// update (semi-implicit Euler); radius mode is exact, its angle and radius being linear in time.
// A particle's life is drawn once at spawn and every per-second rate is divided by it, so a
// life that is not positive never spawns anything.
#include "engine/particle/ParticleSimulation.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

Color4F varied(Color4F base, Color4F var) {
    // One draw per channel, red to alpha.
    float r = clamp01(base.r + var.r * Random::minus1To1());
    float g = clamp01(base.g + var.g * Random::minus1To1());
    float b = clamp01(base.b + var.b * Random::minus1To1());
    float a = clamp01(base.a + var.a * Random::minus1To1());
    return {r, g, b, a};
}

} // namespace

void ParticleSimulation::setConfig(const ParticleEmitterConfig& config) {
    mConfig = config;
    mParticles.clear();
    mParticles.reserve(static_cast<size_t>(std::max(0, mConfig.maxParticles)));
    resetSystem();
}

void ParticleSimulation::setDuration(float seconds) {
    mConfig.duration = (std::isfinite(seconds) && seconds >= 0.f) ? seconds : -1.f;
}

void ParticleSimulation::stopSystem() {
    mActive = false;
    mEmitCounter = 0.f;
}

void ParticleSimulation::resetSystem() {
    mActive = true;
    mElapsed = 0.f;
    mEmitCounter = 0.f;
    mParticles.clear();
}

void ParticleSimulation::setSourcePosition(Vec2 position) {
    mSource = position;
}

void ParticleSimulation::setPositionType(ParticlePositionType type) {
    mPositionType = type;
}

void ParticleSimulation::update(float dt) {
    if (!(dt > 0.f) || !std::isfinite(dt)) return;

    // Survivors keep their order, so the list stays oldest first.
    size_t kept = 0;
    for (size_t i = 0; i < mParticles.size(); ++i) {
        Particle& p = mParticles[i];
        if (!advance(p, dt)) continue;
        place(p);
        if (kept != i) mParticles[kept] = p;
        ++kept;
    }
    mParticles.resize(kept);

    if (!mActive) return;
    float emitSpan = dt;
    if (mConfig.duration >= 0.f) emitSpan = std::clamp(mConfig.duration - mElapsed, 0.f, dt);
    const float interval = mConfig.emissionRate > 0.f ? 1.f / mConfig.emissionRate : 0.f;
    const size_t capacity = static_cast<size_t>(std::max(0, mConfig.maxParticles));
    if (interval > 0.f && std::isfinite(interval) && emitSpan > 0.f && mParticles.size() < capacity) {
        mEmitCounter += emitSpan;
        // In a long frame, particles owed from earlier than the longest life would die at birth:
        // skip them whole intervals at a time so the loop below only makes ones that can live.
        const float tail = dt - emitSpan;
        const float longest = mConfig.life + std::fabs(mConfig.lifeVar);
        if (mEmitCounter + tail > longest + interval) {
            float skip = std::floor((mEmitCounter + tail - longest) / interval);
            skip = std::min(skip, std::floor(mEmitCounter / interval));
            mEmitCounter = std::max(0.f, mEmitCounter - skip * interval);
        }
        // Particles that die at birth do not fill the system; the attempt cap ends the loop anyway.
        size_t attempts = 0;
        while (mEmitCounter >= interval && mParticles.size() < capacity) {
            if (attempts++ >= capacity) {
                mEmitCounter = std::fmod(mEmitCounter, interval);
                break;
            }
            mEmitCounter -= interval;
            // Born mEmitCounter before the emission window closed, which was dt - emitSpan before now.
            spawn(mEmitCounter + (dt - emitSpan));
        }
        // A full system owes at most the next particle, not a burst when room appears.
        if (mParticles.size() >= capacity) mEmitCounter = std::min(mEmitCounter, interval);
    }
    mElapsed += dt;
    if (mConfig.duration >= 0.f && mElapsed >= mConfig.duration) mActive = false;
}

bool ParticleSimulation::spawn(float age) {
    const ParticleEmitterConfig& c = mConfig;
    float life = c.life + c.lifeVar * Random::minus1To1();
    if (!(life > 0.f) || age >= life) return false;

    Particle p;
    p.timeToLive = life;
    p.spawnSource = mPositionType == ParticlePositionType::Grouped ? Vec2() : mSource;
    p.offset.x = c.sourcePositionVar.x * Random::minus1To1();
    p.offset.y = c.sourcePositionVar.y * Random::minus1To1();

    Color4F start = varied(c.startColor, c.startColorVar);
    Color4F end = varied(c.endColor, c.endColorVar);
    p.color = start;
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    p.size = std::max(0.f, c.startSize + c.startSizeVar * Random::minus1To1());
    if (c.endSize >= 0.f) {
        float endSize = std::max(0.f, c.endSize + c.endSizeVar * Random::minus1To1());
        p.deltaSize = (endSize - p.size) / life;
    }

    float startSpin = c.startSpin + c.startSpinVar * Random::minus1To1();
    float endSpin = c.endSpin + c.endSpinVar * Random::minus1To1();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;

    float angle = degreesToRadians(c.angle + c.angleVar * Random::minus1To1());
    if (c.mode == EmitterMode::Gravity) {
        float speed = c.gravity.speed + c.gravity.speedVar * Random::minus1To1();
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = c.gravity.radialAccel + c.gravity.radialAccelVar * Random::minus1To1();
        p.tangentialAccel = c.gravity.tangentialAccel + c.gravity.tangentialAccelVar * Random::minus1To1();
        if (c.gravity.rotationIsDir) p.rotation = -radiansToDegrees(angle);
    } else {
        float startRadius = c.radius.startRadius + c.radius.startRadiusVar * Random::minus1To1();
        float endRadius = c.radius.endRadius + c.radius.endRadiusVar * Random::minus1To1();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.polarAngle = angle;
        p.polarSpeed =
            degreesToRadians(c.radius.rotatePerSecond + c.radius.rotatePerSecondVar * Random::minus1To1());
    }

    if (age > 0.f && !advance(p, age)) return false;
    place(p);
    mParticles.push_back(p);
    return true;
}

bool ParticleSimulation::advance(Particle& p, float dt) const {
    p.timeToLive -= dt;
    if (p.timeToLive <= 0.f) return false;

    if (mConfig.mode == EmitterMode::Gravity) {
        // Radial pulls along the line from the spawn point, tangential at right angles to it
        // (counter-clockwise for a positive value).
        Vec2 radial;
        float distance = p.offset.length();
        if (distance > 0.f) radial = p.offset / distance;
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + mConfig.gravity.gravity;
        p.velocity += accel * dt;
        p.offset += p.velocity * dt;
        if (mConfig.gravity.rotationIsDir && (p.velocity.x != 0.f || p.velocity.y != 0.f))
            p.rotation = -radiansToDegrees(std::atan2(p.velocity.y, p.velocity.x));
        else
            p.rotation += p.deltaRotation * dt;
    } else {
        p.polarAngle += p.polarSpeed * dt;
        p.radius += p.deltaRadius * dt;
        p.rotation += p.deltaRotation * dt;
    }
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.color.r = clamp01(p.color.r + p.deltaColor.r * dt);
    p.color.g = clamp01(p.color.g + p.deltaColor.g * dt);
    p.color.b = clamp01(p.color.b + p.deltaColor.b * dt);
    p.color.a = clamp01(p.color.a + p.deltaColor.a * dt);
    return true;
}

void ParticleSimulation::place(Particle& p) const {
    Vec2 local = p.offset;
    // Radius mode: the angle points from the spawn point to the particle, counter-clockwise from +x.
    if (mConfig.mode == EmitterMode::Radius)
        local += Vec2(std::cos(p.polarAngle), std::sin(p.polarAngle)) * p.radius;
    Vec2 origin = mPositionType == ParticlePositionType::Grouped ? Vec2() : p.spawnSource - mSource;
    p.position = origin + local;
}

} // namespace eng
