// The title screen: the waitress waving a welcome, play (to the level selection), shop, and a
// settings button that unfolds a board with the music and sound-effect switches. On the very
// first run a story is typed out on a board from below before the buttons can be used. Reads
// the language and the sound settings into GameData for the run.
#pragma once

#include "engine/scene/Scene.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {
class EventCustom;
class Label;
class Menu;
class Sprite;
} // namespace eng

class GameStart : public eng::Layer {
public:
    enum Tag { PlayTag = 1, ShopTag = 2, SettingsTag = 3, MusicTag = 4, EffectTag = 5 };
    static constexpr const char* SceneFile = "gameStart/start.csb";
    static constexpr const char* StoryBoardPicture = "gameStart/state_board.png";
    static constexpr const char* TypewriterSound = "sound/typewriter.mp3";
    static constexpr const char* MusicFile = "sound/bkgMusic.mp3";
    static constexpr float TypeInterval = 0.1f;

    ENG_CREATE_FUNC(GameStart)
    ~GameStart() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    bool init() override;

    void playCallback(eng::Ref* sender);
    void shopCallback(eng::Ref* sender);
    // The settings button and the two switches, by the sender's tag.
    void callback(eng::Ref* sender);
    // One tick of the typewriter.
    void skip(float dt);
    // The host's answer to play (101) or shop (102).
    void listenFunc(eng::EventCustom* event);

    // Bytes of the whole UTF-8 character that starts at `pos` (1 for a byte that starts none),
    // never past the end of `text`.
    static size_t characterBytes(std::string_view text, size_t pos);

    eng::Node* getRoot() const { return mRoot; }
    eng::Node* getSetBoard() const { return mSetBoard; }
    eng::Menu* getMenu() const { return mMenu; }
    eng::Sprite* getStoryBoard() const { return mStoryBoard; }
    eng::Label* getStoryLabel() const { return mStoryLabel; }
    const std::string& getStory() const { return mStory; }

private:
    void addSwitch(eng::Menu* menu, const std::string& placeholder, const std::string& key, int tag, bool on);
    // The story has been typed: music, the board leaves, the buttons unlock.
    void finishStory();
    static void clickSound();

    eng::Node* mSetBoard = nullptr;
    eng::Label* mStoryLabel = nullptr;
    eng::Menu* mMenu = nullptr;
    eng::Node* mRoot = nullptr;
    eng::Sprite* mStoryBoard = nullptr;
    size_t mTypedLength = 0;
    unsigned mTypewriterSound = 0;
    std::string mStory;
};
