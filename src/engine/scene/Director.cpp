// Scene stack and frame loop.
#include "engine/scene/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Ref.h"
#include "engine/core/View.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Transition.h"
#include "engine/store/UserDefault.h"

#include <algorithm>

namespace eng {

namespace {
// Owns the stack of scenes and drives one frame at a time. Scene requests are only queued, each
// with its own reference, and mainLoop applies them before it updates, draws and drains the
// autorelease pool. The stack takes over the queued reference, and whatever removes a scene from
// the stack gives that reference up. The touch root is refreshed after the stack changes, so input
// follows the top scene. Shut-down unwinds the same state, ending scenes while the scheduler and
// dispatcher still exist.
Director* gDirector = nullptr;
}

Director* Director::getInstance() {
    if (!gDirector) gDirector = new Director();
    return gDirector;
}

Director* Director::getInstanceIfAlive() {
    return gDirector;
}

void Director::destroyInstance() {
    if (!gDirector) return;
    // The pointer is cleared only after the destructor returns, so exit hooks run by the
    // destructor still reach this director through getInstance() instead of creating a second one.
    delete gDirector;
    gDirector = nullptr;
}

Director::Director()
    : mScheduler(std::make_unique<Scheduler>()), mActionManager(std::make_unique<ActionManager>()),
      mEventDispatcher(std::make_unique<EventDispatcher>()) {
    mScheduler->setActionManager(mActionManager.get());
    // The layers below get what they need from the director now, and never ask for it.
    TextureCache::setMainThreadQueue([scheduler = mScheduler.get()](std::function<void()> fn) {
        // The lambda holds a bare scheduler pointer, so it must not be used once the director's
        // members are destroyed.
        scheduler->performFunctionInMainThread(std::move(fn));
    });
    // Whatever a frame stored is on disk before the next frame starts.
    addFrameEndHook([] { UserDefault::flushIfOpen(); });
}

void Director::setRenderBackend(RenderBackend* backend) {
    mBackend = backend;
    Texture2D::setRenderBackend(backend);
}

Director::~Director() {
    // Queued changes that were never applied still own a reference each; they are dropped here
    // without entering their scenes.
    for (const Pending& change : mPending)
        if (change.scene) change.scene->release();
    mPending.clear();
    endAll();
    // Drained while the scheduler, action manager and dispatcher are still alive, because objects
    // freed here may use them as they go.
    AutoreleasePool::instance().clear();
    mEventDispatcher->removeAllEventListeners();
    if (mView) mView->release();
    mView = nullptr;
    // Background loads still waiting were asked for by the scenes just ended; the scheduler goes next.
    TextureCache::directorGoing();
    // Cleared only if the textures still use this director's backend, so one set by someone else
    // stays in place.
    if (Texture2D::getRenderBackend() == mBackend) Texture2D::setRenderBackend(nullptr);
}

void Director::setOpenGLView(View* view) {
    if (view == mView) return;
    // The new view is retained before the old one is released, so the swap never depends on the
    // old view keeping the new one alive.
    if (view) view->retain();
    if (mView) mView->release();
    mView = view;
}

Size Director::getWinSize() const {
    return mView ? mView->getDesignResolutionSize() : Size(800.f, 480.f);
}

float Director::textScale() const {
    float scale = mBackend ? mBackend->textScale() : 1.f;
    // Labels divide by this scale, so a zero or negative value from the backend falls back to 1.
    return scale > 0.f ? scale : 1.f;
}

void Director::queue(Op op, Scene* scene) {
    // The pool is drained at the end of the frame and the change is applied in the next one, so an
    // autoreleased scene needs this reference to survive the wait.
    if (scene) scene->retain();
    mPending.push_back({op, scene});
}

void Director::runWithScene(Scene* scene) {
    assert(scene);
    if (scene) queue(Op::Run, scene);
}

void Director::replaceScene(Scene* scene) {
    assert(scene);
    if (scene) queue(Op::Replace, scene);
}

void Director::pushScene(Scene* scene) {
    assert(scene);
    if (scene) queue(Op::Push, scene);
}

void Director::popScene() {
    queue(Op::Pop, nullptr);
}

void Director::end() {
    queue(Op::End, nullptr);
}

void Director::enterScene(Scene* scene) {
    scene->onEnter();
    // A transition does not get the finished hook on entering, since its own run has only begun.
    if (!dynamic_cast<TransitionScene*>(scene)) scene->onEnterTransitionDidFinish();
}

void Director::exitScene(Scene* scene, bool cleanup) {
    // A scene that is not running, such as one already exited when another was pushed over it,
    // skips the exit hooks and gets only the cleanup.
    if (scene->isRunning()) {
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
    if (cleanup) scene->cleanup();
}

void Director::apply(const Pending& change) {
    Scene* scene = change.scene;
    auto* transition = dynamic_cast<TransitionScene*>(scene);
    switch (change.op) {
    case Op::Run:
    case Op::Replace:
        if (mStack.empty()) {
            mStack.push_back(scene);
            enterScene(scene);
            return;
        }
        {
            Scene* old = mStack.back();
            // The slot changes before any hook runs, so getRunningScene() already returns the new
            // scene inside them. The stack depth stays the same.
            mStack.back() = scene;
            if (transition) {
                // The transition runs the old scene's exit hooks and keeps it until it ends.
                transition->setOutScene(old, true);
                // Released only after the transition has been given the old scene; the other order
                // could free it first.
                old->release();
                enterScene(scene);
            } else {
                exitScene(old, true);
                old->release();
                enterScene(scene);
            }
        }
        return;
    case Op::Push:
        if (mStack.empty()) {
            mStack.push_back(scene);
            enterScene(scene);
            return;
        }
        if (transition) {
            // False because the covered scene stays on the stack and will be entered again by a
            // later pop, so it must not be cleaned up.
            transition->setOutScene(mStack.back(), false);
        } else {
            exitScene(mStack.back(), false);
        }
        mStack.push_back(scene);
        enterScene(scene);
        return;
    case Op::Pop: {
        if (mStack.size() <= 1) {
            // Popping the last scene ends the run.
            endAll();
            mEnded = true;
            return;
        }
        Scene* top = mStack.back();
        mStack.pop_back();
        exitScene(top, true);
        top->release();
        // The uncovered scene gets its enter hooks again, matching the exit it had when it was
        // covered.
        enterScene(mStack.back());
        return;
    }
    case Op::End:
        endAll();
        mEnded = true;
        return;
    }
}

void Director::endAll() {
    while (!mStack.empty()) {
        Scene* top = mStack.back();
        // Taken off before its hooks run, so a scene being ended is no longer the running one.
        // Scenes end from the top down.
        mStack.pop_back();
        exitScene(top, true);
        top->release();
    }
    sceneChanged();
}

void Director::applyPending() {
    if (mPending.empty()) return;
    // Changes asked for while applying these wait for the next frame.
    std::vector<Pending> changes;
    changes.swap(mPending);
    for (const Pending& change : changes) {
        // Once a change has ended the run, the rest of the batch is dropped. With End followed by
        // Push, the pushed scene is released without ever being entered.
        if (mEnded) {
            if (change.scene) change.scene->release();
            continue;
        }
        apply(change);
        // The stack holds the reference the queue took.
    }
    sceneChanged();
}

void Director::sceneChanged() {
    Scene* running = getRunningScene();
    mEventDispatcher->setTouchRoot(running);
    // Touches stay off while a transition is on top and come back when transitionFinished() puts
    // the real scene in its slot.
    mEventDispatcher->setTouchEnabled(running && !dynamic_cast<TransitionScene*>(running));
}

bool Director::hasScene(const Scene* scene) const {
    return std::find(mStack.begin(), mStack.end(), scene) != mStack.end();
}

void Director::transitionFinished(TransitionScene* transition, Scene* scene) {
    // The whole stack is searched, because the transition may no longer be on top when it
    // finishes.
    for (Scene*& slot : mStack) {
        if (slot != transition) continue;
        // The stack's own reference is taken before the transition is released, since that release
        // may drop the transition's hold on the scene.
        scene->retain();
        slot = scene;
        transition->onExit();
        transition->cleanup();
        transition->release();
        break;
    }
    sceneChanged();
}

void Director::mainLoop(float dt) {
    if (mEnded) return;
    if (!mAnimating) return;
    applyPending();
    // Checked again because applyPending() may just have ended the run. That frame skips updating
    // and drawing but still runs the hooks and drains the pool.
    if (!mEnded) {
        mScheduler->update(dt);
        mScheduler->runFunctionsFromOtherThreads();
        AudioEngine::getInstance().update(dt);
        drawScene();
        if (mBackend) mBackend->render(mDrawList);
    }
    for (auto& hook : mFrameEndHooks)
        hook();
    AutoreleasePool::instance().clear();
    ++mTotalFrames;
}

void Director::drawScene() {
    // Cleared before the scene check, so without a running scene the list is empty rather than
    // left from the previous frame.
    mDrawList.clear();
    Scene* running = getRunningScene();
    if (!running) return;
    DrawContext context{mDrawList, textScale()};
    running->visit(context, AffineTransform::identity(), false);
}

} // namespace eng
