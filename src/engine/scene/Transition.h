// Scene transitions. The director hands a transition the scene it covers; the transition runs
// the hooks of both scenes in the documented order and, when done, puts the new scene in its place.
#pragma once

#include "engine/scene/Scene.h"

namespace eng {

class LayerColor;

class TransitionScene : public Scene {
public:
    bool initWithDuration(float duration, Scene* scene);
    ~TransitionScene() override;

    Scene* getInScene() const { return mInScene; }
    Scene* getOutScene() const { return mOutScene; }
    float getDuration() const { return mDuration; }
    // Set by the director before the transition starts.
    void setOutScene(Scene* scene, bool cleanupOutScene);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(DrawContext& context, const AffineTransform& parentTransform, bool parentDirty) override;

protected:
    // Ends the transition: the out scene exits, the in scene finishes entering and takes over.
    void finish();
    bool mShowInScene = false;
    float mDuration = 0.f;

private:
    Scene* mInScene = nullptr;
    Scene* mOutScene = nullptr;
    bool mCleanupOutScene = true;
    bool mFinished = false;
};

// Fades the old scene into a colour, then the new scene out of it.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);
    bool init(float duration, Scene* scene, const Color3B& color);
    ~TransitionFade() override;
    void onEnter() override;
    void update(float dt) override;
    void visit(DrawContext& context, const AffineTransform& parentTransform, bool parentDirty) override;

private:
    LayerColor* mCurtain = nullptr;
    double mElapsed = 0;
};

} // namespace eng
