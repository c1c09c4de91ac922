// The victory and fail screens: the count-ups and their timing, the streak keys, the message
// rules (by streak, by level and by the share of guests lost), the stars and the board's delay,
// the money as each screen rounds it, and leaving through the host's answer, the shop included.
#include "FrontScreenFixture.h"

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIHelper.h"
#include "game/GameScene.h"
#include "screens/CountUp.h"
#include "screens/Fail.h"
#include "screens/ResultScreen.h"
#include "screens/SelectLevel.h"
#include "screens/Shop.h"
#include "screens/Victory.h"

#include <cstdlib>
#include <vector>

using namespace eng;
using front_test::FrontScreenFixture;

namespace {

// Puts a victory or fail screen on the stage from one shared level result and lets the tests drive
// it by stepped time, direct button calls and codes sent as the host's answer. A test changes the
// result first, then calls win or lose, then steps past the count-ups, because the title, the
// message and the moving board appear after the numbers have finished. What comes out is read back
// from named text nodes, from the sounds played and from the status codes the host recorded.
struct ResultScreensTest : FrontScreenFixture {
    // In order: turnover, tips, cost, guests lost, guests in all, shortfall. The tests derive the
    // rest from these: profit is 120 + 15 - 40 = 95 and guests served are 14 - 2 = 12. The
    // shortfall is negative for a won level and positive for a lost one.
    LevelResult result{120, 15, 40, 2, 14, -35};

    // The level is written to the game-wide state before the scene is made, and the scene gets the
    // address of the fixture's own result, so a test that needs other figures must assign them
    // before calling this.
    Victory* win(int level) {
        GameData::CurLevel = level;
        return show<Victory>(SceneFactory::sceneVictory(&result));
    }
    Fail* lose(int level) {
        GameData::CurLevel = level;
        return show<Fail>(SceneFactory::sceneFail(&result));
    }
    static std::string textOf(Node* root, const char* name) {
        auto* text = ui::seekByName<ui::Text>(root, name);
        return text ? text->getString() : "<none>";
    }
    // Seconds until the turnover count-up has made its 61 calls, with a frame to spare.
    static constexpr float CountTime = CountUp::Interval * CountUp::Calls + 0.05f;
};

} // namespace

TEST(CountUpTest, EveryValueCountsInSixtiethsAndEndsExactly) {
    // The targets sit around the 60 steps: below it the value must stand still on some calls,
    // above it a call adds more than one, and the negative ones repeat this downwards.
    for (int target : {0, 1, 7, 59, 60, 61, 123, 99999, -1, -7, -250}) {
        SCOPED_TRACE(target);
        CountUp count;
        count.start(target, nullptr);
        int previous = 0;
        for (int call = 1; call <= CountUp::Calls; ++call) {
            const bool last = count.step();
            // step() reports the end exactly once, on call 61; an earlier or later true would
            // shift whatever waits for the count to finish.
            EXPECT_EQ(last, call == CountUp::Calls);
            const int printed = std::stoi(count.getPrinted());
            if (target == 0) {
                EXPECT_EQ(printed, 0);
            }
            // Never past the target and never back: a loss counts down the same way.
            if (target >= 0)
                EXPECT_TRUE(printed >= previous && printed <= target) << call;
            else
                EXPECT_TRUE(printed <= previous && printed >= target) << call;
            // Half the target is due at call 30, within one for rounding. For 99999 that means
            // 49999 give or take 1, while 29 or 31 sixtieths would be more than 1,600 off, so the
            // large target pins the step size. For -7 the division truncates to -3, and -4 to -2
            // pass.
            if (call == 30) {
                EXPECT_LE(std::abs(printed - target / 2), 1) << "a sixtieth a call";
            }
            previous = printed;
        }
        EXPECT_EQ(count.getPrinted(), std::to_string(target));
    }
}

TEST_F(ResultScreensTest, FourCountUpsRunSideBySideSixtyOneCallsEach) {
    Victory* screen = win(3);
    ASSERT_NE(screen, nullptr);
    Node* root = screen->getRoot();
    // The guest figures and the level stand at their final values before any time is stepped here;
    // they take no part in the count-up. The title stays hidden until the counting is over.
    EXPECT_EQ(textOf(root, "customer_lost"), "2");
    EXPECT_EQ(textOf(root, "customer_serve"), "12");
    EXPECT_EQ(textOf(root, "level"), "3");
    EXPECT_FALSE(screen->getTitle()->isVisible());

    // Stops in the middle of the count, where the counters must have moved but not finished, so
    // equal ticks show that they run together and not one after another.
    stage.step(0.75f);
    EXPECT_GT(screen->getTurnover().getTicks(), 20);
    EXPECT_LT(screen->getTurnover().getTicks(), CountUp::Calls);
    EXPECT_EQ(screen->getTurnover().getTicks(), screen->getProfit().getTicks()) << "the four run together";
    EXPECT_NE(textOf(root, "turnover"), "120");

    stage.step(2.f);
    for (const CountUp* count :
         {&screen->getTurnover(), &screen->getTips(), &screen->getCost(), &screen->getProfit()})
        EXPECT_EQ(count->getTicks(), CountUp::Calls);
    EXPECT_EQ(textOf(root, "turnover"), "120");
    EXPECT_EQ(textOf(root, "tip"), "15");
    EXPECT_EQ(textOf(root, "cost"), "40");
    EXPECT_EQ(textOf(root, "profit"), "95") << "turnover + tips - cost";
    // Four counters make 61 calls, yet 61 ticks are expected and not 244: the sound belongs to the
    // shared call, not to the single counter.
    EXPECT_EQ(sounds("sound/numSound.mp3"), static_cast<size_t>(CountUp::Calls))
        << "a tick sound on every call";
    EXPECT_EQ(sounds("sound/victorySound.mp3"), 1u);
    EXPECT_TRUE(screen->getTitle()->isVisible());
    EXPECT_TRUE(screen->getStarBoard()->isFrameDisplayed(frame("victory_starBoard.png")));
    EXPECT_TRUE(screen->getNumBoard()->isFrameDisplayed(frame("victory_numBoard.png")));
}

TEST_F(ResultScreensTest, ANegativeProfitCountsDownToItsValue) {
    // 10 + 0 - 70 gives -60, so the profit has to run below zero while turnover and cost count up
    // as usual.
    result = {10, 0, 70, 0, 12, 70};
    Fail* screen = lose(4);
    ASSERT_NE(screen, nullptr);
    stage.step(CountTime);
    EXPECT_EQ(screen->getProfit().getPrinted(), "-60");
    EXPECT_EQ(sounds("sound/failSound.mp3"), 1u);
    EXPECT_EQ(sounds("sound/victorySound.mp3"), 0u);
}

TEST_F(ResultScreensTest, StreakKeysFollowEveryResult) {
    struct Step {
        bool won;
        int victories, failures;
    };
    // A win adds one to the victories and clears the failures, and a loss does the reverse. Three
    // wins give 3/0, the loss after them 0/1, the next loss 0/2, and the win that follows starts
    // again at 1/0.
    const Step steps[] = {{true, 1, 0},  {true, 2, 0}, {true, 3, 0}, {false, 0, 1},
                          {false, 0, 2}, {true, 1, 0}, {false, 0, 1}};
    for (const Step& s : steps) {
        if (s.won)
            win(6);
        else
            lose(6);
        EXPECT_EQ(stored::victoryTime(), s.victories);
        EXPECT_EQ(stored::failTime(), s.failures);
    }
}

TEST(VictoryMessage, ByLevelThenByStreak) {
    struct Case {
        int level, victories, coin;
        const char* key;
    };
    // Levels 5 to 35 in steps of five have their own message, which beats any streak: level 35
    // after nine wins still gives message35. Level 40 is not among them and falls back to the
    // streak. There three wins or more give message3, two give message2, and fewer leave the
    // choice to the coin, 0 for message1.1 and 1 for message1.2.
    const Case cases[] = {
        {5, 1, 0, "victory.message5"},    {35, 9, 1, "victory.message35"},  {10, 2, 0, "victory.message10"},
        {40, 1, 0, "victory.message1.1"}, {40, 1, 1, "victory.message1.2"}, {40, 3, 0, "victory.message3"},
        {7, 2, 1, "victory.message2"},    {7, 3, 0, "victory.message3"},    {7, 12, 1, "victory.message3"},
        {1, 1, 1, "victory.message1.2"},  {39, 0, 0, "victory.message1.1"},
    };
    for (const Case& c : cases) {
        int tosses = 0;
        // The comma expression counts the toss and then hands back the planned coin, so the test
        // sees both the outcome and whether chance was asked at all.
        const auto coin = [&] { return ++tosses, c.coin; };
        const std::string key = Victory::messageKey(c.level, c.victories, coin);
        EXPECT_EQ(key, c.key) << c.level << " " << c.victories;
        // The dot at the end of the prefix matters: without it "victory.message10" would match too
        // and wrongly be expected to toss.
        EXPECT_EQ(tosses, key.starts_with("victory.message1.") ? 1 : 0)
            << "chance only where the rules leave it";
    }
}

TEST_F(ResultScreensTest, FailMessageByStreakAndShareOfGuestsLost) {
    struct Case {
        int failures, lost, served, shortfall, coin;
        const char* key;
        bool withShortfall;
    };
    // After a first loss the share of guests lost decides, as lost / (lost + served) against one
    // fifth: 3 of 15 is exactly 0.2 and gives message1.2, 2 of 12 is below it and gives message1.1
    // with the shortfall. No guests at all counts as no share lost. A streak of 0 is treated like
    // 1. From the second loss on the guests no longer matter: 2 tosses the coin, 3 has its own
    // message, and 4 or more share message4.
    const Case cases[] = {
        {1, 3, 12, 9, 0, "fail.message1.2", false}, // exactly a fifth already counts as too many
        {1, 2, 10, 7, 0, "fail.message1.1", true},  // a sixth
        {1, 1, 4, 5, 1, "fail.message1.2", false},  {1, 1, 5, 3, 0, "fail.message1.1", true},
        {1, 0, 0, 80, 0, "fail.message1.1", true}, // no guest at all
        {0, 9, 1, 2, 0, "fail.message1.2", false},  {2, 9, 1, 2, 0, "fail.message2.1", false},
        {2, 0, 9, 2, 1, "fail.message2.2", false},  {3, 0, 9, 2, 1, "fail.message3", false},
        {4, 0, 9, 2, 0, "fail.message4", false},    {11, 5, 5, 2, 1, "fail.message4", false},
    };
    for (bool english : {true, false}) {
        GameData::IsEnglish = english;
        const std::string suffix = english ? ".en" : ".cn";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.failures) + " " + std::to_string(c.lost) + "/" +
                         std::to_string(c.served));
            std::string expected = AgentCreater::getString(c.key + suffix);
            // An absent key reads as an empty string, so without this check a missing text could
            // compare equal on both sides and pass unnoticed.
            ASSERT_FALSE(expected.empty()) << "the layout has " << c.key << suffix;
            // The near-miss text is put together from three parts: the message, the shortfall with
            // a space, and the ".ex" ending in the same language.
            if (c.withShortfall)
                expected += std::to_string(c.shortfall) + " " +
                            AgentCreater::getString("fail.message1.1.ex" + suffix);
            int tosses = 0;
            const auto coin = [&] { return ++tosses, c.coin; };
            EXPECT_EQ(Fail::messageText(c.failures, c.lost, c.served, c.shortfall, coin), expected);
            EXPECT_EQ(tosses, c.failures == 2 ? 1 : 0) << "chance only for the second loss in a row";
        }
    }
    // The loop above ends in Chinese, so the language is set back before the full English sentence
    // is compared. 2 lost of 12 stays under a fifth, which selects the text with the number 7 in
    // it.
    GameData::IsEnglish = true;
    EXPECT_EQ(Fail::messageText(1, 2, 10, 7, [] { return 0; }),
              "So close! Only 7 more and the store would have made it.");
}

TEST_F(ResultScreensTest, EveryMessageKeyExistsInBothLanguages) {
    std::vector<std::string> keys = {"victory.message1.1", "victory.message1.2", "victory.message2",
                                     "victory.message3",   "fail.message1.1",    "fail.message1.1.ex",
                                     "fail.message1.2",    "fail.message2.1",    "fail.message2.2",
                                     "fail.message3",      "fail.message4"};
    // Adds seven keys, 5 to 35, the same levels that get their own message in the key rules. A
    // level added there needs its text here in both languages.
    for (int level = 5; level <= 35; level += 5)
        keys.push_back("victory.message" + std::to_string(level));
    for (const std::string& key : keys)
        for (const char* suffix : {".en", ".cn"})
            EXPECT_FALSE(AgentCreater::getString(key + suffix).empty()) << key << suffix;
    EXPECT_TRUE(AgentCreater::getString("victory.message40.en").empty())
        << "the last level has no word of its own";
}

TEST_F(ResultScreensTest, StoredStarsAndTheMessageDelay) {
    struct Case {
        int stored, shown;
        float delay;
    };
    // Stored values from 0 to 3 are shown as they are, while anything outside, such as 4 or -2,
    // shows no star. With stars the message waits 2 seconds plus one per star, so 3 stars give 5
    // seconds; without any it waits half a second.
    for (const Case& c : {Case{0, 0, 0.5f}, Case{1, 1, 3.f}, Case{2, 2, 4.f}, Case{3, 3, 5.f},
                          Case{4, 0, 0.5f}, Case{-2, 0, 0.5f}}) {
        SCOPED_TRACE(c.stored);
        stored::setLevelStar(8, c.stored);
        Victory* screen = win(8);
        ASSERT_NE(screen, nullptr);
        stage.step(CountTime);
        EXPECT_EQ(screen->getStarCount(), c.shown);
        EXPECT_FLOAT_EQ(Victory::messageDelay(c.shown), c.delay);
        // CountTime already runs 0.05 s past the count, so this stops about 0.05 s before the
        // message is due, and the 0.2 s below carries it past. Changing the spare time in
        // CountTime narrows or widens this window.
        stage.step(c.delay - 0.1f);
        EXPECT_EQ(screen->getMessage(), nullptr) << "not yet";
        stage.step(0.2f);
        ASSERT_NE(screen->getMessage(), nullptr);
        // The rounds share one streak, which grows with each win. In the first round it is 1 and
        // the message is left to chance, so the text is not compared; the second expects message2
        // and the later ones message3. Level 8 has no message of its own to get in the way.
        const std::string streak = stored::victoryTime() >= 3   ? "victory.message3"
                                   : stored::victoryTime() == 2 ? "victory.message2"
                                                                : "";
        if (!streak.empty()) {
            EXPECT_EQ(screen->getMessage()->getString(), AgentCreater::getString(streak + ".en"));
        }
    }
}

TEST_F(ResultScreensTest, TheBoardSlidesInRestsAndLeavesEveryEightAndAHalfSeconds) {
    Fail* screen = lose(2);
    ASSERT_NE(screen, nullptr);
    stage.step(CountTime + Fail::MessageDelay + 0.05f);
    ASSERT_NE(screen->getMessage(), nullptr);
    Node* board = screen->getChildByName(ResultScreen::BoardName);
    ASSERT_NE(board, nullptr);
    // The third argument is the guests served, not the total, hence 14 - 2 = 12. Two lost of 14 is
    // under a fifth, so this is the text with the shortfall. The coin is a dummy, as a first loss
    // never tosses.
    EXPECT_EQ(screen->getMessage()->getString(),
              Fail::messageText(1, result.lostGuests, result.guestCount - result.lostGuests, result.shortfall,
                                [] { return 0; }));
    // The three steps add up to 8.5 s, one whole cycle: at 2.5 s the board rests near 400, at 5.5
    // s it is off to the left, and at 8.5 s it waits on the right again. The tolerance of 12
    // leaves room for a board that is not perfectly still.
    stage.step(2.5f);
    EXPECT_NEAR(board->getPositionX(), 400.f, 12.f) << "resting in the middle";
    stage.step(3.f);
    EXPECT_LT(board->getPositionX(), -100.f) << "pulled out to the left";
    stage.step(3.f);
    EXPECT_GT(board->getPositionX(), 700.f) << "back on the right for the next cycle";
}

TEST_F(ResultScreensTest, MoneyIsRoundedOnTheVictoryScreenAndTruncatedOnTheFailScreen) {
    // The fraction is chosen so that the two ways of rounding differ: 99.7 becomes 100 on one
    // screen and 99 on the other.
    stored::setProperty(99.7f);
    EXPECT_EQ(textOf(win(3)->getRoot(), "property"), "100");
    Fail* screen = lose(3);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(textOf(screen, "property"), "99");
}

TEST_F(ResultScreensTest, SelectAndShopWaitForTheHostsAnswerAndIgnoreOtherCodes) {
    Victory* screen = win(6);
    ASSERT_NE(screen, nullptr);
    // Entering reports 8 and then 10008. The comparison covers the whole list, so any further
    // report on entry would fail here.
    EXPECT_EQ(host.statusCodes(), (std::vector<int>{8, 10008}));
    auto* select = ui::seekByName<ui::Button>(screen->getRoot(), "Button_select");
    ASSERT_NE(select, nullptr);
    screen->clickSelect(select);
    stage.step(1.f);
    EXPECT_EQ(running<Victory>(), screen) << "nothing happens before the host answers";
    EXPECT_TRUE(host.sawStatus(801));
    // None of these may act on the victory screen, not even 803, the status it sends itself for a
    // replay. The stack size of 1 below also rules out a shop having been pushed.
    for (int code : {901, 902, 803, 0})
        delayMessage(code);
    stage.step(1.f);
    EXPECT_EQ(running<Victory>(), screen);
    EXPECT_EQ(stage.director()->getSceneStackSize(), 1u);

    delayMessage(801);
    stage.step(1.f);
    EXPECT_NE(running<SelectLevel>(), nullptr);
}

TEST_F(ResultScreensTest, TheShopPushedFromAResultReturnsToItWithTheResultIntact) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won);
        host.clear();
        // Profit is 101 + 7 - 33 = 75 in both rounds; the sign of the shortfall follows the
        // outcome, so a kept value can be told apart from the fixture's default of -35.
        result = {101, 7, 33, 1, 13, won ? -5 : 5};
        Layer* screen = won ? static_cast<Layer*>(win(9)) : static_cast<Layer*>(lose(9));
        ASSERT_NE(screen, nullptr);
        const int shopCode = won ? Victory::ShopCode : Fail::ShopCode;
        const int selectCode = won ? Victory::SelectCode : Fail::SelectCode;
        const int onStage = won ? 10008 : 10009;
        // The counting ends before the shop opens, so the profit label can be held against its
        // final 75 after the return.
        stage.step(CountTime);

        delayMessage(shopCode);
        stage.step(1.f);
        ASSERT_EQ(stage.director()->getSceneStackSize(), 2u);
        Shop* shop = running<Shop>();
        ASSERT_NE(shop, nullptr);
        // The same code that leads to the level selection further down must do nothing here; if
        // the covered screen still listened, it would replace the shop.
        delayMessage(selectCode);
        stage.step(1.f);
        EXPECT_EQ(running<Shop>(), shop) << "the screen below does not listen while the shop covers it";

        shop->backClick(nullptr);
        stage.step(0.2f);
        ASSERT_EQ(stage.director()->getSceneStackSize(), 1u);
        // The host's record was cleared at the start of the round, so the two reports are the
        // first entry and the return from the shop.
        EXPECT_EQ(statusCount(onStage), 2) << "entered again on the way back";
        const LevelResult& kept = won ? running<Victory>()->getResult() : running<Fail>()->getResult();
        EXPECT_EQ(kept.turnover, 101);
        EXPECT_EQ(kept.cost, 33);
        EXPECT_EQ(kept.shortfall, result.shortfall);
        if (won) {
            EXPECT_EQ(textOf(running<Victory>()->getRoot(), "profit"), "75");
        }

        // Sending the code again, now with the shop gone, proves that returning restored the
        // listener and did not merely show the old picture.
        delayMessage(selectCode);
        stage.step(1.f);
        EXPECT_NE(running<SelectLevel>(), nullptr) << "listening again after the shop";
    }
}

TEST_F(ResultScreensTest, ReplayAndNextStartALevelAndTheLastLevelLeadsToTheSelection) {
    struct Case {
        bool next;
        int level, playedAfter;
        bool selection;
        int code;
    };
    // Next moves from 12 to 13 and from 39 to 40, but at 40 the level stays 40 and the selection
    // opens, still reported as 804. No answer from the host is sent here: unlike select and shop,
    // replay and next go ahead on their own.
    for (const Case& c : {Case{false, 12, 12, false, 803}, Case{true, 12, 13, false, 804},
                          Case{true, 39, 40, false, 804}, Case{true, 40, 40, true, 804}}) {
        SCOPED_TRACE(c.level);
        host.clear();
        Victory* screen = win(c.level);
        ASSERT_NE(screen, nullptr);
        if (c.next)
            screen->clickNext(nullptr);
        else
            screen->clickReplay(nullptr);
        // Both at once: only the first counts, so no second level is built over the first.
        screen->clickNext(nullptr);
        screen->clickReplay(nullptr);
        EXPECT_TRUE(host.sawStatus(c.code));
        // Three clicks were made, yet the two codes together may appear once. The level check
        // below catches the same fault: next on 12 must end at 13, not 14.
        EXPECT_EQ(statusCount(803) + statusCount(804), 1);
        stage.step(1.f);
        EXPECT_EQ(GameData::CurLevel, c.playedAfter);
        if (c.selection)
            EXPECT_NE(running<SelectLevel>(), nullptr) << "no level after the last";
        else
            EXPECT_NE(running<GameScene>(), nullptr);
    }
}

TEST_F(ResultScreensTest, FailHasNoNextButtonAndReplaysTheSameLevel) {
    Fail* screen = lose(17);
    ASSERT_NE(screen, nullptr);
    Node* root = screen->getChildren().front();
    EXPECT_EQ(ui::seekByName(root, "Button_next"), nullptr);
    for (const char* name : {"Button_select", "Button_shop", "Button_replay"})
        EXPECT_NE(ui::seekByName<ui::Button>(root, name), nullptr) << name;
    screen->clickReplay(nullptr);
    const std::vector<int>& codes = host.statusCodes();
    // The prefix compared next reaches three elements in, which would run past the end of a
    // shorter list, so the test has to stop here if codes are missing.
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(std::vector<int>(codes.begin(), codes.begin() + 3), (std::vector<int>{9, 10009, 903}))
        << "the new game reports after these";
    stage.step(1.f);
    EXPECT_EQ(GameData::CurLevel, 17);
    EXPECT_NE(running<GameScene>(), nullptr);
}

TEST_F(ResultScreensTest, TheChineseScreenShowsItsOwnNodes) {
    GameData::IsEnglish = false;
    // Level 5 has a fixed message, so the text compared at the end depends on neither the coin nor
    // the streak.
    Victory* screen = win(5);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->getRoot()->getChildByName("Node_en")->isVisible());
    EXPECT_TRUE(screen->getRoot()->getChildByName("Node_cn")->isVisible());
    EXPECT_EQ(screen->getTitle()->getParent(), screen->getRoot()->getChildByName("Node_cn"));
    // No stars are stored for this level, so the message is due half a second after the count, and
    // 0.6 s is enough.
    stage.step(CountTime + 0.6f);
    ASSERT_NE(screen->getMessage(), nullptr);
    EXPECT_EQ(screen->getMessage()->getString(), AgentCreater::getString("victory.message5.cn"));
}

TEST_F(ResultScreensTest, TheBackKeyPressesTheLevelSelectButtonAndTheShopsLeaveButton) {
    auto backKey = [] { Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kBackKeyEvent); };
    Victory* screen = win(6);
    ASSERT_NE(screen, nullptr);
    delayMessage(Victory::ShopCode);
    stage.step(1.f);
    ASSERT_NE(running<Shop>(), nullptr);
    backKey();
    stage.step(0.2f);
    // The shop leaves at once on the key, without an answer from the host. One press must reach
    // the top screen alone: if the victory screen underneath also heard it, its select code would
    // be in the record.
    EXPECT_TRUE(host.sawStatus(Shop::BackCode));
    ASSERT_EQ(running<Victory>(), screen) << "the key left the shop";
    EXPECT_FALSE(host.sawStatus(Victory::SelectCode));

    backKey();
    stage.frame();
    EXPECT_TRUE(host.sawStatus(Victory::SelectCode)) << "bound again on the way back";
    EXPECT_EQ(running<Victory>(), screen) << "and waiting for the host";

    lose(6);
    // Clearing after the fail screen has entered leaves just the key's report. The list must then
    // hold exactly one code, so the victory screen that was replaced no longer reacts to the key.
    host.clear();
    backKey();
    stage.frame();
    EXPECT_EQ(host.statusCodes(), std::vector<int>{Fail::SelectCode});

    SelectLevel* select = show<SelectLevel>(SceneFactory::sceneSelectLevel());
    ASSERT_NE(select, nullptr);
    host.clear();
    backKey();
    stage.step(0.7f);
    // Only the first code is checked, since the screen that follows may add reports of its own
    // during the 0.7 s.
    EXPECT_EQ(host.statusCodes().front(), SelectLevel::ReturnCode);
    EXPECT_EQ(running<SelectLevel>(), nullptr) << "back to the title";
}
