// The daily award: the seven days by the stored streak (brought into 1 to 7), the count-up of
// today's reward with OK locked until it is done, and OK paying the reward once.
#include "screens/Award.h"

#include "ScreenFixture.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/SceneFactory.h"
#include "screens/GameStart.h"
#include "state/StoredKeys.h"

#include <algorithm>
#include <string>
#include <vector>

using screen_test::ScreenFixture;

namespace {

// The streak is stored before the scene is built, so the screen opens on that value. Tests that
// need other stored settings write them before calling this.
Award* openAward(ScreenFixture& f, int keepDay) {
    stored::setKeepDay(keepDay);
    f.stage.run(SceneFactory::sceneAward());
    return f.running<Award>();
}

// Looks for the child under the node "mask" plus the day number. A missing mask or child gives
// false, just as a hidden one does.
bool shown(eng::Node* root, int day, const char* child) {
    eng::Node* mask = root->getChildByName("mask" + std::to_string(day));
    eng::Node* node = mask ? mask->getChildByName(child) : nullptr;
    return node && node->isVisible();
}

} // namespace

TEST(AwardDays, TheStreakPicksTodayAndTicksTheDaysBefore) {
    // The last three rows hold streaks outside the week: 0 and -3 count as day 1 with reward 50,
    // and 12 counts as day 7 with reward 200.
    const struct {
        int keepDay;
        int day;
        int reward;
    } cases[] = {{1, 1, 50},  {2, 2, 60},  {3, 3, 80}, {4, 4, 100}, {5, 5, 130},
                 {6, 6, 160}, {7, 7, 200}, {0, 1, 50}, {-3, 1, 50}, {12, 7, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE("keepDay " + std::to_string(c.keepDay));
        ScreenFixture f;
        Award* award = openAward(f, c.keepDay);
        ASSERT_NE(award, nullptr);
        EXPECT_EQ(award->getDay(), c.day);
        EXPECT_EQ(award->getReward(), c.reward);
        EXPECT_TRUE(f.host.sawStatus(11));
        // Today counts as ticked, not locked. With a streak of 3, days 1 to 3 show the tick and
        // days 4 to 7 the lock.
        for (int day = 1; day <= 7; ++day) {
            EXPECT_EQ(shown(award->getRoot(), day, "lock"), day > c.day) << "day " << day;
            EXPECT_EQ(shown(award->getRoot(), day, "tick"), day <= c.day) << "day " << day;
        }
        ASSERT_NE(award->getTodayMask(), nullptr);
        EXPECT_EQ(award->getTodayMask()->getName(), "mask" + std::to_string(c.day));
        // Today's mask starts fully transparent; the count test below finds it at 255 once the
        // count is over.
        EXPECT_EQ(award->getTodayMask()->getOpacity(), 0);
        ASSERT_NE(award->getMoneyText(), nullptr);
        EXPECT_EQ(award->getMoneyText()->getName(), "money" + std::to_string(c.day));
    }
}

TEST(AwardCount, CountsUpInSixtyOneStepsBeforeOkCanBePressed) {
    ScreenFixture f;
    Award* award = openAward(f, 5);
    ASSERT_NE(award, nullptr);
    eng::ui::Button* ok = award->getOkButton();
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->isTouchEnabled());

    std::vector<int> printed;
    for (int frame = 0; frame < 240; ++frame) {
        f.stage.frame();
        // Until the first number sound is played the count has not begun, so the text is not read
        // in those frames.
        if (f.stage.audio().countCalls("playEffect", "sound/numSound.mp3") == 0) continue;
        const int value = std::stoi(award->getMoneyText()->getString());
        // Only changes are kept, so the list can be shorter than the 61 sounds; that is why its
        // size is checked only against a loose bound of 30.
        if (printed.empty() || printed.back() != value) printed.push_back(value);
        // A frame in the middle of the count. The result of the tap is not checked, because what
        // matters is that status 1101 is not sent.
        if (frame == 60) {
            EXPECT_FALSE(ok->isTouchEnabled());
            f.stage.tap(ok);
            EXPECT_FALSE(f.host.sawStatus(1101)) << "OK before the full reward";
        }
    }
    EXPECT_EQ(f.stage.audio().countCalls("playEffect", "sound/numSound.mp3"), 61u);
    ASSERT_GT(printed.size(), 30u);
    EXPECT_EQ(printed.back(), 130);
    EXPECT_TRUE(std::is_sorted(printed.begin(), printed.end()));
    EXPECT_EQ(std::count(printed.begin(), printed.end(), 130), 1)
        << "only the last call shows the full reward";
    EXPECT_TRUE(ok->isTouchEnabled());
    EXPECT_EQ(award->getTodayMask()->getOpacity(), 255) << "faded in";
}

TEST(AwardOk, PaysTheRewardOnceAndGoesToTheTitle) {
    ScreenFixture f;
    stored::setProperty(40.f);
    stored::setFirstGame(false);
    Award* award = openAward(f, 7);
    // Three seconds let the count finish, since OK takes no press before that.
    f.stage.step(3.f);
    ASSERT_TRUE(f.stage.tap(award->getOkButton()));
    EXPECT_TRUE(f.host.sawStatus(1101));
    EXPECT_EQ(f.stage.audio().countCalls("playEffect", "sound/clickSound.mp3"), 1u);
    // 40 in the store plus the day 7 reward of 200 gives 240. The second tap below must leave this
    // sum as it is.
    EXPECT_FLOAT_EQ(stored::property(), 240.f);
    f.stage.tap(award->getOkButton());
    EXPECT_FLOAT_EQ(stored::property(), 240.f) << "one reward a day";
    ASSERT_TRUE(f.stepUntilRunning<GameStart>(60));
}

TEST(AwardOk, EffectsOffSilenceTheCountAndTheClick) {
    ScreenFixture f;
    stored::setEffectVol(0.f);
    Award* award = openAward(f, 2);
    f.stage.step(3.f);
    f.stage.tap(award->getOkButton());
    // The status shows that the press got through, so the zero click sounds below come from the
    // effects setting and not from a button that was still locked.
    EXPECT_TRUE(f.host.sawStatus(1101));
    EXPECT_EQ(f.stage.audio().countCalls("playEffect", "sound/numSound.mp3"), 0u);
    EXPECT_EQ(f.stage.audio().countCalls("playEffect", "sound/clickSound.mp3"), 0u);
}

TEST(AwardLanguage, TheChineseNodeOnAChineseDevice) {
    for (bool chinese : {false, true}) {
        ScreenFixture f({2026, 1, 15}, chinese ? eng::LanguageType::CHINESE : eng::LanguageType::ENGLISH);
        Award* award = openAward(f, 1);
        EXPECT_EQ(GameData::IsEnglish, !chinese);
        EXPECT_EQ(award->getRoot()->getChildByName("Node_en")->isVisible(), !chinese);
        EXPECT_EQ(award->getRoot()->getChildByName("Node_cn")->isVisible(), chinese);
        // Each language node has its own OK button, and the screen must hand out the one under the
        // visible node.
        EXPECT_EQ(award->getOkButton()->getParent()->getName(), chinese ? "Node_cn" : "Node_en");
    }
}
