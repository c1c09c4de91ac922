// The pause screen over a running level: the level stops (no listening, no patience running), the
// board slides in, resuming waits for it to slide out, the two sound switches and what they
// store, replay with the stored money untouched, and the level selection on the host's answer.
#include "game/game/PlayFixture.h"

#include "config/MenuItemImageEx.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/LevelTable.h"
#include "game/Pause.h"

using namespace eng;
using game_test::PlayFixture;

namespace {

// Holds a level under its pause screen. `game` keeps pointing at the level while it is covered,
// whereas pause() and runningGame() look only at the running scene and so tell which screen is up.
// startPaused() comes first in each test, and press() then works a button of the board.
struct PauseTest : PlayFixture {
    // The game's and its machines' listeners of "clickBtn" before the pause.
    size_t clickListeners = 0;

    Pause* pause() const {
        Scene* running = Director::getInstance()->getRunningScene();
        if (!running) return nullptr;
        // Only direct children are searched, and the type decides rather than a name.
        for (Node* child : running->getChildren())
            if (auto* found = dynamic_cast<Pause*>(child)) return found;
        return nullptr;
    }
    GameScene* runningGame() const {
        Scene* running = Director::getInstance()->getRunningScene();
        if (!running) return nullptr;
        for (Node* child : running->getChildren())
            if (auto* found = dynamic_cast<GameScene*>(child)) return found;
        return nullptr;
    }
    // Level 12 with a guest waiting at the door, then the HUD's pause button.
    Pause* startPaused() {
        stored::setLevelFirst(12, false);
        if (!start(12)) return nullptr;
        // The fixture must not seat the guest, as the tests need one who stays at the door and
        // loses patience.
        autoSeat = false;
        if (!waitFor([&] { return game->getDoorGuest() != nullptr; })) return nullptr;
        // Counted before the pause takes the listeners away, so that the resume test can ask for
        // the same number back.
        clickListeners = events()->customListenerCount("clickBtn");
        hud->callback(hud->getPauseItem());
        // The new scene comes up with the next frame; without it pause() would still search the
        // level and return null.
        stage.frame();
        return pause();
    }
    void press(Pause* screen, ui::Button* button) {
        // button() returns null for an unknown name or for a node that is no button, and this
        // turns that into a failed test instead of a crash.
        ASSERT_NE(button, nullptr);
        screen->callback(button);
        stage.frame();
    }
    ui::Button* button(Pause* screen, const char* name) const {
        return dynamic_cast<ui::Button*>(screen->getBoard()->findDescendantByName(name));
    }
    size_t clicks() const { return sounds("sound/clickSound.mp3"); }
};

} // namespace

TEST_F(PauseTest, ThePausedLevelStopsListeningAndItsGuestsStopWaiting) {
    Pause* screen = startPaused();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(statusCount(601), 1);
    EXPECT_EQ(statusCount(7), 1);
    EXPECT_EQ(statusCount(10007), 1);
    // The level takes its listeners off for the pause, so an event sent meanwhile cannot change
    // its guests or its money.
    for (const char* name : {"clickBtn", "newBacon", "newChips", "closeStore", "getPayFor", "orderDish",
                             "guestLost", "guestServed", "gameover"})
        EXPECT_EQ(events()->customListenerCount(name), 0u) << name;
    // This one belongs to the pause screen, which waits for the host's answer with it; after a
    // resume the count is 0.
    EXPECT_EQ(events()->customListenerCount("delayMessage"), 1u);

    // The grey still of the game lies under everything.
    auto* still = dynamic_cast<Sprite*>(screen->getChildren().front());
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still, screen->getStill());
    EXPECT_TRUE(still->isFlippedY());
    EXPECT_EQ(still->getColor(), (Color3B{166, 166, 166}));
    EXPECT_EQ(still->getPosition(), Vec2(400.f, 240.f));

    // Read one frame into the slide, so it already lies left of 500 but not yet at the end.
    const float boardX = screen->getBoard()->getPositionX();
    Guest* guest = game->getDoorGuest();
    const float waited = guest->getWaitTime();
    // Far longer than the slide, and long enough for any patience still running to show in the
    // guest's wait time.
    stage.step(5.f);
    EXPECT_FLOAT_EQ(guest->getWaitTime(), waited) << "no patience runs while paused";
    EXPECT_EQ(game->getDoorGuest(), guest);
    EXPECT_LT(boardX, 500.f);
    EXPECT_FLOAT_EQ(screen->getBoard()->getPositionX(), 500.f - Pause::SlideBy) << "the board has slid in";
}

TEST_F(PauseTest, ResumeWaitsForTheBoardToSlideOutThenTheLevelRunsOn) {
    Pause* screen = startPaused();
    ASSERT_NE(screen, nullptr);
    // Lets the board finish sliding in, so boardX is its resting place and any move to the right
    // belongs to the slide out.
    stage.step(1.f);
    int resumed = 0;
    events()->addCustomEventListener("exitPause", [&](EventCustom*) { ++resumed; });
    const float boardX = screen->getBoard()->getPositionX();
    press(screen, button(screen, "Btn_start"));
    EXPECT_EQ(statusCount(701), 1);
    // The slide out is still running at 0.4 s and over by 0.55 s. "exitPause" must come once and
    // only at its end.
    stage.step(0.4f);
    EXPECT_EQ(pause(), screen) << "still sliding";
    EXPECT_EQ(resumed, 0);
    EXPECT_GT(screen->getBoard()->getPositionX(), boardX);
    stage.step(0.15f);
    EXPECT_EQ(resumed, 1);
    // The event comes first and the scene changes on the following frame.
    stage.frame();
    EXPECT_EQ(pause(), nullptr);
    EXPECT_EQ(runningGame(), game);
    EXPECT_EQ(statusCount(10006), 2);
    // The same number as before the pause: fewer would leave a machine deaf, more would mean that
    // one had signed up twice and would answer each click double.
    EXPECT_EQ(events()->customListenerCount("clickBtn"), clickListeners);
    EXPECT_EQ(events()->customListenerCount("guestLost"), 1u);
    EXPECT_EQ(events()->customListenerCount("delayMessage"), 0u);
    Guest* guest = game->getDoorGuest();
    ASSERT_NE(guest, nullptr);
    const float waited = guest->getWaitTime();
    stage.step(1.f);
    // The same guest goes on from the time already waited; the pause neither resets nor adds to
    // it.
    EXPECT_GT(guest->getWaitTime(), waited);
}

TEST_F(PauseTest, TheSoundSwitchesShowAndStoreTheirState) {
    GameData::MusicVol = true;
    Pause* screen = startPaused();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->getEffectBtn()->isVisible());
    EXPECT_FALSE(screen->getEffectCloseBtn()->isVisible());
    EXPECT_TRUE(screen->getMusicBtn()->isVisible());
    EXPECT_FALSE(screen->getMusicCloseBtn()->isVisible());

    struct Press {
        const char* name;
        int status;
        bool clicks; // the click plays when effects were on before the press
        float effects;
        bool music;
    };
    // The rows build on each other and must keep this order. The first press still clicks, as
    // effects are on until it takes hold; the second is silent, because they are off when it is
    // pressed; the music presses click since effects are back on.
    const Press presses[] = {
        {"Btn_effect", 704, true, 0.f, true},
        {"Btn_effect_close", 705, false, 1.f, true},
        {"Btn_music", 706, true, 1.f, false},
        {"Btn_music_close", 707, true, 1.f, true},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.name);
        const size_t before = clicks();
        // Each press has to change the flag in memory, the stored value and the pair of buttons
        // together, so all three are checked after every one.
        press(screen, button(screen, p.name));
        EXPECT_EQ(statusCount(p.status), 1);
        EXPECT_EQ(clicks(), before + (p.clicks ? 1 : 0));
        EXPECT_FLOAT_EQ(GameData::EffectVol, p.effects);
        EXPECT_FLOAT_EQ(stored::effectVol(), p.effects);
        EXPECT_EQ(GameData::MusicVol, p.music);
        EXPECT_EQ(stored::musicVol(), p.music);
        EXPECT_EQ(screen->getEffectBtn()->isVisible(), p.effects == 1.f);
        EXPECT_EQ(screen->getEffectCloseBtn()->isVisible(), p.effects != 1.f);
        EXPECT_EQ(screen->getMusicBtn()->isVisible(), p.music);
        EXPECT_EQ(screen->getMusicCloseBtn()->isVisible(), !p.music);
    }
    // One stop and one start in the whole test: the two effect presses must not touch the music.
    EXPECT_EQ(stage.audio().countCalls("stopMusic", ""), 1u);
    EXPECT_EQ(stage.audio().countCalls("playMusic", "sound/bkgMusic.mp3"), 1u) << "music starts again";
}

TEST_F(PauseTest, SwitchesThatAreOffShowTheirOffButtons) {
    // Set before the pause screen is built, since it picks the visible button of each pair from
    // these values.
    GameData::EffectVol = 0.f;
    GameData::MusicVol = false;
    Pause* screen = startPaused();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->getEffectBtn()->isVisible());
    EXPECT_TRUE(screen->getEffectCloseBtn()->isVisible());
    EXPECT_FALSE(screen->getMusicBtn()->isVisible());
    EXPECT_TRUE(screen->getMusicCloseBtn()->isVisible());
}

TEST_F(PauseTest, ReplayStartsTheSameLevelAfreshAndLeavesTheMoneyAlone) {
    stored::setProperty(123.f);
    Pause* screen = startPaused();
    ASSERT_NE(screen, nullptr);
    touch(game->getTables().front());
    // Kept only to compare addresses; it must not be used to reach into the level after the
    // replay.
    const GameScene* old = game;
    press(screen, button(screen, "Btn_replay"));
    EXPECT_EQ(statusCount(702), 1);
    // Covers the slide out and the change of scene after it.
    stage.step(1.2f);
    EXPECT_EQ(pause(), nullptr);
    GameScene* fresh = runningGame();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(GameData::CurLevel, 12);
    // The full number of guests shows a new start, as the paused level had already let one in.
    EXPECT_EQ(fresh->getGuestsToCome(), LevelTable::guestCount(12));
    EXPECT_FLOAT_EQ(fresh->getTurnover(), 0.f);
    EXPECT_FLOAT_EQ(fresh->getMoney(), 123.f);
    EXPECT_FLOAT_EQ(stored::property(), 123.f);
}

TEST_F(PauseTest, LevelSelectionWaitsForTheHostsAnswer) {
    Pause* screen = startPaused();
    ASSERT_NE(screen, nullptr);
    press(screen, button(screen, "Btn_select"));
    EXPECT_EQ(statusCount(703), 1);
    stage.step(2.f);
    // The press only reports 703 and leaves the screen standing; the change waits for a
    // "delayMessage" with the same number.
    EXPECT_EQ(pause(), screen) << "a host that never answers leaves the pause screen up";
    // An answer with another number, here the one that replay reports, must not set off the level
    // selection.
    int other = 702;
    send("delayMessage", &other);
    stage.step(1.f);
    EXPECT_EQ(pause(), screen);

    int answer = 703;
    send("delayMessage", &answer);
    stage.step(1.f);
    EXPECT_EQ(pause(), nullptr);
    EXPECT_EQ(runningGame(), nullptr) << "the game screen was replaced";
    EXPECT_EQ(Director::getInstance()->getRunningScene() != nullptr, true);
}

// Two ways out pressed within the slide: only the first leaves, so the level below (or the
// screen that replaces it) is never popped as well.
void resumeThenPress(PauseTest& test, const char* second) {
    // Takes the test by reference because it is a plain function, not a test body. The level must
    // be the only scene under the pause screen, or the stack check at the end would not hold.
    Pause* screen = test.startPaused();
    ASSERT_NE(screen, nullptr);
    test.press(screen, test.button(screen, "Btn_start"));
    // Each press lasts only one frame, so the second falls well inside the slide of about half a
    // second.
    test.press(screen, test.button(screen, second));
    // Sent although a resume is under way: the answer that normally opens the level selection must
    // be ignored by then.
    int answer = 703;
    test.send("delayMessage", &answer);
    // Long enough for the slide and for a second, wrong change of scene to show.
    test.stage.step(1.5f);
    EXPECT_EQ(test.pause(), nullptr);
    EXPECT_EQ(test.runningGame(), test.game) << "the resumed level still runs";
    // The pause screen was popped once and the level remains. Checking the size as well would
    // catch a scene left behind under the right one.
    EXPECT_EQ(Director::getInstance()->getSceneStackSize(), 1u);
}

// A second pop would take the level away after the pause screen.
TEST_F(PauseTest, ASecondResumeDuringTheSlideIsIgnored) {
    resumeThenPress(*this, "Btn_start");
}

// Replay replaces the scene instead of popping it, so this press could swap out the level that has
// just been resumed.
TEST_F(PauseTest, AReplayOrLevelSelectionDuringTheSlideIsIgnored) {
    resumeThenPress(*this, "Btn_replay");
}
