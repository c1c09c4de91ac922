// The level selection: which levels open for a stored "limitLevel" (hand-edited values too),
// what the play button starts, numbers and stars on the buttons, paging at the ends, and the
// gate that rises at once with the level starting a second later.
#include "FrontScreenFixture.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/UIHelper.h"
#include "game/CutScene.h"
#include "game/GameScene.h"
#include "screens/SelectLevel.h"

#include <vector>

using namespace eng;
using front_test::FrontScreenFixture;

namespace {

// Opens the level selection from whatever limit and stars a test has stored, then presses its
// buttons by calling their handlers directly and steps time to see which scene follows. The stored
// values and the language must be set before open(), as the buttons are built from them. A level
// button is judged by its children: star sprites are counted by the frame they show, and a number
// label is present on open levels and absent on locked ones, so a null label is a meaningful
// result and not an error.
struct SelectLevelTest : FrontScreenFixture {
    SelectLevel* open() { return show<SelectLevel>(SceneFactory::sceneSelectLevel()); }
    // Gives null both when no widget has the name and when the widget found is not a button.
    static ui::Button* named(SelectLevel* screen, const char* name) {
        return dynamic_cast<ui::Button*>(ui::Helper::seekWidgetByName(screen, name));
    }
    static int starsOn(Node* button) {
        int stars = 0;
        for (Node* child : button->getChildren())
            if (auto* sprite = dynamic_cast<Sprite*>(child))
                stars += sprite->isFrameDisplayed(frame("star_small.png")) ? 1 : 0;
        return stars;
    }
    static Label* numberOn(Node* button) {
        for (Node* child : button->getChildren())
            if (auto* label = dynamic_cast<Label*>(child)) return label;
        return nullptr;
    }
};

} // namespace

TEST_F(SelectLevelTest, StoredLimitOpensLevelsAndPlayStartsTheHighest) {
    struct Case {
        int stored; // 0: never written
        int open;
    };
    // The limit is held between 1 and 40: 99 opens 40 levels and -3 opens one. The case of 0 has
    // to stay first, because it relies on the key never having been written and later rounds write
    // it.
    for (const Case& c : {Case{0, 1}, Case{7, 7}, Case{40, 40}, Case{99, 40}, Case{-3, 1}}) {
        SCOPED_TRACE(c.stored);
        if (c.stored != 0) stored::setLimitLevel(c.stored);
        SelectLevel* screen = open();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getUnlockedLevel(), c.open);
        ASSERT_EQ(screen->getPageView()->getPages().size(), 4u);
        for (int level = 1; level <= 40; ++level) {
            ui::Button* button = screen->getLevelButton(level);
            ASSERT_NE(button, nullptr) << level;
            // Touch, brightness and number must change together at the limit; with a limit of 7,
            // button 7 has all three and button 8 none.
            const bool open = level <= c.open;
            EXPECT_EQ(button->isTouchEnabled(), open) << level;
            EXPECT_EQ(button->isBright(), open) << level;
            EXPECT_EQ(numberOn(button) != nullptr, open) << level;
        }
        screen->callback(named(screen, "startBtn"));
        // The play button takes the highest open level, so after a stored 99 the game starts at
        // 40.
        EXPECT_EQ(GameData::CurLevel, c.open);
        EXPECT_TRUE(host.sawStatus(202));
        stage.step(1.6f);
        EXPECT_NE(running<GameScene>(), nullptr);
    }
}

TEST_F(SelectLevelTest, ButtonsShowTheirNumberAndStoredStars) {
    stored::setLimitLevel(12);
    stored::setLevelStar(1, 3);
    stored::setLevelStar(2, 1);
    stored::setLevelStar(11, 2);
    // A stored 7 is cut to three stars here, whereas the victory screen shows none for a value
    // above 3.
    stored::setLevelStar(12, 7);
    stored::setLevelStar(20, 3); // locked: no stars drawn
    SelectLevel* screen = open();
    ASSERT_NE(screen, nullptr);
    for (auto [level, stars] :
         std::vector<std::pair<int, int>>{{1, 3}, {2, 1}, {3, 0}, {11, 2}, {12, 3}, {20, 0}})
        EXPECT_EQ(starsOn(screen->getLevelButton(level)), stars) << level;
    ASSERT_NE(numberOn(screen->getLevelButton(11)), nullptr);
    EXPECT_EQ(numberOn(screen->getLevelButton(11))->getString(), "11");

    // Collects the position of every sprite on the button, so the comparison also fixes the order
    // of the stars and fails if another sprite is added to the button.
    std::vector<Vec2> points;
    for (Node* child : screen->getLevelButton(1)->getChildren())
        if (dynamic_cast<Sprite*>(child)) points.push_back(child->getPosition());
    EXPECT_EQ(points, (std::vector<Vec2>{AgentCreater::getPoint("select.star1"),
                                         AgentCreater::getPoint("select.star2"),
                                         AgentCreater::getPoint("select.star3")}));
}

TEST_F(SelectLevelTest, PagesOfTenInTwoRowsOfFive) {
    SelectLevel* screen = open();
    ASSERT_NE(screen, nullptr);
    // Columns are 105 apart, since four steps lead from 56 to 476, and the second row lies 117
    // below the first. Level 6 starts that row.
    EXPECT_EQ(SelectLevel::buttonPosition(1), Vec2(56.f, 174.f));
    EXPECT_EQ(SelectLevel::buttonPosition(5), Vec2(476.f, 174.f));
    EXPECT_EQ(SelectLevel::buttonPosition(6), Vec2(56.f, 57.f));
    EXPECT_EQ(SelectLevel::buttonPosition(10), Vec2(476.f, 57.f));
    // Level 23 is on the third page, index (23 - 1) / 10 = 2, and takes the third place there, so
    // it shares its position with level 3.
    EXPECT_EQ(screen->getLevelButton(23)->getParent(), screen->getPageView()->getPage(2));
    EXPECT_EQ(screen->getLevelButton(23)->getPosition(), SelectLevel::buttonPosition(3));
    // Numbers outside 1 to 40 give null instead of a neighbouring button.
    EXPECT_EQ(screen->getLevelButton(0), nullptr);
    EXPECT_EQ(screen->getLevelButton(41), nullptr);
}

TEST_F(SelectLevelTest, PagingStopsAtBothEndsButStillSoundsAndReports) {
    SelectLevel* screen = open();
    ASSERT_NE(screen, nullptr);
    ui::Button* left = named(screen, "leftBtn");
    ui::Button* right = named(screen, "rightBtn");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->getTag(), SelectLevel::LeftTag);
    EXPECT_EQ(right->getTag(), SelectLevel::RightTag);
    ui::PageView* pages = screen->getPageView();

    host.clear();
    screen->scrollCallback(left);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    // Four turns from page 0 go 1, 2, 3 and again 3. The 0.4 s after each press lets the page
    // arrive before the next one or the check.
    for (int turn = 1; turn <= 4; ++turn) {
        screen->scrollCallback(right);
        stage.step(0.4f);
    }
    EXPECT_EQ(pages->getCurrentPageIndex(), 3) << "no page after the fourth";
    screen->scrollCallback(left);
    stage.step(0.4f);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    // Six presses, six reports and six click sounds, including the two that moved nothing: left on
    // the first page and right on the last.
    EXPECT_EQ(host.statusCodes(), (std::vector<int>{203, 204, 204, 204, 204, 203}));
    EXPECT_EQ(sounds("sound/clickSound.mp3"), 6u);
}

TEST_F(SelectLevelTest, ALevelButtonRaisesTheGateAtOnceAndStartsTheLevelASecondLater) {
    stored::setLimitLevel(5);
    SelectLevel* screen = open();
    ASSERT_NE(screen, nullptr);
    // Drops the reports made on entering, so the list below starts with the press itself.
    host.clear();
    screen->clickFunc(screen->getLevelButton(4));
    EXPECT_EQ(GameData::CurLevel, 4);
    EXPECT_EQ(host.statusCodes(), (std::vector<int>{3, 10003, 234}))
        << "the gate's reports, then the level's, at once";
    bool gate = false;
    for (Node* child : screen->getChildren())
        gate = gate || dynamic_cast<CutScene*>(child) != nullptr;
    EXPECT_TRUE(gate);
    // A second press in the same moment starts nothing more.
    screen->callback(named(screen, "startBtn"));
    // Either press would change the level if it were accepted, play to 5 and this button to 2, so
    // a level still at 4 shows that both were ignored.
    screen->clickFunc(screen->getLevelButton(2));
    EXPECT_EQ(GameData::CurLevel, 4);
    EXPECT_EQ(statusCount(3), 1) << "one gate";
    // The two steps straddle the start: at 0.9 s the selection must still be running, and by 1.6 s
    // the game must have replaced it.
    stage.step(0.9f);
    EXPECT_EQ(running<SelectLevel>(), screen) << "still here while the gate rises";
    stage.step(0.7f);
    EXPECT_NE(running<GameScene>(), nullptr);
}

TEST_F(SelectLevelTest, ReturnGoesToTheTitleAndChineseGetsItsOwnButtons) {
    // Set before the screen is opened, because the button images are chosen while it is built.
    GameData::IsEnglish = false;
    SelectLevel* screen = open();
    ASSERT_NE(screen, nullptr);
    ui::Button* back = named(screen, "returnBtn");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getTag(), SelectLevel::ReturnTag);
    EXPECT_EQ(back->getNormalTextureName(), "select_back_cn.png");
    EXPECT_EQ(named(screen, "startBtn")->getNormalTextureName(), "select_play_cn.png");
    EXPECT_EQ(host.statusCodes(), (std::vector<int>{2, 10002}));
    // Return reports 201 and leaves without waiting for an answer from the host.
    screen->callback(back);
    EXPECT_TRUE(host.sawStatus(201));
    stage.step(0.6f);
    EXPECT_EQ(running<SelectLevel>(), nullptr);
}
