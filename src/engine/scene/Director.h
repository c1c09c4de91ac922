// The director: the scene stack, the frame loop and the engine's per-run services (scheduler,
// action manager, event dispatcher, draw list). One instance for the run.
//
// A frame: apply pending scene changes; run the scheduler (actions, updates, timers); deliver work
// finished on other threads; draw; call the frame-end hooks; drain the autorelease pool.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

#include <functional>
#include <memory>
#include <vector>

namespace eng {

class ActionManager;
class EventDispatcher;
class RenderBackend;
class Scene;
class Scheduler;
class TransitionScene;
class View;

class Director {
public:
    static Director* getInstance();
    // Null while no director exists (during shut-down), for destructors.
    static Director* getInstanceIfAlive();
    // Ends every scene and frees the director; the next getInstance() starts afresh.
    static void destroyInstance();

    Scheduler* getScheduler() const { return mScheduler.get(); }
    ActionManager* getActionManager() const { return mActionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return mEventDispatcher.get(); }

    View* getOpenGLView() const { return mView; }
    void setOpenGLView(View* view);
    // Also hands the backend to the textures, which free their handles through it.
    void setRenderBackend(RenderBackend* backend);
    RenderBackend* getRenderBackend() const { return mBackend; }
    // Pixels per design unit that labels rasterise at, handed to them in the draw context.
    float textScale() const;
    void setAnimationInterval(double seconds) { mAnimationInterval = seconds; }
    double getAnimationInterval() const { return mAnimationInterval; }
    // The design surface.
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {}; }

    // Scene changes take effect at the start of the next frame, in the order asked.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void end();
    Scene* getRunningScene() const { return mStack.empty() ? nullptr : mStack.back(); }
    size_t getSceneStackSize() const { return mStack.size(); }
    // Whether `scene` is one of the stacked scenes (the running one or one under it).
    bool hasScene(const Scene* scene) const;
    bool hasPendingSceneChange() const { return !mPending.empty(); }
    // True once end() has taken effect; the host then leaves its loop.
    bool isEnded() const { return mEnded; }

    void startAnimation() { mAnimating = true; }
    void stopAnimation() { mAnimating = false; }
    bool isAnimating() const { return mAnimating; }

    void mainLoop(float dt);
    unsigned getTotalFrames() const { return mTotalFrames; }
    const DrawList& getDrawList() const { return mDrawList; }
    // Builds the draw list of the running scene without advancing time.
    void drawScene();
    // Called at the end of every frame, in the order added, before the pool is drained. The
    // director adds the store's flush first, so what a frame stored is on disk before the next.
    void addFrameEndHook(std::function<void()> hook) { mFrameEndHooks.push_back(std::move(hook)); }

    // Called by a transition when it is over: `scene` takes its place without further hooks.
    void transitionFinished(TransitionScene* transition, Scene* scene);

private:
    Director();
    ~Director();
    enum class Op { Run, Replace, Push, Pop, End };
    struct Pending {
        Op op;
        Scene* scene;
    };
    void queue(Op op, Scene* scene);
    void applyPending();
    void apply(const Pending& change);
    void enterScene(Scene* scene);
    void exitScene(Scene* scene, bool cleanup);
    void sceneChanged();
    void endAll();

    std::unique_ptr<Scheduler> mScheduler;
    std::unique_ptr<ActionManager> mActionManager;
    std::unique_ptr<EventDispatcher> mEventDispatcher;
    View* mView = nullptr;
    RenderBackend* mBackend = nullptr;
    double mAnimationInterval = 1.0 / 60.0;
    std::vector<Scene*> mStack;
    std::vector<Pending> mPending;
    bool mEnded = false;
    bool mAnimating = true;
    unsigned mTotalFrames = 0;
    DrawList mDrawList;
    std::vector<std::function<void()>> mFrameEndHooks;
};

} // namespace eng
