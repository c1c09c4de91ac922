// The title screen.
#include "screens/GameStart.h"

#include "config/AgentCreater.h"
#include "config/MenuItemImageEx.h"
#include "config/SkeletonDataCache.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/reader/SceneReader.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemToggle.h"
#include "flow/LSAdHandler.h"
#include "flow/SceneFactory.h"
#include "state/GameData.h"
#include "state/StoredKeys.h"

namespace {
// The host gets 1 from init and 10001 once the entry transition is over.
constexpr int kScreenNumber = 1;
// init schedules the typing under this key and finishStory stops it by the same key.
constexpr const char* kTypewriterKey = "gamestart.typewriter";
const eng::Vec2 kStoryHidden{400.f, -105.f};
const eng::Vec2 kStoryShown{400.f, 100.f};
} // namespace

// A handle of 0 means no loop is running; finishStory sets it back to 0 after stopping the sound.
GameStart::~GameStart() {
    // Leaving mid-story (the window closed) must not leave the typewriter clattering.
    if (mTypewriterSound != 0) eng::AudioEngine::getInstance().stopEffect(mTypewriterSound);
}

bool GameStart::init() {
    if (!eng::Layer::init()) return false;
    LSAdHandler::callAndroidFunction(kScreenNumber);
    // Comes first because the switches, the music and the click sound below all depend on these
    // settings.
    GameData::loadSoundSettings();
    GameData::IsEnglish = eng::Device::getLanguage() != eng::LanguageType::CHINESE;

    if (eng::Sprite* background = eng::Sprite::create("gameStart/start_bkg.png")) {
        background->setPosition(400.f, 240.f);
        addChild(background);
    }
    SkeletonDataCache* cache = SkeletonDataCache::getInstance();
    // A missing cache or skeleton ends in the log line below, and the screen goes on without the
    // waitress.
    eng::skeleton::SkeletonData* welcome = cache ? cache->getSkeletonAnimData("waitress_welcome") : nullptr;
    if (auto* waitress = welcome ? eng::skeleton::SkeletonAnimation::createWithData(welcome) : nullptr) {
        waitress->setAnimation(0, "welcome", true);
        waitress->setTimeScale(0.8f);
        waitress->setPosition(410.f, 155.f);
        addChild(waitress);
    } else {
        eng::log("GameStart: no waitress_welcome skeleton");
    }
    if (eng::Sprite* image = AgentCreater::getSprite("gamestart.image")) addChild(image);

    mRoot = eng::SceneReader::createNode(SceneFile);
    if (!mRoot) mRoot = eng::Node::create();
    addChild(mRoot);
    mMenu = eng::Menu::create();
    // At the origin, so positions read from layout placeholders can be given to menu items
    // unchanged.
    mMenu->setPosition(0.f, 0.f);
    addChild(mMenu);

    auto* play = dynamic_cast<eng::ui::Button*>(mRoot->getChildByName("playBtn"));
    if (play) {
        // The tags let finishStory find the buttons again when it unlocks them.
        play->setTag(PlayTag);
        play->addClickEventListener([this](eng::Ref* sender) { playCallback(sender); });
    }
    auto* shop = dynamic_cast<eng::ui::Button*>(mRoot->getChildByName("shopBtn"));
    if (shop) {
        shop->setTag(ShopTag);
        shop->addClickEventListener([this](eng::Ref* sender) { shopCallback(sender); });
    }
    auto onSwitch = [this](eng::Ref* sender) { callback(sender); };
    MenuItemImageEx* settings = nullptr;
    if (eng::Node* placeholder = mRoot->getChildByName("setBtn")) {
        // Read before the removal, which may free the placeholder.
        const eng::Vec2 at = placeholder->getPosition();
        placeholder->removeFromParentAndCleanup(true);
        settings = AgentCreater::getMenuItemImageExByPlist("setBtn", onSwitch);
        if (settings) {
            settings->setPosition(at);
            mMenu->addChild(settings, 0, SettingsTag);
        }
    }

    mSetBoard = mRoot->getChildByName("setBoard");
    if (mSetBoard) {
        // A horizontal scale of exactly 0 is also the mark by which callback knows that the board
        // is closed.
        mSetBoard->setScaleX(0.f);
        mSetBoard->setVisible(false);
        eng::Menu* switches = eng::Menu::create();
        switches->setPosition(0.f, 0.f);
        mSetBoard->addChild(switches);
        addSwitch(switches, "musicBtn", "musicBtn", MusicTag, GameData::MusicVol);
        addSwitch(switches, "effectBtn", "effectBtn", EffectTag, GameData::EffectVol == 1.f);
    }

    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    // The story plays once. The flag is cleared at its start, so leaving halfway does not bring it
    // back, and the music waits for finishStory.
    if (stored::firstGame()) {
        mTypewriterSound = audio.playEffect(TypewriterSound, true, 1.f, 0.f, 1.f);
        stored::setFirstGame(false);
        mStoryBoard = eng::Sprite::create(StoryBoardPicture);
        if (mStoryBoard) {
            mStoryBoard->setPosition(kStoryHidden);
            addChild(mStoryBoard, 1);
            // One second of waiting and half a second of sliding pass before the first typing
            // call.
            mStoryBoard->runAction(eng::Sequence::create(
                eng::DelayTime::create(1.f), eng::EaseBackOut::create(eng::MoveTo::create(0.5f, kStoryShown)),
                eng::CallFunc::create(
                    [this] { schedule([this](float dt) { skip(dt); }, TypeInterval, kTypewriterKey); })));
            mStoryLabel = eng::Label::createWithSystemFont(
                "", "", 22.f, {360.f, 170.f}, eng::TextHAlignment::Left, eng::TextVAlignment::Top);
            if (mStoryLabel) {
                mStoryLabel->setPosition(200.f, 110.f);
                // Dark ink: the board is light paper.
                mStoryLabel->setTextColor({92, 52, 24, 255});
                // As a child of the board the label slides in and out with it and is removed with
                // it.
                mStoryBoard->addChild(mStoryLabel);
            }
        }
        mTypedLength = 0;
        mStory = AgentCreater::getString(GameData::IsEnglish ? "state" : "state.cn");
        // Only a board that will leave again may lock the buttons.
        if (mStoryBoard) {
            if (play) play->setTouchEnabled(false);
            if (shop) shop->setTouchEnabled(false);
            if (settings) settings->setEnabled(false);
        }
    } else if (GameData::MusicVol && !audio.isBackgroundMusicPlaying()) {
        audio.playBackgroundMusic(MusicFile, true);
    }
    return true;
}

// Swaps a placeholder in the settings board for a toggle at the same position. The yes picture is
// index 0 and the no picture index 1, and callback relies on that order to tell on from off.
void GameStart::addSwitch(eng::Menu* menu, const std::string& placeholder, const std::string& key, int tag,
                          bool on) {
    eng::Node* stand = mSetBoard->getChildByName(placeholder);
    if (!stand) return;
    const eng::Vec2 at = stand->getPosition();
    stand->removeFromParentAndCleanup(true);
    MenuItemImageEx* yes = AgentCreater::getMenuItemImageExByPlist(key + ".yes");
    MenuItemImageEx* no = AgentCreater::getMenuItemImageExByPlist(key + ".no");
    // The placeholder is already gone at this point, so without both pictures the board shows
    // nothing in its place.
    if (!yes || !no) return;
    eng::MenuItemToggle* toggle =
        eng::MenuItemToggle::createWithCallback([this](eng::Ref* sender) { callback(sender); }, yes, no);
    if (!toggle) return;
    toggle->setSelectedIndex(on ? 0 : 1);
    toggle->setPosition(at);
    menu->addChild(toggle, 0, tag);
}

void GameStart::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    LSAdHandler::callAndroidFunction(10000 + kScreenNumber);
    // Listening begins when the entry is complete and ends as the exit starts, so host answers
    // reach this screen only while it is on stage.
    getEventDispatcher()->addCustomEventListener(kDelayMessageEvent,
                                                 [this](eng::EventCustom* event) { listenFunc(event); });
}

void GameStart::onExitTransitionDidStart() {
    getEventDispatcher()->removeCustomEventListeners(kDelayMessageEvent);
    eng::Layer::onExitTransitionDidStart();
}

// The event data must point at an int. 101 answers the play button and replaces this screen with
// level selection; 102 answers the shop button and pushes the shop on top. Other codes do nothing.
void GameStart::listenFunc(eng::EventCustom* event) {
    const int* code = event ? static_cast<const int*>(event->getUserData()) : nullptr;
    if (!code) return;
    if (*code == 101)
        runAction(
            eng::CallFunc::create([] { SceneFactory::replaceWithFade(SceneFactory::sceneSelectLevel()); }));
    else if (*code == 102)
        runAction(eng::CallFunc::create([] { SceneFactory::push(SceneFactory::sceneShop(), true); }));
}

void GameStart::clickSound() {
    if (GameData::EffectVol == 1.f) eng::AudioEngine::getInstance().playEffect("sound/clickSound.mp3");
}

// Sends the code and leaves the screen as it is; the change comes when listenFunc gets 101 back.
void GameStart::playCallback(eng::Ref*) {
    clickSound();
    LSAdHandler::callAndroidFunction(101);
}

void GameStart::shopCallback(eng::Ref*) {
    clickSound();
    LSAdHandler::callAndroidFunction(102);
}

// Shared by the settings button and both switches, told apart by the sender's tag.
void GameStart::callback(eng::Ref* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (!node) return;
    clickSound();
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    switch (node->getTag()) {
    case MusicTag: {
        auto* toggle = dynamic_cast<eng::MenuItemToggle*>(node);
        // Index 1 is the no picture, so it means the music is now off.
        const bool off = toggle && toggle->getSelectedIndex() == 1;
        LSAdHandler::callAndroidFunction(off ? 105 : 104);
        // Written to the store for later starts and to GameData for the screens of this run; the
        // two have to stay equal.
        stored::setMusicVol(!off);
        GameData::MusicVol = !off;
        if (off)
            audio.stopBackgroundMusic();
        else
            audio.playBackgroundMusic(MusicFile, true);
        break;
    }
    case EffectTag: {
        auto* toggle = dynamic_cast<eng::MenuItemToggle*>(node);
        const bool off = toggle && toggle->getSelectedIndex() == 1;
        LSAdHandler::callAndroidFunction(off ? 107 : 106);
        // Only 0 and 1 are written, which is why the sound checks compare with exactly 1.
        const float volume = off ? 0.f : 1.f;
        stored::setEffectVol(volume);
        GameData::EffectVol = volume;
        break;
    }
    case SettingsTag:
        LSAdHandler::callAndroidFunction(103);
        if (!mSetBoard) break;
        // Only a fully closed or fully open board reacts. A press during the half-second animation
        // finds a scale in between and starts nothing, so opening and closing never overlap.
        if (mSetBoard->getScaleX() == 0.f) {
            mSetBoard->setVisible(true);
            mSetBoard->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(0.5f, 1.f)));
        } else if (mSetBoard->getScaleX() == 1.f) {
            // Folds the width only, and hides the board after the fold is done.
            mSetBoard->runAction(eng::Sequence::create(
                eng::EaseBackIn::create(eng::ScaleTo::create(0.5f, 0.f, 1.f)), eng::Hide::create()));
        }
        break;
    default:
        break;
    }
}

// Length in bytes of the UTF-8 character at pos, so that the typewriter never prints half a
// character. The bytes C3 A9 give 2, a lone C3 at the end gives 1. Inside the text the result is
// at least 1, so typing always moves on; 0 means the end is reached.
size_t GameStart::characterBytes(std::string_view text, size_t pos) {
    if (pos >= text.size()) return 0;
    const auto lead = static_cast<unsigned char>(text[pos]);
    size_t width = 1;
    if (lead >= 0xF0 && lead <= 0xF4)
        width = 4;
    else if (lead >= 0xE0)
        width = lead <= 0xEF ? 3 : 1;
    else if (lead >= 0xC2)
        width = 2;
    // A sequence cut short, or one whose next bytes do not continue it, counts byte by byte.
    if (pos + width > text.size()) return 1;
    // Bytes that continue a character have 10 as their top two bits: A9 masked with C0 gives 80
    // and passes, while a plain letter such as 41 gives 40 and fails.
    for (size_t i = 1; i < width; ++i)
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
    return width;
}

// Prints first and grows afterwards. The story "ab" shows nothing, then "a", then "ab", and that
// third call is also the one that ends the typing. An empty story ends on the first call.
void GameStart::skip(float) {
    if (mTypedLength >= mStory.size()) finishStory();
    if (mStoryLabel) mStoryLabel->setString(mStory.substr(0, mTypedLength));
    mTypedLength += characterBytes(mStory, mTypedLength);
}

// Called from the typing timer once the whole text is due. It swaps the typewriter loop for the
// music, if wanted, and stops the timer, so this runs once per story.
void GameStart::finishStory() {
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    if (GameData::MusicVol && !audio.isBackgroundMusicPlaying()) audio.playBackgroundMusic(MusicFile, true);
    audio.stopEffect(mTypewriterSound);
    mTypewriterSound = 0;
    unschedule(kTypewriterKey);
    if (!mStoryBoard) return;
    // Two seconds to read the finished text, then half a second to slide away.
    mStoryBoard->runAction(eng::Sequence::create(
        eng::DelayTime::create(2.f), eng::EaseBackIn::create(eng::MoveTo::create(0.5f, kStoryHidden)),
        eng::CallFunc::create([this] {
            // The buttons come back only after the board has left. Play and shop are children of
            // mRoot, while the settings item sits in mMenu.
            for (int tag : {PlayTag, ShopTag})
                if (auto* button = dynamic_cast<eng::ui::Button*>(mRoot->getChildByTag(tag)))
                    button->setTouchEnabled(true);
            if (eng::Node* settings = mMenu->getChildByTag(SettingsTag))
                if (auto* item = dynamic_cast<eng::MenuItem*>(settings)) item->setEnabled(true);
            // Cleared before RemoveSelf takes the board and its label away, so neither pointer
            // outlives its node.
            mStoryBoard = nullptr;
            mStoryLabel = nullptr;
        }),
        eng::RemoveSelf::create()));
}
