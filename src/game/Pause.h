// The pause screen, pushed over the running level: a grey still of the game behind a board that
// slides in, with resume, replay, level selection and the sound-effect and music switches. The
// level below is stopped while it shows; resuming slides the board out and pops it.
#pragma once

#include "engine/scene/Scene.h"

namespace eng {
class EventCustom;
namespace ui {
class Button;
}
} // namespace eng

class Pause : public eng::Layer {
public:
    enum ButtonTag { StartTag = 1, ReplayTag, SelectTag, EffectTag, EffectCloseTag, MusicTag, MusicCloseTag };
    static constexpr const char* SceneFile = "pause/pause.csb";
    // Seconds the board takes to slide in and out, and how far it slides.
    static constexpr float SlideTime = 0.5f;
    static constexpr float SlideBy = 100.f;

    ENG_CREATE_FUNC(Pause)
    bool init() override;

    void callback(eng::Ref* sender);
    // "delayMessage": the host's go-ahead for the level selection (703).
    void listenFunc(eng::EventCustom* event);

    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    eng::Node* getBoard() const { return mBoard; }
    eng::ui::Button* getEffectBtn() const { return mEffectBtn; }
    eng::ui::Button* getEffectCloseBtn() const { return mEffectCloseBtn; }
    eng::ui::Button* getMusicBtn() const { return mMusicBtn; }
    eng::ui::Button* getMusicCloseBtn() const { return mMusicCloseBtn; }
    // The grey still of the game, the layer's first child.
    eng::Node* getStill() const { return mStill; }

    Pause() = default;

private:
    void resume();

    eng::Node* mBoard = nullptr;
    eng::ui::Button* mEffectBtn = nullptr;
    eng::ui::Button* mEffectCloseBtn = nullptr;
    eng::ui::Button* mMusicBtn = nullptr;
    eng::ui::Button* mMusicCloseBtn = nullptr;
    // Beside the text's members: the still, and a resume already under way.
    eng::Node* mStill = nullptr;
    bool mLeaving = false;
};
