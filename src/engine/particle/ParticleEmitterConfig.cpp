// Reading emitter files. Key names are the ones particle editors write; a few keys have
// two spellings in the wild and both are read.
#include "engine/particle/ParticleEmitterConfig.h"

#include "engine/assets/Base64.h"
#include "engine/core/Log.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Beyond this an emitter file is taken as broken rather than ambitious.
constexpr int kParticleLimit = 100000;
// An embedded picture that inflates past this is refused (a compressed bomb, not a texture).
constexpr size_t kMaxImageBytes = 64u << 20;

// Filters every float this reader takes from the file: a NaN or an infinity is replaced by `def`,
// so the arithmetic on rates and lifetimes starts from finite numbers.
float number(const PlistValue& dict, std::string_view key, float def) {
    float value = dict.getFloat(key, def);
    return std::isfinite(value) ? value : def;
}

// `key` wins whenever it is present, even if its value is not finite; the result is then `def`,
// and `other` is not consulted.
float numberEither(const PlistValue& dict, std::string_view key, std::string_view other, float def) {
    return dict.contains(key) ? number(dict, key, def) : number(dict, other, def);
}

// Channels are looked up one by one, "startColor" giving "startColorRed" and so on, so a file may
// set some of them and leave the rest at `def`. Values are not clamped to 0..1 here; the
// simulation clamps when it spawns and ages particles.
Color4F color(const PlistValue& dict, std::string_view prefix, Color4F def) {
    std::string base(prefix);
    return {number(dict, base + "Red", def.r), number(dict, base + "Green", def.g),
            number(dict, base + "Blue", def.b), number(dict, base + "Alpha", def.a)};
}

// Swaps the file part of `file` for `name`: "fx/fire.plist" with "spark.png" gives "fx/spark.png".
// An empty or absolute name, or a `file` without a slash, returns `name` unchanged.
std::string besideFile(std::string_view file, const std::string& name) {
    if (name.empty() || name.front() == '/') return name;
    size_t slash = file.find_last_of('/');
    if (slash == std::string_view::npos) return name;
    return std::string(file.substr(0, slash + 1)) + name;
}

// Judges by the first two bytes only. The common zlib start 78 9c passes, as 0x789c is 30876 = 31
// * 996, while a PNG starts with 0x89, whose low nibble is 9, and so counts as uncompressed.
bool looksCompressed(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 2) return false;
    if (bytes[0] == 0x1f && bytes[1] == 0x8b) return true; // gzip
    // zlib: deflate method in the low nibble and a header checksum divisible by 31.
    return (bytes[0] & 0x0f) == 8 && ((bytes[0] << 8) | bytes[1]) % 31 == 0;
}

// Inflates the whole stream into `out`, doubling the buffer as it fills. On false, `out` may hold
// a partial result that callers must discard.
bool inflateAll(const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
    z_stream stream{};
    // 15 + 32: the largest window, with the gzip or zlib header detected from the stream.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    // First guess at the unpacked size: 10000 bytes in gives 40000 of room, and small inputs start
    // at 4096.
    out.resize(std::max<size_t>(in.size() * 4, 4096));
    int status = Z_OK;
    while (status == Z_OK) {
        if (stream.total_out == out.size()) {
            // Leaves with status still Z_OK, so the final test reports an oversized stream as a
            // failure.
            if (out.size() >= kMaxImageBytes) break;
            out.resize(std::min(out.size() * 2, kMaxImageBytes));
        }
        // Worked out afresh each round, because the resize above may have moved the buffer.
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        status = inflate(&stream, Z_NO_FLUSH);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break; // truncated input
        if (status == Z_BUF_ERROR) status = Z_OK;                 // only needs more room
    }
    // Trims the unused tail; `total_out` counts the bytes really written.
    out.resize(stream.total_out);
    inflateEnd(&stream);
    // Only a stream that reached its own end marker counts, so a cut-off one fails even if it
    // produced some bytes.
    return status == Z_STREAM_END;
}

} // namespace

// Looks for an exact match of both factors; `known` may be null when the caller does not need to
// tell a real alpha pair from the fallback.
BlendMode ParticleEmitterConfig::blendModeFor(int source, int destination, bool* known) {
    constexpr int kOne = 1;
    constexpr int kSrcAlpha = 770;
    constexpr int kOneMinusSrcAlpha = 771;
    constexpr int kDstColor = 774;
    struct Pair {
        int source;
        int destination;
        BlendMode mode;
    };
    static constexpr Pair kPairs[] = {
        {kSrcAlpha, kOneMinusSrcAlpha, BlendMode::Alpha},
        {kOne, kOneMinusSrcAlpha, BlendMode::Alpha},
        {kSrcAlpha, kOne, BlendMode::Additive},
        {kOne, kOne, BlendMode::Additive},
        {kDstColor, kOneMinusSrcAlpha, BlendMode::Multiply},
    };
    for (const Pair& pair : kPairs) {
        if (pair.source == source && pair.destination == destination) {
            if (known) *known = true;
            return pair.mode;
        }
    }
    if (known) *known = false;
    return BlendMode::Alpha;
}

std::optional<ParticleEmitterConfig> ParticleEmitterConfig::fromPlist(const PlistValue& root,
                                                                      std::string_view path) {
    if (root.isNull()) return std::nullopt;
    if (!root.isDict()) {
        eng::log("Particle file %.*s: not a dictionary", static_cast<int>(path.size()), path.data());
        return std::nullopt;
    }
    ParticleEmitterConfig c;
    const PlistValue& d = root;
    // Any value other than 1 selects gravity mode.
    c.mode = d.getInt("emitterType", 0) == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    // A missing or negative count becomes 0, which leaves the simulation no room to spawn; 250000
    // becomes 100000.
    c.maxParticles = std::clamp(d.getInt("maxParticles", 0), 0, kParticleLimit);
    c.duration = number(d, "duration", -1.f);
    // Folds every negative duration into the single "forever" value, so -0.5 is stored as -1.
    if (c.duration < 0.f) c.duration = -1.f;
    // Only the base life is floored at 0. With a positive variance, a base of 0 can still yield
    // living particles, since the simulation draws each life as base plus variance times a random
    // factor.
    c.life = std::max(0.f, number(d, "particleLifespan", 0.f));
    c.lifeVar = number(d, "particleLifespanVariance", 0.f);
    c.angle = number(d, "angle", 0.f);
    c.angleVar = number(d, "angleVariance", 0.f);
    c.sourcePositionVar = {number(d, "sourcePositionVariancex", 0.f),
                           number(d, "sourcePositionVariancey", 0.f)};

    c.startSize = number(d, "startParticleSize", 0.f);
    c.startSizeVar = number(d, "startParticleSizeVariance", 0.f);
    // A missing key gives -1, which the simulation reads as "no size change" rather than as a
    // size.
    c.endSize = number(d, "finishParticleSize", -1.f);
    c.endSizeVar = numberEither(d, "finishParticleSizeVariance", "FinishParticleSizeVariance", 0.f);
    c.startColor = color(d, "startColor", c.startColor);
    c.startColorVar = color(d, "startColorVariance", c.startColorVar);
    c.endColor = color(d, "finishColor", c.endColor);
    c.endColorVar = color(d, "finishColorVariance", c.endColorVar);
    c.startSpin = number(d, "rotationStart", 0.f);
    c.startSpinVar = number(d, "rotationStartVariance", 0.f);
    c.endSpin = number(d, "rotationEnd", 0.f);
    c.endSpinVar = number(d, "rotationEndVariance", 0.f);

    // This group and the radius group below are filled whatever the mode; the simulation uses only
    // the one that matches `mode`.
    c.gravity.gravity = {number(d, "gravityx", 0.f), number(d, "gravityy", 0.f)};
    c.gravity.speed = number(d, "speed", 0.f);
    c.gravity.speedVar = number(d, "speedVariance", 0.f);
    c.gravity.radialAccel = number(d, "radialAcceleration", 0.f);
    c.gravity.radialAccelVar = numberEither(d, "radialAccelVariance", "radialAccelerationVariance", 0.f);
    c.gravity.tangentialAccel = number(d, "tangentialAcceleration", 0.f);
    c.gravity.tangentialAccelVar =
        numberEither(d, "tangentialAccelVariance", "tangentialAccelerationVariance", 0.f);
    c.gravity.rotationIsDir = d.getBool("rotationIsDir", false);

    // The maximum is where particles start, so 100 with a minimum of 0 draws them inward.
    c.radius.startRadius = number(d, "maxRadius", 0.f);
    c.radius.startRadiusVar = number(d, "maxRadiusVariance", 0.f);
    c.radius.endRadius = number(d, "minRadius", 0.f);
    c.radius.endRadiusVar = number(d, "minRadiusVariance", 0.f);
    c.radius.rotatePerSecond = number(d, "rotatePerSecond", 0.f);
    c.radius.rotatePerSecondVar = number(d, "rotatePerSecondVariance", 0.f);

    c.blendSource = d.getInt("blendFuncSource", 770);
    c.blendDestination = d.getInt("blendFuncDestination", 771);
    bool knownBlend = true;
    c.blend = blendModeFor(c.blendSource, c.blendDestination, &knownBlend);
    // The table must be consulted first: a source factor of 1 or 774 counts only when the whole
    // pair is known, so (1, 1) sets the flag and an unlisted pair such as (1, 5) does not.
    c.premultipliedBlend = knownBlend && (c.blendSource == 1 || c.blendSource == 774);
    if (!knownBlend)
        eng::log("Particle file %.*s: blend pair (%d, %d) is not one this engine draws; drawn as normal",
                 static_cast<int>(path.size()), path.data(), c.blendSource, c.blendDestination);

    c.textureFileName = d.getString("textureFileName");
    c.texturePath = besideFile(path, c.textureFileName);
    // Kept as text here; unpacking waits until decodeTextureImage is called.
    c.textureImageData = d.getString("textureImageData");

    // Without a rate, the emitter keeps itself full: one life's worth of particles per life.
    float rate = number(d, "emissionRate", 0.f);
    // Also reached for a zero or negative rate. 200 particles with a life of 4 give 50 per second;
    // with a life of 0 and a variance of 2, the variance stands in and gives 100.
    if (rate <= 0.f) {
        float span = c.life > 0.f ? c.life : c.life + c.lifeVar;
        rate = span > 0.f ? static_cast<float>(c.maxParticles) / span : 0.f;
    }
    // Dividing by a minute span can overflow to infinity; the rate then becomes 0, at which the
    // simulation emits nothing.
    c.emissionRate = std::isfinite(rate) ? rate : 0.f;
    return c;
}

// The path serves both to open the file and as the base for the texture path.
std::optional<ParticleEmitterConfig> ParticleEmitterConfig::fromFile(const std::string& path) {
    return fromPlist(Plist::parseFile(path), path);
}

// Decodes the Base64, then inflates the result only if its header looks compressed. The picture
// format itself is not checked here.
std::vector<uint8_t> ParticleEmitterConfig::decodeImageData(std::string_view base64,
                                                            std::string_view emitterFile) {
    // A string_view need not end in a null, so the log calls pass its length as the int precision
    // that %.*s expects.
    const int nameLength = static_cast<int>(emitterFile.size());
    std::optional<std::vector<uint8_t>> bytes = Base64::decode(base64);
    if (!bytes || bytes->empty()) {
        eng::log("Particle image data %.*s: %s", nameLength, emitterFile.data(),
                 bytes ? "empty" : "not base64");
        return {};
    }
    if (!looksCompressed(*bytes)) return std::move(*bytes);
    std::vector<uint8_t> image;
    // A stream that inflates cleanly to nothing is refused as well, so an empty result always
    // means there is no picture.
    if (!inflateAll(*bytes, image) || image.empty()) {
        eng::log("Particle image data %.*s: the compressed stream is broken or too large", nameLength,
                 emitterFile.data());
        return {};
    }
    return image;
}

// Handles the absent case itself so that the log tells "none in the file" apart from data that
// failed to decode.
std::vector<uint8_t> ParticleEmitterConfig::decodeTextureImage(std::string_view emitterFile) const {
    if (textureImageData.empty()) {
        eng::log("Particle image data %.*s: none in the emitter file", static_cast<int>(emitterFile.size()),
                 emitterFile.data());
        return {};
    }
    return decodeImageData(textureImageData, emitterFile);
}

} // namespace eng
