// Transitions between scenes.
#include "engine/scene/Transition.h"

#include "engine/scene/Director.h"

#include <algorithm>

namespace eng {

// Plays the change from one scene to another as a scene of its own, retaining both until it is
// destroyed. The order is initWithDuration, setOutScene, onEnter, then either finish or an early
// onExit; mFinished ensures the closing hooks run on just one of those paths. TransitionFade
// drives this from its per-frame update, choosing which scene is visible and laying a coloured
// curtain over it.
bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene || !Scene::init()) return false;
    mDuration = std::max(0.f, duration);
    mInScene = scene;
    mInScene->retain();
    return true;
}

TransitionScene::~TransitionScene() {
    if (mInScene) mInScene->release();
    if (mOutScene) mOutScene->release();
}

void TransitionScene::setOutScene(Scene* scene, bool cleanupOutScene) {
    if (scene) scene->retain();
    if (mOutScene) mOutScene->release();
    mOutScene = scene;
    mCleanupOutScene = cleanupOutScene;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (mOutScene && mOutScene->isRunning()) mOutScene->onExitTransitionDidStart();
    mInScene->onEnter();
}

void TransitionScene::finish() {
    if (mFinished) return;
    // Replaced by a newer transition while it ran: it is that one's outgoing scene now, and its
    // incoming scene never arrives. Both of its scenes leave when it does (onExit below); telling
    // the incoming one its entrance is over would leave it listening after it is gone.
    if (!Director::getInstance()->hasScene(this)) return;
    mFinished = true;
    Scene* in = mInScene;
    in->retain();
    if (mOutScene) {
        if (mOutScene->isRunning()) mOutScene->onExit();
        if (mCleanupOutScene) mOutScene->cleanup();
    }
    // The director swaps the new scene in before it hears that its entrance is over.
    Director::getInstance()->transitionFinished(this, in);
    in->onEnterTransitionDidFinish();
    in->release();
}

void TransitionScene::onExit() {
    if (!mFinished) {
        // Cut short by another scene change: both scenes leave.
        mFinished = true;
        if (mOutScene && mOutScene->isRunning()) mOutScene->onExit();
        if (mOutScene && mCleanupOutScene) mOutScene->cleanup();
        if (mInScene->isRunning()) {
            mInScene->onExitTransitionDidStart();
            mInScene->onExit();
        }
        // The new scene never took over, so it is cleaned up here regardless of mCleanupOutScene,
        // which concerns the old scene alone.
        mInScene->cleanup();
    }
    Scene::onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
}

void TransitionScene::visit(DrawContext& context, const AffineTransform& parentTransform, bool parentDirty) {
    Scene* shown = mShowInScene ? mInScene : mOutScene;
    if (shown) shown->visit(context, parentTransform, parentDirty);
    // The transition's own children are drawn after the shown scene, so they appear on top of it.
    Scene::visit(context, parentTransform, parentDirty);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createWith<TransitionFade>(duration, scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color) {
    if (!initWithDuration(duration, scene)) return false;
    mCurtain = LayerColor::create({color, 0});
    if (!mCurtain) return false;
    // The curtain is not added as a child, so this reference keeps it alive and visit must draw it
    // explicitly.
    mCurtain->retain();
    return true;
}

TransitionFade::~TransitionFade() {
    if (mCurtain) mCurtain->release();
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    mElapsed = 0;
    // With no duration the new scene shows at once, and the first update finishes the transition.
    mShowInScene = mDuration <= 0;
    scheduleUpdate();
}

void TransitionFade::update(float dt) {
    mElapsed += dt;
    double half = mDuration * 0.5;
    // Tested before the opacity is worked out, so a zero duration never reaches the division by
    // half.
    if (mElapsed + 1e-6 >= mDuration) {
        unscheduleUpdate();
        finish();
        return;
    }
    // Into the colour during the first half, out of it during the second.
    double opacity = mElapsed < half ? mElapsed / half : 1.0 - (mElapsed - half) / half;
    // The scenes switch when the curtain is at its most opaque, which hides the cut.
    mShowInScene = mElapsed >= half;
    // For a duration of 2, opacity is 0.5 at 0.5 s, 1 at 1 s and 0.5 again at 1.5 s, giving 127,
    // 255 and 127.
    mCurtain->setOpacity(static_cast<uint8_t>(std::clamp(opacity, 0.0, 1.0) * 255.0));
}

void TransitionFade::visit(DrawContext& context, const AffineTransform& parentTransform, bool parentDirty) {
    TransitionScene::visit(context, parentTransform, parentDirty);
    mCurtain->visit(context, parentTransform, parentDirty);
}

} // namespace eng
