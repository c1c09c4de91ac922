// The demo scene, laid out on the 800 x 480 design surface: a two-language title and a row of
// looping actions at the top, a crate travelling across the middle, particles and a waving arm at
// the bottom, and a button that clicks and adds a dot to the row above it for every press.
#include "main/EngineDemo.h"

#include "main/DemoPictures.h"

#include "engine/action/Actions.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/View.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#if __has_include("engine/scene/Label.h")
#include "engine/scene/Label.h"
// Set only when the header exists, so the demo still builds, with fewer exhibits, in an engine
// without that module. The particle and skeleton switches work the same way.
#define DEMO_HAS_LABELS 1
#endif
#if __has_include("engine/particle/ParticleSystem.h")
#include "engine/particle/ParticleSystem.h"
#define DEMO_HAS_PARTICLES 1
#endif
#if __has_include("engine/skeleton/SkeletonAnimation.h")
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#define DEMO_HAS_SKELETON 1
#endif

#include <filesystem>
#include <system_error>
#include <unistd.h>

using namespace eng;

namespace {

// Places in the dot row; the wrap-around and the centring in addButton() both follow from it.
constexpr int kMaxDots = 12;

// Each action here ends where it began, so its endless repeat neither jumps nor drifts.
void addLoopingActions(Scene* scene) {
    Sprite* star = Sprite::createWithTexture(demo::makeStar(72, {255, 214, 64, 255}));
    star->setPosition(150, 380);
    star->runAction(RepeatForever::create(RotateBy::create(3.f, 360.f)));
    scene->addChild(star);

    Sprite* pulse =
        Sprite::createWithTexture(demo::makeRoundedBox(64, 64, 14, {90, 200, 120, 255}, {40, 120, 70, 255}));
    pulse->setPosition(400, 380);
    // One beat lasts 1.5 seconds: 0.6 growing, slightly past 1.3 before settling, 0.6 shrinking to
    // 1, then a 0.3 rest.
    pulse->runAction(
        RepeatForever::create(Sequence::create(EaseBackOut::create(ScaleTo::create(0.6f, 1.3f)),
                                               ScaleTo::create(0.6f, 1.f), DelayTime::create(0.3f))));
    scene->addChild(pulse);

    Sprite* ring = Sprite::createWithTexture(demo::makeDisc(64, {120, 170, 255, 255}, 6.f));
    ring->setPosition(650, 380);
    ring->runAction(RepeatForever::create(Sequence::create(FadeOut::create(1.f), FadeIn::create(1.f))));
    scene->addChild(ring);

    Sprite* crate = Sprite::createWithTexture(demo::makeCrate(48));
    crate->setPosition(200, 250);
    // Travels from x 200 to 600 and back in four seconds. The two moves cancel out, and the flips
    // take no time, so the crate turns round at each end.
    crate->runAction(
        RepeatForever::create(Sequence::create(MoveBy::create(2.f, {400.f, 0.f}), FlipX::create(true),
                                               MoveBy::create(2.f, {-400.f, 0.f}), FlipX::create(false))));
    scene->addChild(crate);

    Sprite* ball = Sprite::createWithTexture(demo::makeDisc(40, {240, 90, 80, 255}, 2.f));
    ball->setPosition(520, 150);
    // A jump with no offset lands on its starting point: two hops of 70 units in 1.2 seconds.
    ball->runAction(RepeatForever::create(JumpBy::create(1.2f, {0.f, 0.f}, 70.f, 2)));
    scene->addChild(ball);
}

// Builds the button from a plain sprite and a touch listener. The callbacks hold `button` and
// `scene` as bare pointers, so the listener must not outlive either; it is registered against the
// button node.
void addButton(Scene* scene, const std::string& clickSound) {
    Sprite* button =
        Sprite::createWithTexture(demo::makeRoundedBox(180, 52, 16, {250, 160, 50, 255}, {170, 90, 20, 255}));
    button->setPosition(400, 56);
    scene->addChild(button);

    // The texture arrives autoreleased, so this reference, copied into the release callback, keeps
    // it alive for presses long after this function returns.
    RefPtr<Texture2D> dot(demo::makeDisc(14, {255, 255, 255, 255}, 1.5f));
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The bounding box is in the parent's coordinates, so the touch is converted with the parent
    // and not with the button.
    auto inside = [button](Touch* touch) {
        return button->getBoundingBox().containsPoint(
            button->getParent()->convertToNodeSpace(touch->getLocation()));
    };
    listener->onTouchBegan = [button, inside](Touch* touch, Event*) {
        // Refusing the touch here means no release callback follows for it.
        if (!inside(touch)) return false;
        button->setScale(0.92f);
        button->setColor({220, 220, 220});
        return true;
    };
    listener->onTouchEnded = [button, inside, scene, dot, clickSound](Touch* touch, Event*) {
        // Restored before the hit test: at 0.92 the box is about 166 wide instead of 180, and a
        // release near the edge would miss. Sliding off before release restores the look but
        // counts nothing.
        button->setScale(1.f);
        button->setColor({255, 255, 255});
        if (!inside(touch)) return;
        if (!clickSound.empty()) AudioEngine::getInstance().playEffect(clickSound);
        // One dot per press, the row starting over once it is full.
        int presses = button->getTag() == Node::INVALID_TAG ? 1 : button->getTag() + 1;
        // The node's tag doubles as the press counter, an unset tag standing for no presses yet,
        // so the callback needs no state of its own.
        button->setTag(presses);
        // Maps presses onto 1 to 12: press 12 gives 12 dots, press 13 gives 1 again.
        int shown = (presses - 1) % kMaxDots + 1;
        // The row is rebuilt on every press. All dots share one name and the lookup returns one at
        // a time, so it repeats until none is left.
        while (Node* old = scene->getChildByName("dot"))
            old->removeFromParent();
        for (int i = 0; i < shown; ++i) {
            Sprite* mark = Sprite::createWithTexture(dot.get());
            // Places are fixed around x 400, from 290 for the first dot to 510 for the twelfth, so
            // the row fills from the left instead of re-centring.
            mark->setPosition(400.f + (static_cast<float>(i) - (kMaxDots - 1) * 0.5f) * 20.f, 104.f);
            // Only the newest dot pops up from nothing; the rebuilt older ones appear at full size
            // at once.
            if (i == shown - 1) {
                mark->setScale(0.f);
                mark->runAction(EaseBackOut::create(ScaleTo::create(0.3f, 1.f)));
            }
            scene->addChild(mark, 0, "dot");
        }
    };
    // An interrupted touch gets no release callback, so the pressed look has to be undone here
    // too, without counting a press.
    listener->onTouchCancelled = [button](Touch*, Event*) {
        button->setScale(1.f);
        button->setColor({255, 255, 255});
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
}

#ifdef DEMO_HAS_LABELS
// English and Chinese side by side: the font lookup has to find glyphs for both.
void addLabels(Scene* scene) {
    Label* title = Label::createWithSystemFont("snackbar engine demo  ·  小吃店引擎演示", "sans", 22.f);
    title->setPosition(400, 452);
    title->setTextColor({235, 240, 255, 255});
    scene->addChild(title);

    // Shares the button's centre point; it is a child of the scene, so it does not shrink with the
    // button when pressed.
    Label* press = Label::createWithSystemFont("Press me  按我", "sans", 20.f);
    press->setPosition(400, 56);
    press->setTextColor({90, 40, 0, 255});
    // Above the button, which is added before it.
    scene->addChild(press, 1);
}
#endif

#ifdef DEMO_HAS_PARTICLES
// A fountain of soft glowing dots. Life varies from 1.2 to 2 seconds, so at 80 a second about 128
// are alive on average, and the cap of 160 equals the rate times the longest life. Raise the cap
// along with either of them, or emission will stall.
void addParticles(Scene* scene) {
    ParticleEmitterConfig fountain;
    fountain.maxParticles = 160;
    fountain.emissionRate = 80.f;
    fountain.life = 1.6f;
    fountain.lifeVar = 0.4f;
    // Straight up, spread by 18 degrees to either side.
    fountain.angle = 90.f;
    fountain.angleVar = 18.f;
    fountain.sourcePositionVar = {6.f, 0.f};
    fountain.startSize = 18.f;
    fountain.startSizeVar = 6.f;
    fountain.endSize = 4.f;
    fountain.startColor = {1.f, 0.7f, 0.2f, 0.9f};
    // Alpha ends at zero, so particles fade away instead of vanishing when their life runs out.
    fountain.endColor = {1.f, 0.2f, 0.1f, 0.f};
    // At the mean speed of 230 a particle launched straight up rises for about 0.9 seconds, to
    // roughly 100 units, before falling back.
    fountain.gravity.gravity = {0.f, -260.f};
    fountain.gravity.speed = 230.f;
    fountain.gravity.speedVar = 40.f;
    fountain.blend = BlendMode::Additive;
    // The soft edge of 14 covers nearly the whole radius of 16, which turns the disc into a glow.
    ParticleSystem* particles =
        ParticleSystem::createWithConfig(fountain, demo::makeDisc(32, {255, 255, 255, 255}, 14.f));
    if (!particles) return;
    particles->setBlendMode(BlendMode::Additive);
    particles->setPosition(130, 110);
    scene->addChild(particles);
}
#endif

#ifdef DEMO_HAS_SKELETON
// A three-part arm: each bone carries one rounded segment, and "wave" swings them in turn.
constexpr const char* kArmAtlas = "engine-demo-arm.png\n"
                                  "size: 40, 16\n"
                                  "filter: Linear, Linear\n"
                                  "segment\n"
                                  "\tbounds: 0, 0, 40, 16\n";
constexpr const char* kArmSkeleton = R"({
"bones": [
  { "name": "root" },
  { "name": "upper", "parent": "root", "rotation": 80, "length": 36 },
  { "name": "lower", "parent": "upper", "x": 36, "rotation": -20, "length": 36 },
  { "name": "hand", "parent": "lower", "x": 36, "rotation": -20, "length": 36 }
],
"slots": [
  { "name": "upper", "bone": "upper", "attachment": "segment", "color": "8fc8ffff" },
  { "name": "lower", "bone": "lower", "attachment": "segment", "color": "b8dcffff" },
  { "name": "hand", "bone": "hand", "attachment": "segment", "color": "e0f0ffff" }
],
"skins": { "default": {
  "upper": { "segment": { "x": 18, "width": 40, "height": 16 } },
  "lower": { "segment": { "x": 18, "width": 40, "height": 16 } },
  "hand": { "segment": { "x": 18, "width": 40, "height": 16 } }
} },
"animations": { "wave": { "bones": {
  "upper": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.8, "angle": 25 }, { "time": 1.6, "angle": 0 } ] },
  "lower": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.8, "angle": -40 }, { "time": 1.6, "angle": 0 } ] },
  "hand": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.8, "angle": -50 }, { "time": 1.6, "angle": 0 } ] }
} } }
})";

// Each step needs the one before: page picture, atlas, skeleton data, then the node. A failure at
// any check leaves the demo running without the arm.
void addSkeleton(Scene* scene) {
    // The atlas finds its page through the texture cache, so the page picture goes there first.
    TextureCache::getInstance().addTexture(
        "engine-demo-arm.png", demo::makeRoundedBox(40, 16, 8, {255, 255, 255, 255}, {150, 150, 170, 255}));
    // The page name and the 40 by 16 size in the atlas text must match the picture just added to
    // the cache.
    RefPtr<skeleton::Atlas> atlas(skeleton::Atlas::createFromString(kArmAtlas, "", "demo arm atlas"));
    if (!atlas) return;
    skeleton::SkeletonData* data =
        skeleton::SkeletonData::createFromString(kArmSkeleton, atlas.get(), 1.f, "demo arm");
    if (!data) return;
    skeleton::SkeletonAnimation* arm = skeleton::SkeletonAnimation::createWithData(data);
    if (!arm) return;
    arm->setPosition(680, 90);
    arm->setAnimation(0, "wave", true);
    scene->addChild(arm);
}
#endif

} // namespace

EngineDemo::EngineDemo() = default;

// Removes the sound file this run wrote, if any. The error code overload keeps a failed removal
// from throwing out of the destructor.
EngineDemo::~EngineDemo() {
    std::error_code ignored;
    if (!mClickSound.empty()) std::filesystem::remove(mClickSound, ignored);
}

// Sets up the view, writes the click sound, then builds the scene. The sound has to come before
// the scene, because the button's callback copies the path when it is created.
bool EngineDemo::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    // A view that is already set is kept, so one is created only when none exists.
    if (!director->getOpenGLView()) director->setOpenGLView(View::create("snackbar"));
    // All positions in the scene are in these 800 by 480 units; ExactFit stretches them to the
    // window on each axis separately.
    director->getOpenGLView()->setDesignResolutionSize(800.f, 480.f, ResolutionPolicy::ExactFit);
    director->setAnimationInterval(1.0 / 60.0);

    std::error_code error;
    // Without a temporary folder the demo still starts, only silent.
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (!error) {
        // The process id gives each running demo its own file, so one that quits does not delete
        // the sound of another.
        std::string path = (folder / ("snackbar-demo-click-" + std::to_string(::getpid()) + ".wav")).string();
        if (demo::writeClickWav(path)) {
            // Stored only after a successful write; an empty path tells the button to stay quiet
            // and the destructor to remove nothing.
            mClickSound = path;
        } else {
            log("Cannot write the demo click sound to %s; the button stays quiet", path.c_str());
        }
    }
    director->runWithScene(createScene(mClickSound));
    return true;
}

// Stops the frames as well as both kinds of sound; applicationWillEnterForeground() undoes the
// same three, so a change to one needs its match in the other.
void EngineDemo::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
    AudioEngine::getInstance().pauseBackgroundMusic();
    AudioEngine::getInstance().pauseAllEffects();
}

void EngineDemo::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    AudioEngine::getInstance().resumeBackgroundMusic();
    AudioEngine::getInstance().resumeAllEffects();
}

// The backdrops go in first so that everything added later is drawn over them.
Scene* EngineDemo::createScene(const std::string& clickSound) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({28, 36, 56, 255}));
    // A lighter strip 200 high along the bottom, behind the button, the particles and the arm.
    scene->addChild(LayerColor::create({44, 60, 92, 255}, 800.f, 200.f));
    addLoopingActions(scene);
    addButton(scene, clickSound);
#ifdef DEMO_HAS_LABELS
    addLabels(scene);
#endif
#ifdef DEMO_HAS_PARTICLES
    addParticles(scene);
#endif
#ifdef DEMO_HAS_SKELETON
    addSkeleton(scene);
#endif
    return scene;
}
