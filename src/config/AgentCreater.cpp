// The layout-driven factory: start-up, placement, plain values, sprites, frame animations and
// sounds. Labels and menu items are built in AgentCreaterItems.cpp.
#include "config/AgentCreater.h"

#include "engine/action/Animation.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <cstdint>
#include <vector>

using eng::Vec2;

// Turns keys of the layout table into placed sprites, plain values, animations and sounds.
// initialize() has to run first: it sets the design size, takes the window size as the reference
// and loads the table, and the getters then only read these shared statics. A getter adds suffixes
// to its key and reads each one through floatOr() or the table's parse(), so an absent key falls
// back to a default. Sprites pass through setNodeBase() on their way out, and a picture that
// cannot be had comes back as null. Animations are built once and kept in the engine's cache.
mine::ConfigParser AgentCreater::mLayout;
bool AgentCreater::mIsLoaded = false;
float AgentCreater::mSizeX = 800.f;
float AgentCreater::mSizeY = 480.f;

namespace {

constexpr float kDesignWidth = 800.f;
constexpr float kDesignHeight = 480.f;

// Placement treats -1 as two units left of the origin, lookups of points as the far edge.
float placed(float v, float reference) {
    // With a reference of 800, 0.5 gives 400 and 1 gives 800, while 1.5 and -1 stay as written. A
    // position of exactly one unit therefore cannot be given as 1.
    return (v > -1.f && v <= 1.f) ? v * reference : v;
}
float pointed(float v, float reference) {
    // The lower bound is included here: with a reference of 800, -1 gives -800.
    return (v >= -1.f && v <= 1.f) ? v * reference : v;
}

// Truncated to an integer, then its low 8 bits, as an unsigned conversion would keep them;
// values with no integer form (NaN, out of range) give 0.
uint8_t lowByte(float v) {
    // The limit lies just below 2^63 (about 9.22e18), beyond which the conversion to int64_t is
    // undefined.
    if (!std::isfinite(v) || std::fabs(v) >= 9.0e18f) return 0;
    // 300 gives 44 and -1 gives 255. The step through int64_t matters for negative values, whose
    // direct conversion from float to an unsigned type is undefined.
    return static_cast<uint8_t>(static_cast<uint64_t>(static_cast<int64_t>(v)) & 0xFFu);
}

} // namespace

void AgentCreater::initialize() {
    if (mIsLoaded) return;
    // Set before the load, so the layout is read at most once even if that read fails.
    mIsLoaded = true;
    eng::Director* director = eng::Director::getInstance();
    if (eng::View* view = director->getOpenGLView())
        view->setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::ExactFit);
    // Asked after the design resolution is set, so that the size is in design units and relative
    // coordinates match the layout.
    eng::Size window = director->getWinSize();
    mSizeX = window.width;
    mSizeY = window.height;
    // The reader has to be in place before init(), which fetches the file through it.
    mLayout.setReader([](const std::string& path, std::string& bytes) {
        return eng::FileUtils::getInstance().getContents(path, bytes);
    });
    mLayout.init("layout.ini");
    eng::log("success to load layout data [%d]", mLayout.getSize());
}

void AgentCreater::resetForTests() {
    mLayout = mine::ConfigParser();
    mIsLoaded = false;
    mSizeX = kDesignWidth;
    mSizeY = kDesignHeight;
}

float AgentCreater::floatOr(const std::string& key, float fallback) {
    // The fallback goes in as the starting value and stays when parse() finds nothing to store.
    float value = fallback;
    mLayout.parse(key, value);
    return value;
}

void AgentCreater::setNodeBase(const std::string& key, eng::Node* node, const eng::Size& reference) {
    if (!node) return;
    // Only the presence of the key counts, whatever its value. A node is never made visible here,
    // so one hidden earlier stays hidden.
    if (mLayout.parse(key + ".invisible")) node->setVisible(false);
    node->setAnchorPoint({floatOr(key + ".anchor.x", 0.5f), floatOr(key + ".anchor.y", 0.5f)});
    Vec2 position(placed(floatOr(key + ".x", 0.f), reference.width),
                  placed(floatOr(key + ".y", 0.f), reference.height));
    float scale = floatOr(key + ".scale", 1.f);
    // Skipping 1 keeps a scale the node already has when the layout asks for no other.
    if (scale != 1.f) node->setScale(scale);
    node->setPosition(position);
}

void AgentCreater::setNodeBase(const std::string& key, eng::Node* node) {
    setNodeBase(key, node, eng::Size(mSizeX, mSizeY));
}

bool AgentCreater::getBool(const std::string& key) {
    bool value = false;
    mLayout.parse(key, value);
    return value;
}

float AgentCreater::getValue(const std::string& key) {
    return floatOr(key, 0.f);
}

std::string AgentCreater::getString(const std::string& key) {
    std::string value;
    mLayout.parse(key, value);
    return value;
}

Vec2 AgentCreater::getPoint(const std::string& key) {
    return {pointed(floatOr(key + ".x", 0.f), mSizeX), pointed(floatOr(key + ".y", 0.f), mSizeY)};
}

eng::Size AgentCreater::getSize(const std::string& key) {
    return {floatOr(key + ".w", 0.f), floatOr(key + ".h", 0.f)};
}

eng::Rect AgentCreater::getRect(const std::string& key) {
    // K.left alone selects the form; the other three edges then default to 0. Left 10, right 110,
    // bottom 20 and top 70 give a corner at (10, 20) and a size of 100 x 50. Neither form is
    // scaled to the window.
    if (mLayout.parse(key + ".left")) {
        float left = floatOr(key + ".left", 0.f);
        float bottom = floatOr(key + ".bottom", 0.f);
        return {left, bottom, floatOr(key + ".right", 0.f) - left, floatOr(key + ".top", 0.f) - bottom};
    }
    return {floatOr(key + ".x", 0.f), floatOr(key + ".y", 0.f), floatOr(key + ".w", 0.f),
            floatOr(key + ".h", 0.f)};
}

eng::Color3B AgentCreater::getColor3B(const std::string& key) {
    return {lowByte(floatOr(key + ".r", 0.f)), lowByte(floatOr(key + ".g", 0.f)),
            lowByte(floatOr(key + ".b", 0.f))};
}

eng::Sprite* AgentCreater::getSprite(const std::string& key) {
    std::string file;
    if (!mLayout.parse(key, file)) return nullptr;
    eng::Texture2D* texture = eng::TextureCache::getInstance().addImage(file);
    if (texture->isStandIn()) return nullptr;
    eng::Sprite* sprite = eng::Sprite::createWithTexture(texture);
    setNodeBase(key, sprite);
    return sprite;
}

eng::Sprite* AgentCreater::getSpriteByPlist(const std::string& key) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(getString(key));
    if (!sprite) {
        eng::log("Failed to load sprite : %s", key.c_str());
        return nullptr;
    }
    setNodeBase(key, sprite);
    return sprite;
}

eng::Sprite* AgentCreater::getSpriteByRect(const std::string& key) {
    std::string file;
    if (!mLayout.parse(key, file)) return nullptr;
    // Without K.left, K.x and K.y serve both as the corner of the cut-out and as the sprite's
    // position; the edge form keeps the two apart. A null result needs no check, as setNodeBase()
    // skips it.
    eng::Sprite* sprite = getSpriteByRect(file, getRect(key));
    setNodeBase(key, sprite);
    return sprite;
}

eng::Sprite* AgentCreater::getSpriteByRect(const std::string& file, const eng::Rect& rect) {
    // Tested before the picture is requested, so an empty rectangle loads nothing.
    if (rect.size.width == 0.f || rect.size.height == 0.f) return nullptr;
    eng::Texture2D* texture = eng::TextureCache::getInstance().addImage(file);
    if (texture->isStandIn()) return nullptr;
    return eng::Sprite::createWithTexture(texture, rect);
}

eng::Animation* AgentCreater::getAnimationByPlist(const std::string& key) {
    eng::AnimationCache& cache = eng::AnimationCache::getInstance();
    // Only successes are cached, so a key that failed is tried again on the next call.
    if (eng::Animation* cached = cache.getAnimation(key)) return cached;
    std::string prefix;
    std::string sheet;
    if (!mLayout.parse(key, prefix) || !mLayout.parse(key + ".plist", sheet)) return nullptr;
    int32_t count = 1;
    mLayout.parse(key + ".num", count);
    float delay = floatOr(key + ".delay", 0.3f);

    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile(sheet);
    std::vector<eng::SpriteFrame*> found;
    int missing = 0;
    for (int32_t i = 1; i <= count; ++i) {
        // Frame numbers start at 1: a prefix "cook" with K.num 3 asks for "cook_1.png" to
        // "cook_3.png".
        if (eng::SpriteFrame* frame = frames.getSpriteFrameByName(prefix + "_" + std::to_string(i) + ".png"))
            found.push_back(frame);
        else
            ++missing;
    }
    // A missing frame is left out rather than failing the whole animation.
    if (missing > 0)
        eng::log("animation %s: %d of %d frames missing in %s", key.c_str(), missing, count, sheet.c_str());
    if (found.empty()) return nullptr;
    // The delay applies to each frame found, so missing frames shorten the animation: at 0.3
    // seconds, four frames take 1.2 seconds and three take 0.9.
    eng::Animation* animation = eng::Animation::create(found, delay, 1);
    // Cached under the layout key rather than the frame prefix, so two keys can share frames and
    // keep different delays.
    if (animation) cache.addAnimation(animation, key);
    return animation;
}

eng::Animate* AgentCreater::getAnimateByPlist(const std::string& key) {
    // The animation is shared through the cache, while each call makes a new action for it.
    eng::Animation* animation = getAnimationByPlist(key);
    return animation ? eng::Animate::create(animation) : nullptr;
}

// The returned id is what stopSound() and setVolume() take; a looping effect needs it to be
// stopped later.
unsigned AgentCreater::playSound(const std::string& key, float volume) {
    return eng::AudioEngine::getInstance().playEffectWithVolume(getString(key), volume,
                                                                getBool(key + ".loop"));
}

void AgentCreater::stopSound(unsigned id) {
    eng::AudioEngine::getInstance().stopEffect(id);
}

void AgentCreater::setVolume(unsigned id, float volume) {
    eng::AudioEngine::getInstance().setEffectVolume(id, volume);
}
