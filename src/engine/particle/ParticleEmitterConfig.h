// The settings of one particle emitter, read from the property-list format that particle editors
// write. Units: design units, seconds, degrees; colours 0..1. Every value has a safe default,
// so a file that lacks a key still gives a working emitter.
#pragma once

#include "engine/assets/Plist.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class EmitterMode : uint8_t {
    Gravity, // particles fly off with a speed and feel gravity, radial and tangential pulls
    Radius,  // particles circle the source, going from the start radius to the end radius
};

struct ParticleEmitterConfig {
    EmitterMode mode = EmitterMode::Gravity;
    int maxParticles = 0;
    // Seconds of emission; -1 emits forever.
    float duration = -1.f;
    // Particles per second.
    float emissionRate = 0.f;
    float life = 0.f;
    float lifeVar = 0.f;
    // Direction of emission in degrees, counter-clockwise from +x.
    float angle = 0.f;
    float angleVar = 0.f;
    // Particles spawn within +-variance of the source, per axis.
    Vec2 sourcePositionVar;

    float startSize = 0.f;
    float startSizeVar = 0.f;
    // -1 keeps the start size for the whole life.
    float endSize = -1.f;
    float endSizeVar = 0.f;
    Color4F startColor{1.f, 1.f, 1.f, 1.f};
    Color4F startColorVar{0.f, 0.f, 0.f, 0.f};
    Color4F endColor{1.f, 1.f, 1.f, 1.f};
    Color4F endColorVar{0.f, 0.f, 0.f, 0.f};
    // Spin in degrees, clockwise.
    float startSpin = 0.f;
    float startSpinVar = 0.f;
    float endSpin = 0.f;
    float endSpinVar = 0.f;

    struct GravityMode {
        Vec2 gravity;
        float speed = 0.f;
        float speedVar = 0.f;
        float radialAccel = 0.f;
        float radialAccelVar = 0.f;
        float tangentialAccel = 0.f;
        float tangentialAccelVar = 0.f;
        // Each particle's spin follows its direction of flight.
        bool rotationIsDir = false;
    } gravity;

    struct RadiusMode {
        float startRadius = 0.f; // "maxRadius"
        float startRadiusVar = 0.f;
        float endRadius = 0.f; // "minRadius"
        float endRadiusVar = 0.f;
        // Degrees per second, counter-clockwise.
        float rotatePerSecond = 0.f;
        float rotatePerSecondVar = 0.f;
    } radius;

    // GL blend enums as stored, and what the renderer makes of them.
    int blendSource = 770;      // source alpha
    int blendDestination = 771; // one minus source alpha
    BlendMode blend = BlendMode::Alpha;
    // The pair is written for pictures whose colours are already multiplied by their alpha.
    bool premultipliedBlend = false;

    // As written in the file, and resolved beside the emitter file (same root as its path).
    std::string textureFileName;
    std::string texturePath;
    // Base64 of a gzip/zlib stream or of the raw picture file; the fallback when the texture
    // file cannot be loaded.
    std::string textureImageData;

    // Reads an emitter; `path` names the file (for the texture path and the log). A root that
    // is not a dictionary gives nothing and one log line (none for a null root: the
    // property-list reader has said why).
    static std::optional<ParticleEmitterConfig> fromPlist(const PlistValue& root, std::string_view path = {});
    static std::optional<ParticleEmitterConfig> fromFile(const std::string& path);

    // The picture file bytes held in textureImageData (PNG, TIFF, ... for the image decoder);
    // empty, with one log line naming `emitterFile`, when there is none or it does not unpack.
    std::vector<uint8_t> decodeTextureImage(std::string_view emitterFile = {}) const;
    static std::vector<uint8_t> decodeImageData(std::string_view base64, std::string_view emitterFile = {});

    // How a blend pair draws over pictures kept with straight alpha, as this engine keeps them:
    // (770, 771) normal and (1, 771) premultiplied both blend by alpha (the premultiplied blend of
    // a premultiplied picture is the alpha blend of the straight one); (770, 1) and (1, 1) add
    // light; (774, 771) multiplies. `known` is false for any other pair, which blends by alpha.
    static BlendMode blendModeFor(int source, int destination, bool* known = nullptr);
};

} // namespace eng
