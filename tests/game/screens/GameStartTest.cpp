// The title screen: the first-run story typed one whole character a tick with its sound and the
// locked buttons, the language and sound settings read for the run, the settings board and its
// switches, and play and shop moving only on the host's answer.
#include "screens/GameStart.h"

#include "ScreenFixture.h"
#include "config/MenuItemImageEx.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemToggle.h"
#include "flow/LSAdHandler.h"
#include "flow/SceneFactory.h"
#include "state/StoredKeys.h"

#include <string>
#include <vector>

using screen_test::ScreenFixture;

namespace {

// Each test gets its own screen fixture. Stored settings and layout changes have to be made before
// open(), because the screen takes them up as it is built.
struct GameStartTest : ::testing::Test {
    ScreenFixture f;

    // The title screen on stage with its entrance finished.
    GameStart* open() {
        f.stage.run(SceneFactory::sceneGameStart());
        return f.running<GameStart>();
    }
    static eng::ui::Button* button(GameStart* screen, const char* name) {
        return dynamic_cast<eng::ui::Button*>(screen->getRoot()->getChildByName(name));
    }
    // Gives null when the menu has no settings item, which happens when the layout is empty;
    // locked() allows for that.
    static eng::MenuItem* settingsItem(GameStart* screen) {
        return dynamic_cast<eng::MenuItem*>(screen->getMenu()->getChildByTag(GameStart::SettingsTag));
    }
    // Searches the first menu found on the settings board and no other, so a tag that is not in
    // that menu gives null.
    static eng::MenuItemToggle* toggle(GameStart* screen, int tag) {
        for (eng::Node* child : screen->getSetBoard()->getChildren())
            if (auto* menu = dynamic_cast<eng::Menu*>(child))
                return dynamic_cast<eng::MenuItemToggle*>(menu->getChildByTag(tag));
        return nullptr;
    }
    // True only when play and shop refuse touches and the settings item is disabled or absent. A
    // false result therefore says that at least one of them is open, not that all are. Both
    // buttons must exist in the scene, since they are used without a null check.
    bool locked(GameStart* screen) const {
        eng::MenuItem* settings = settingsItem(screen);
        return !button(screen, "playBtn")->isTouchEnabled() && !button(screen, "shopBtn")->isTouchEnabled() &&
               (!settings || !settings->isEnabled());
    }
    size_t clicks() const { return f.stage.audio().countCalls("playEffect", "sound/clickSound.mp3"); }
};

} // namespace

TEST(GameStartTypewriter, StepsByWholeUtf8Characters) {
    const std::string mixed = "Hi 你好 €!\xF0\x9F\x8D\x94";
    std::vector<size_t> widths;
    // The same function gives the step and the recorded width. It returns 0 only at the end of the
    // text in these checks, and the loop condition stops before that, so the loop moves on each
    // time. The widths add up to 18 bytes for nine characters.
    for (size_t at = 0; at < mixed.size(); at += GameStart::characterBytes(mixed, at))
        widths.push_back(GameStart::characterBytes(mixed, at));
    EXPECT_EQ(widths, (std::vector<size_t>{1, 1, 1, 3, 3, 1, 3, 1, 4}));
    // Broken bytes advance one at a time, so a bad story still ends.
    EXPECT_EQ(GameStart::characterBytes("\xE4\xBD", 0), 1u) << "cut short";
    EXPECT_EQ(GameStart::characterBytes("\x80x", 0), 1u) << "a lone continuation byte";
    // The first byte announces a three-byte character, but the next one is a plain letter, so only
    // the first byte is stepped over and the letter is kept.
    EXPECT_EQ(GameStart::characterBytes("\xE4x\xA0", 0), 1u) << "not continued";
    // Position 2 is the end of the text, where no character is left to measure.
    EXPECT_EQ(GameStart::characterBytes("ab", 2), 0u);
}

TEST_F(GameStartTest, TheFirstRunTypesTheStoryThenUnlocksTheButtons) {
    stored::setEffectVol(0.f);
    // A short story of five characters, one of them three bytes long, replaces the shipped text.
    // It must be set before open() because the screen reads it on opening.
    AgentCreater::mLayout.set("state", "Go 好!");
    GameStart* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(f.host.sawStatus(1));
    EXPECT_FALSE(stored::firstGame()) << "cleared as soon as the story starts";
    EXPECT_EQ(f.stage.audio().countVoices("sound/typewriter.mp3"), 1u) << "plays with effects off";
    EXPECT_TRUE(f.stage.audio().lastCall("playEffect")->loop);
    EXPECT_FALSE(f.stage.audio().music().playing) << "music waits for the story";
    ASSERT_NE(screen->getStoryBoard(), nullptr);
    EXPECT_EQ(screen->getStoryBoard()->getPosition(), eng::Vec2(400.f, -105.f));
    EXPECT_TRUE(locked(screen));

    // In this time the board rises from y -105, below the screen, to y 100. Typing starts only
    // after that.
    f.stage.step(1.5f);
    EXPECT_EQ(screen->getStoryBoard()->getPosition(), eng::Vec2(400.f, 100.f));
    eng::Label* label = screen->getStoryLabel();
    ASSERT_NE(label, nullptr);
    std::vector<std::string> shown;
    // Seven ticks for five characters: the first leaves the label empty, the next five add one
    // character each, and the last finds nothing to add and ends the story. The three-byte
    // character appears whole in a single tick, never as a broken part.
    for (int tick = 0; tick < 7; ++tick) {
        f.stage.step(GameStart::TypeInterval);
        shown.push_back(label->getString());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"", "G", "Go", "Go ", "Go 好", "Go 好!", "Go 好!"}));
    EXPECT_EQ(f.stage.audio().countVoices("sound/typewriter.mp3"), 0u) << "stopped at the end";
    EXPECT_TRUE(f.stage.audio().music().playing);
    EXPECT_EQ(f.stage.audio().music().path, "sound/bkgMusic.mp3");
    EXPECT_TRUE(locked(screen)) << "the board stays two seconds";

    // Covers the two seconds the full text stays up and the board's way out, after which the
    // buttons open.
    f.stage.step(2.7f);
    EXPECT_FALSE(locked(screen));
    EXPECT_EQ(screen->getStoryBoard(), nullptr) << "the board is gone";
    EXPECT_EQ(clicks(), 0u);
}

TEST_F(GameStartTest, AnEmptyStoryEndsOnTheFirstTickAndMusicOffStaysOff) {
    // A layout without the story text (and without the settings items).
    AgentCreater::resetForTests();
    // With music off in the store, the end of the story must not start it, unlike in the test
    // above.
    stored::setMusicVol(false);
    GameStart* screen = open();
    ASSERT_EQ(screen->getStory(), "");
    // The board's rise, one tick, and a small margin so that rounding of frame times cannot leave
    // the tick just short.
    f.stage.step(1.5f + GameStart::TypeInterval + 0.02f);
    EXPECT_EQ(f.stage.audio().countVoices("sound/typewriter.mp3"), 0u);
    f.stage.step(2.6f);
    // This layout gives no settings item, so the result rests on the play and shop buttons alone.
    EXPECT_FALSE(locked(screen));
    EXPECT_FALSE(f.stage.audio().music().playing);
}

TEST_F(GameStartTest, LaterRunsShowNoStoryAndStartTheMusic) {
    stored::setFirstGame(false);
    GameStart* screen = open();
    EXPECT_EQ(screen->getStoryBoard(), nullptr);
    EXPECT_FALSE(locked(screen));
    // The test steps no time after opening, so the music has to start with the screen itself and
    // not wait for a story.
    EXPECT_TRUE(f.stage.audio().music().playing);
    EXPECT_TRUE(f.stage.audio().music().loop);
    EXPECT_EQ(f.stage.audio().countVoices("sound/typewriter.mp3"), 0u);
}

TEST(GameStartLanguage, OnlyChineseGivesTheChineseTexts) {
    const struct {
        eng::LanguageType device;
        bool english;
        const char* story;
    } cases[] = {{eng::LanguageType::CHINESE, false, "state.cn"},
                 {eng::LanguageType::ENGLISH, true, "state"},
                 {eng::LanguageType::JAPANESE, true, "state"}};
    for (const auto& c : cases) {
        ScreenFixture f({2026, 1, 15}, c.device);
        f.stage.run(SceneFactory::sceneGameStart());
        GameStart* screen = f.running<GameStart>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(GameData::IsEnglish, c.english);
        EXPECT_EQ(screen->getStory(), AgentCreater::getString(c.story));
        // A key missing from the layout would give an empty text on both sides of the comparison
        // above, and that would pass; this check rules it out.
        EXPECT_FALSE(screen->getStory().empty());
    }
}

// The board is folded by its horizontal scale: 0 and hidden when closed, 1 when open. A press
// during the movement is still taken by the button but does not change the direction.
TEST_F(GameStartTest, TheSettingsBoardUnfoldsAndFoldsButIgnoresPressesMidWay) {
    stored::setFirstGame(false);
    GameStart* screen = open();
    eng::Node* board = screen->getSetBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->isVisible());
    EXPECT_EQ(board->getScaleX(), 0.f);
    eng::MenuItem* settings = settingsItem(screen);
    ASSERT_NE(settings, nullptr);

    ASSERT_TRUE(f.stage.tap(settings));
    EXPECT_TRUE(f.host.sawStatus(103));
    EXPECT_TRUE(board->isVisible());
    f.stage.step(0.2f);
    const float midway = board->getScaleX();
    ASSERT_TRUE(f.stage.tap(settings)) << "pressed again while unfolding";
    // Together with the 0.2 seconds before, 0.6 seconds have passed since the first press, enough
    // to unfold fully. Had the press midway started folding, the scale would not be 1 here.
    f.stage.step(0.4f);
    EXPECT_EQ(board->getScaleX(), 1.f) << "the press midway did not turn it round";
    EXPECT_GT(midway, 0.f);
    EXPECT_TRUE(board->isVisible());

    ASSERT_TRUE(f.stage.tap(settings));
    f.stage.step(0.6f);
    EXPECT_EQ(board->getScaleX(), 0.f);
    EXPECT_FALSE(board->isVisible());
    // One click for each of the three presses, including the one that did not move the board.
    EXPECT_EQ(clicks(), 3u);
}

TEST_F(GameStartTest, TheSwitchesStoreTheSoundSettings) {
    stored::setFirstGame(false);
    GameStart* screen = open();
    EXPECT_TRUE(GameData::MusicVol);
    EXPECT_EQ(GameData::EffectVol, 1.f);
    eng::MenuItemToggle* music = toggle(screen, GameStart::MusicTag);
    eng::MenuItemToggle* effects = toggle(screen, GameStart::EffectTag);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(effects, nullptr);
    // Index 0 is the "on" picture, matching the settings read as on above.
    EXPECT_EQ(music->getSelectedIndex(), 0u);
    EXPECT_EQ(effects->getSelectedIndex(), 0u);

    // activate() runs the item directly, without a touch, so the board can stay folded and hidden.
    // Each switch has to change the stored value and the one in GameData together, and the music
    // has to stop or start at once.
    music->activate();
    EXPECT_TRUE(f.host.sawStatus(105));
    EXPECT_FALSE(stored::musicVol());
    EXPECT_FALSE(GameData::MusicVol);
    EXPECT_FALSE(f.stage.audio().music().playing);
    music->activate();
    EXPECT_TRUE(f.host.sawStatus(104));
    EXPECT_TRUE(stored::musicVol());
    EXPECT_TRUE(f.stage.audio().music().playing);

    const size_t before = clicks();
    effects->activate();
    EXPECT_TRUE(f.host.sawStatus(107));
    EXPECT_EQ(stored::effectVol(), 0.f);
    EXPECT_EQ(GameData::EffectVol, 0.f);
    EXPECT_EQ(clicks(), before + 1) << "the click sounds before the switch";
    // Effects are still off at the moment of this press, so it makes no click even though it turns
    // them on; the count stays one above the start.
    effects->activate();
    EXPECT_TRUE(f.host.sawStatus(106));
    EXPECT_EQ(stored::effectVol(), 1.f);
    EXPECT_EQ(clicks(), before + 1) << "no click while effects were off";
}

TEST_F(GameStartTest, PlayAndShopMoveOnlyOnTheHostsAnswer) {
    stored::setFirstGame(false);
    GameStart* screen = open();
    f.stage.step(0.1f);
    ASSERT_TRUE(f.stage.tap(button(screen, "playBtn")));
    ASSERT_TRUE(f.stage.tap(button(screen, "shopBtn")));
    EXPECT_TRUE(f.host.sawStatus(101));
    EXPECT_TRUE(f.host.sawStatus(102));
    f.stage.step(1.f);
    // Both presses have only sent their status to the host. The same screen object is still
    // running a second later.
    EXPECT_EQ(f.running<GameStart>(), screen) << "no answer, no move";

    // An answer with a code that belongs to neither button is ignored.
    delayMessage(7);
    f.stage.step(1.f);
    EXPECT_EQ(f.running<GameStart>(), screen);

    delayMessage(102);
    // The extra 0.1 seconds takes the clock past the end of the scene change, so the stack is
    // checked after it has settled.
    f.stage.step(SceneFactory::SwitchTime + 0.1f);
    EXPECT_EQ(f.stage.director()->getSceneStackSize(), 2u) << "the shop is pushed";
    SceneFactory::pop();
    f.stage.frame();
    // The pushed shop leaves the title screen alive underneath, so popping brings back the same
    // object and not a new one.
    EXPECT_EQ(f.running<GameStart>(), screen);
    EXPECT_EQ(f.host.statusCodes().back(), 10001) << "entered again";

    delayMessage(101);
    f.stage.step(SceneFactory::SwitchTime + 0.1f);
    EXPECT_EQ(f.running<GameStart>(), nullptr);
    // Play replaces the title instead of covering it, so one scene remains where the shop gave
    // two.
    EXPECT_EQ(f.stage.director()->getSceneStackSize(), 1u) << "replaced by the level selection";
}
