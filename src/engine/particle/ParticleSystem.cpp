// The particle node: feeds the simulation its source position, steps it in the per-frame
// update, removes itself when finished if asked, and turns particles into draw quads.
#include "engine/particle/ParticleSystem.h"

#include "engine/assets/FileUtils.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Log.h"
#include "engine/scene/Scheduler.h"

#include <cmath>
#include <new>

namespace eng {
namespace {

// The emitter's picture: the file beside the emitter (or the name as an asset path), else the
// embedded image, decoded once and cached under the picture's path.
Texture2D* loadTexture(const ParticleEmitterConfig& config, const std::string& emitterFile) {
    FileUtils& files = FileUtils::getInstance();
    TextureCache& cache = TextureCache::getInstance();
    if (!config.textureFileName.empty()) {
        if (files.isFileExist(config.texturePath)) return cache.addImage(config.texturePath);
        if (files.isFileExist(config.textureFileName)) return cache.addImage(config.textureFileName);
    }
    if (!config.textureImageData.empty()) {
        std::string key = config.textureFileName.empty() ? emitterFile + "#image" : config.texturePath;
        if (Texture2D* cached = cache.getTextureForKey(key)) return cached;
        std::vector<uint8_t> bytes = config.decodeTextureImage(emitterFile);
        if (bytes.empty()) return cache.getStandIn();
        Texture2D* decoded =
            TextureCache::decode(std::string(bytes.begin(), bytes.end()), key, backendNeedsPixels());
        if (decoded) return cache.addTexture(key, decoded);
        log("Particle file %s: its embedded picture does not decode; showing the stand-in",
            emitterFile.c_str());
        return cache.addTexture(key, cache.getStandIn());
    }
    if (config.textureFileName.empty()) {
        log("Particle file %s: no picture", emitterFile.c_str());
        return cache.getStandIn();
    }
    // Logs the missing picture and gives the stand-in.
    return cache.addImage(config.texturePath);
}

// Multiplying blends need colours already multiplied by alpha: a copy of the picture made so,
// once, cached beside it.
Texture2D* premultipliedCopy(Texture2D* texture) {
    if (!texture || texture->isStandIn()) return texture;
    TextureCache& cache = TextureCache::getInstance();
    std::string key = texture->getName() + "#premultiplied";
    if (Texture2D* cached = cache.getTextureForKey(key)) return cached;
    std::vector<uint8_t> pixels = texture->getPixels();
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        unsigned alpha = pixels[i + 3];
        for (size_t c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<uint8_t>((pixels[i + c] * alpha + 127) / 255);
    }
    Texture2D* copy =
        Texture2D::create(texture->getPixelsWide(), texture->getPixelsHigh(), std::move(pixels), key);
    if (!copy) return texture;
    copy->setContentScale(texture->getContentScale());
    return cache.addTexture(key, copy);
}

// Held in 0..1, NaN taken as 0: what fmin(fmax(v, 0), 1) gives, without the two library calls
// per channel and particle.
float unitClamp(float v) {
    return v > 0.f ? (v < 1.f ? v : 1.f) : 0.f;
}

uint8_t scaleByte(float unit, uint8_t scale) {
    float v = unitClamp(unit) * static_cast<float>(scale);
    return static_cast<uint8_t>(v + 0.5f);
}

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = new (std::nothrow) ParticleSystem();
    if (system && system->initWithFile(plistFile)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleEmitterConfig& config, Texture2D* texture) {
    auto* system = new (std::nothrow) ParticleSystem();
    if (system && system->initWithConfig(config, texture)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    std::string text;
    if (!FileUtils::getInstance().getContents(plistFile, text)) {
        log("Missing particle file: %s", plistFile.c_str());
        return false;
    }
    std::optional<ParticleEmitterConfig> config =
        ParticleEmitterConfig::fromPlist(Plist::parse(std::string_view(text), plistFile), plistFile);
    if (!config) return false;
    mFile = plistFile;
    return initWithConfig(*config, loadTexture(*config, plistFile));
}

bool ParticleSystem::initWithConfig(const ParticleEmitterConfig& config, Texture2D* texture) {
    if (!Node::init()) return false;
    mSimulation.setConfig(config);
    mBlend = config.blend;
    setTexture(mBlend == BlendMode::Multiply ? premultipliedCopy(texture) : texture);
    return true;
}

ParticleSystem::~ParticleSystem() {
    if (mTexture) mTexture->release();
}

void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture == mTexture) return;
    if (texture) texture->retain();
    if (mTexture) mTexture->release();
    mTexture = texture;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    Scheduler* scheduler = getScheduler();
    if (scheduler && !scheduler->isUpdateScheduled(this)) scheduleUpdate();
}

Vec2 ParticleSystem::currentSource() const {
    switch (mSimulation.positionType()) {
    case ParticlePositionType::Free:
        return convertToWorldSpace(Vec2());
    case ParticlePositionType::Relative:
        return mPosition;
    case ParticlePositionType::Grouped:
        break;
    }
    return Vec2();
}

void ParticleSystem::update(float dt) {
    mSimulation.setSourcePosition(currentSource());
    mSimulation.update(dt);
    // The scheduler holds this node for the length of the call, so removal here is safe.
    if (mAutoRemoveOnFinish && mSimulation.isFinished() && mParent) removeFromParentAndCleanup(true);
}

void ParticleSystem::draw(DrawContext& context, const AffineTransform& world) {
    if (mDisplayedOpacity == 0 || mSimulation.particles().empty()) return;
    // Every particle shows the whole picture.
    DrawQuad picture;
    if (mTexture) {
        Size texSize = mTexture->getContentSize();
        DrawList::setTextureRect(picture, Rect(Vec2(), texSize), texSize, false);
    }
    // Held aside: the compiler cannot tell that writing a quad leaves them alone, and would read
    // them again after every write.
    const AffineTransform toWorld = world;
    const BlendMode blend = mBlend;
    const Color3B nodeColor = mDisplayedColor;
    const uint8_t opacity = mDisplayedOpacity;
    Texture2D* const texture = mTexture;
    // Positions are relative to the source, which is this node's origin: drawing them through the
    // node's transform puts them where the source was when they spawned (see currentSource).
    for (const Particle& p : mSimulation.particles()) {
        float half = p.size * 0.5f;
        if (!(half > 0.f)) continue;
        // Spin is clockwise: a corner (x, y) turns to (x cos + y sin, -x sin + y cos).
        float rad = degreesToRadians(p.rotation);
        float c = std::cos(rad) * half;
        float s = std::sin(rad) * half;
        Vec2 right(c, -s); // the square's +x half-side after the spin
        Vec2 up(s, c);     // its +y half-side
        const Vec2 corners[4] = {
            toWorld.apply(p.position - right - up), toWorld.apply(p.position + right - up),
            toWorld.apply(p.position - right + up), toWorld.apply(p.position + right + up)};
        // A multiplying blend takes its colour multiplied by alpha, as its picture is.
        float tint =
            blend == BlendMode::Multiply ? unitClamp(p.color.a) * static_cast<float>(opacity) / 255.f : 1.f;
        const Color4B color{scaleByte(p.color.r * tint, nodeColor.r),
                            scaleByte(p.color.g * tint, nodeColor.g),
                            scaleByte(p.color.b * tint, nodeColor.b), scaleByte(p.color.a, opacity)};
        // Filled in the list's own slot: a quad built aside and copied in costs more than the rest.
        DrawQuad& quad = context.list.push();
        for (int i = 0; i < 4; ++i) {
            quad.corners[i] = corners[i];
            quad.uv[i] = picture.uv[i];
        }
        quad.color = color;
        quad.blend = blend;
        quad.texture = texture;
        quad.owner = this;
    }
}

} // namespace eng
