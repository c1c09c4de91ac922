// The pause screen.
#include "game/Pause.h"

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/reader/SceneReader.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "flow/BackButton.h"
#include "flow/LSAdHandler.h"
#include "flow/SceneFactory.h"
#include "state/GameData.h"
#include "state/StoredKeys.h"

#include <array>

namespace {

constexpr const char* kDelayMessage = "delayMessage";
constexpr const char* kMusic = "sound/bkgMusic.mp3";
// Equals 700 + SelectTag, the code callback() reports when level selection is pressed; the host
// sends the same number back.
constexpr int kSelectLevelCode = 703;

struct ButtonName {
    const char* name;
    int tag;
};
// Ties the layout's node names to the tags callback() switches on. The tags also form the reported
// codes 701 to 707, so reordering the enum changes what the host receives.
constexpr std::array<ButtonName, 7> kButtons = {{{"Btn_start", Pause::StartTag},
                                                 {"Btn_replay", Pause::ReplayTag},
                                                 {"Btn_select", Pause::SelectTag},
                                                 {"Btn_effect", Pause::EffectTag},
                                                 {"Btn_effect_close", Pause::EffectCloseTag},
                                                 {"Btn_music", Pause::MusicTag},
                                                 {"Btn_music_close", Pause::MusicCloseTag}}};

// Accepts null because a button missing from the layout leaves its member unset.
void setShown(eng::ui::Button* button, bool shown) {
    if (button) button->setVisible(shown);
}

} // namespace

bool Pause::init() {
    if (!eng::Layer::init()) return false;
    LSAdHandler::callAndroidFunction(7);

    // The game as it stood, drawn once; without a pixel backend the still is blank.
    if (eng::RenderTexture* canvas = eng::RenderTexture::create(800, 480)) {
        // This shows the level only while init() runs before the pause scene has become the
        // running one.
        canvas->renderScene(eng::Director::getInstance()->getRunningScene());
        eng::Sprite* still = eng::Sprite::createWithTexture(canvas->getTexture());
        if (still) {
            still->setPosition(400.f, 240.f);
            still->setFlippedY(true);
            // Darkens the still to 166/255, about 65% of its brightness.
            still->setColor({166, 166, 166});
            // Added before the board's root, so the board is drawn over it.
            addChild(still);
            mStill = still;
        }
    }

    eng::Node* root = eng::SceneReader::createNode(SceneFile);
    if (!root) root = eng::Node::create();
    addChild(root);
    mBoard = root->getChildByName("board");
    // Without a board the screen still opens, but no button is wired; resume() copes with the
    // missing board by leaving at once.
    if (!mBoard) return true;
    // The board's title in both languages; the one not spoken is hidden.
    if (eng::Node* title = mBoard->getChildByName("title_en")) title->setVisible(GameData::IsEnglish);
    if (eng::Node* title = mBoard->getChildByName("title_cn")) title->setVisible(!GameData::IsEnglish);
    // The move is relative, so the layout must place the board 100 to the right of where it comes
    // to rest; resume() moves it back by the same amount.
    mBoard->runAction(eng::EaseBackOut::create(eng::MoveBy::create(SlideTime, {-SlideBy, 0.f})));

    for (const ButtonName& entry : kButtons) {
        auto* button = dynamic_cast<eng::ui::Button*>(mBoard->findDescendantByName(entry.name));
        if (!button) continue;
        button->setTag(entry.tag);
        button->addClickEventListener([this](eng::Ref* sender) { callback(sender); });
        // Only the four switch buttons are kept, since their visibility changes later; the others
        // are reached through their tags alone.
        switch (entry.tag) {
        case EffectTag:
            mEffectBtn = button;
            break;
        case EffectCloseTag:
            mEffectCloseBtn = button;
            break;
        case MusicTag:
            mMusicBtn = button;
            break;
        case MusicCloseTag:
            mMusicCloseBtn = button;
            break;
        default:
            break;
        }
    }
    // One button of each pair stays visible, the one for the current state. Only a volume of
    // exactly 1 counts as on for effects, so 0.5 would show the closed button.
    setShown(GameData::EffectVol == 1.f ? mEffectCloseBtn : mEffectBtn, false);
    setShown(GameData::MusicVol ? mMusicCloseBtn : mMusicBtn, false);
    return true;
}

void Pause::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    LSAdHandler::callAndroidFunction(10007);
    getEventDispatcher()->addCustomEventListener(kDelayMessage,
                                                 [this](eng::EventCustom* event) { listenFunc(event); });
    // The back key resumes, as the level's pause button paused.
    if (mBoard) BackButton::bind(mBoard->findDescendantByName("Btn_start"));
}

void Pause::onExitTransitionDidStart() {
    getEventDispatcher()->removeCustomEventListeners(kDelayMessage);
    BackButton::release();
    eng::Layer::onExitTransitionDidStart();
}

// Acts on the level selection code alone and ignores an event without data, since other answers
// share the same event name. An exit already under way wins over a late answer.
void Pause::listenFunc(eng::EventCustom* event) {
    const int* code = static_cast<const int*>(event->getUserData());
    if (!code || *code != kSelectLevelCode || mLeaving) return;
    mLeaving = true;
    // The scene change is left to the scheduler so that it does not happen inside the event's
    // dispatch. The lambda captures nothing, so it needs no member of this screen once the pop has
    // removed it.
    scheduleOnce(
        [](float) {
            // The pop comes first so that the replace hits the level below; otherwise only the
            // pause screen would be exchanged and the level would stay underneath.
            SceneFactory::pop();
            SceneFactory::replaceWithFade(SceneFactory::sceneSelectLevel());
        },
        0.f, "selectLevel");
}

// Claims the exit before the slide starts, so presses and host answers during its half second
// cannot start another one.
void Pause::resume() {
    if (mLeaving) return;
    mLeaving = true;
    auto leave = [this] {
        // Sent before the pop, while this layer is still there to reach its dispatcher.
        getEventDispatcher()->dispatchCustomEvent("exitPause");
        SceneFactory::pop();
    };
    if (!mBoard) {
        leave();
        return;
    }
    mBoard->runAction(
        eng::Sequence::create(eng::EaseBackIn::create(eng::MoveBy::create(SlideTime, {SlideBy, 0.f})),
                              eng::CallFunc::create(leave)));
}

void Pause::callback(eng::Ref* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (!node) return;
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    // Tested before the switch below changes the setting, so turning effects off still clicks and
    // turning them on is silent.
    if (GameData::EffectVol == 1.f) audio.playEffect("sound/clickSound.mp3");
    const int tag = node->getTag();
    // Reported before mLeaving is looked at, so a press ignored during an exit still reaches the
    // host.
    LSAdHandler::callAndroidFunction(700 + tag);
    switch (tag) {
    case StartTag:
        resume();
        break;
    case ReplayTag:
        // One way out only: a second leave (resume, replay or the level selection) during the
        // slide would pop the game below as well.
        if (mLeaving) break;
        mLeaving = true;
        SceneFactory::pop();
        SceneFactory::replaceWithFade(SceneFactory::sceneGameScene());
        break;
    case EffectTag:
    case EffectCloseTag: {
        // The pressed button shows the old state, so pressing the closed one means on. With
        // effects at 1, Btn_effect is visible; pressing it gives false, swaps the pair and sets
        // both the stored and the running value to 0.
        const bool on = tag == EffectCloseTag;
        setShown(mEffectBtn, on);
        setShown(mEffectCloseBtn, !on);
        stored::setEffectVol(on ? 1.f : 0.f);
        GameData::EffectVol = on ? 1.f : 0.f;
        break;
    }
    case MusicTag:
    case MusicCloseTag: {
        const bool on = tag == MusicCloseTag;
        setShown(mMusicBtn, on);
        setShown(mMusicCloseBtn, !on);
        stored::setMusicVol(on);
        GameData::MusicVol = on;
        if (on)
            audio.playBackgroundMusic(kMusic, true);
        else
            audio.stopBackgroundMusic(true);
        break;
    }
    default:
        // Level selection waits for the host's answer (listenFunc).
        break;
    }
}
