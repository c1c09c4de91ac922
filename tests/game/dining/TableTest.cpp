// The dining table: its parts, menus per seat, the meal's place settings, and the payment: coins
// by amount, the table free at once, "getPayFor" half a second later with the table cleared.
#include "dining/Table.h"
#include "dining/PayRecord.h"

#include "engine/event/Event.h"
#include "state/StoredKeys.h"

#include "game/kitchen/KitchenFixture.h"

#include <optional>

using namespace eng;
using kitchen_test::KitchenFixture;

namespace {

// One listener, registered on construction, serves the whole test: it copies the payment into
// paid, counts it in payments and notes whether the coins were still on the table. Tests step the
// stage and then read these fields, so a test that handles several tables has to reset them
// itself.
struct TableTest : KitchenFixture {
    TableTest() {
        frames({"table_01.png", "table_02.png", "tablecloth_01.png", "tablecloth_03.png", "chair_01.png",
                "chair_02.png", "cutlery.png", "plate.png", "menu.png", "gold_few.png", "gold_more.png",
                "tip_few.png", "tip_more.png", "food_1.png", "food_2.png"});
        // Two food frames of half a second each, so the second one, food_2.png, is up once 0.5 s
        // have passed.
        layout({"foodAnim = food", "foodAnim.plist = kitchen-test.plist", "foodAnim.num = 2",
                "foodAnim.delay = 0.5"});
        events()->addCustomEventListener("getPayFor", [this](EventCustom* event) {
            // The record is copied because the event hands over just a pointer to it, and the
            // tests read the values after the dispatch is over.
            paid = *static_cast<PayRecord*>(event->getUserData());
            ++payments;
            // Looked up inside the dispatch, since a check after the step could not tell whether
            // the coins went before or after the report. It reads table, so a paying table has to
            // come from placeTable.
            coinsAtDispatch = table->getChildByTag(Table::CoinsTag) != nullptr;
        });
    }
    // The listener captures this, so it must not stay registered once the fixture is gone.
    ~TableTest() override { events()->removeCustomEventListeners("getPayFor"); }

    // Each call overwrites table with the new one, which the listener then inspects. Remove the
    // previous table from the scene before placing another in the same test.
    Table* placeTable(int style = 1) {
        Scene* running = scene();
        table = Table::create(style);
        table->setPosition(120.f, 200.f);
        running->addChild(table);
        return table;
    }
    // Gives null both for a missing child and for a child that is not a Sprite, so one null check
    // covers the two. The node itself must not be null.
    static Sprite* shown(Node* node, int tag) { return dynamic_cast<Sprite*>(node->getChildByTag(tag)); }

    Table* table = nullptr;
    std::optional<PayRecord> paid;
    int payments = 0;
    bool coinsAtDispatch = false;
};

} // namespace

TEST_F(TableTest, BuildsItsPartsInDrawOrder) {
    // Stored before create, which picks the cloth while building. Cloth style 3 differs from table
    // style 2, so the checks below can tell which part follows which number: the chairs take the
    // table's 2, the cloth the stored 3.
    stored::setUpgrade(keys::TableclothStyle, 3);
    Table* made = Table::create(2);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getTextureName(), "table_02.png");
    EXPECT_TRUE(made->isTouchEnabled());
    EXPECT_EQ(made->getTableState(), Table::Free);

    const std::vector<Node*>& parts = made->getChildren();
    // Fatal on a wrong count, because parts[0] to parts[6] are indexed without further checks.
    ASSERT_EQ(parts.size(), 7u);
    auto* cloth = dynamic_cast<Sprite*>(parts[0]);
    auto* leftChair = dynamic_cast<Sprite*>(parts[1]);
    auto* rightChair = dynamic_cast<Sprite*>(parts[2]);
    EXPECT_TRUE(shows(cloth, "tablecloth_03.png")) << "the stored cloth style";
    EXPECT_EQ(cloth->getPosition(), Vec2(71.f, 70.f));
    EXPECT_TRUE(shows(leftChair, "chair_02.png"));
    EXPECT_TRUE(leftChair->isFlippedX());
    EXPECT_EQ(leftChair->getPosition(), Vec2(-35.f, 74.f));
    EXPECT_TRUE(shows(rightChair, "chair_02.png"));
    EXPECT_FALSE(rightChair->isFlippedX());
    EXPECT_EQ(rightChair->getPosition(), Vec2(175.f, 74.f));
    EXPECT_EQ(parts[3], made->getLeftSetting());
    EXPECT_EQ(parts[4], made->getRightSetting());
    EXPECT_EQ(parts[5], made->getLeftMenu());
    EXPECT_EQ(parts[6], made->getRightMenu());
    EXPECT_EQ(made->getLeftSetting()->getPosition(), Vec2(33.f, 96.f));
    EXPECT_EQ(made->getRightSetting()->getPosition(), Vec2(105.f, 96.f));
    // The right setting is the left one mirrored by a negative x scale. The places mirror too: 33
    // and 105 lie 36 either side of x = 69, and the menus at 31 and 107 lie 38 either side of the
    // same line.
    EXPECT_FLOAT_EQ(made->getRightSetting()->getScaleX(), -1.f);
    EXPECT_EQ(made->getLeftSetting()->getChildrenCount(), 3u);
    EXPECT_NE(made->getLeftSetting()->getChildByTag(1), nullptr);
    EXPECT_TRUE(made->getLeftMenu()->isFlippedX());
    EXPECT_EQ(made->getLeftMenu()->getPosition(), Vec2(31.f, 96.f));
    EXPECT_EQ(made->getRightMenu()->getPosition(), Vec2(107.f, 96.f));
    // The casts give the list a single element type, Node*, which a braced list in a range-for
    // needs.
    for (Node* hidden : {static_cast<Node*>(made->getLeftMenu()), static_cast<Node*>(made->getRightMenu()),
                         made->getLeftSetting(), made->getRightSetting()})
        EXPECT_FALSE(hidden->isVisible());

    EXPECT_EQ(Table::create(7), nullptr) << "no table_07.png";
}

TEST_F(TableTest, MenusAndPlaceSettingsFollowTheSeats) {
    struct Case {
        int sitType;
        bool left, right;
    };
    // The last row passes a plain 0 and expects the same result as LeftSeat.
    const Case cases[] = {{Table::LeftSeat, true, false},
                          {Table::RightSeat, false, true},
                          {Table::BothSeats, true, true},
                          {0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sitType);
        Table* t = placeTable();
        t->setGuestSitType(c.sitType);
        t->showMenu();
        EXPECT_EQ(t->getLeftMenu()->isVisible(), c.left);
        EXPECT_EQ(t->getRightMenu()->isVisible(), c.right);

        t->showCutlery();
        // Both menus go, whichever seats are taken; the settings then appear for the taken seats
        // alone.
        EXPECT_FALSE(t->getLeftMenu()->isVisible());
        EXPECT_FALSE(t->getRightMenu()->isVisible());
        EXPECT_EQ(t->getLeftSetting()->isVisible(), c.left);
        EXPECT_EQ(t->getRightSetting()->isVisible(), c.right);
        // 0.6 s is just past the 0.5 s frame delay, so a taken seat has moved on to the second
        // food frame, while the empty seat must not show it.
        stage.step(0.6f);
        EXPECT_EQ(shows(shown(t->getLeftSetting(), 1), "food_2.png"), c.left);
        EXPECT_EQ(shows(shown(t->getRightSetting(), 1), "food_2.png"), c.right);
        // 2.6 s in all, far beyond the two half-second frames, so a setting that vanished with the
        // end of its animation would be noticed.
        stage.step(2.f);
        EXPECT_EQ(t->getLeftSetting()->isVisible(), c.left) << "the settings stay until the table is cleaned";
        t->removeFromParent();
    }
}

TEST_F(TableTest, PaymentShowsCoinsAndReportsHalfASecondLater) {
    struct Case {
        float pay, tip;
        const char* coins;
        const char* tips; // null: no tip sprite
    };
    // The rows sit around both limits: a pay of 10 still shows few coins and 10.5 shows more, a
    // tip of 1 is few and 1.5 is more, and 0 gives no tip sprite. The last row pairs a large pay
    // with a small tip, showing that the two pictures are chosen separately.
    const Case cases[] = {{10.f, 1.f, "gold_few.png", "tip_few.png"},
                          {10.5f, 1.5f, "gold_more.png", "tip_more.png"},
                          {3.f, 0.f, "gold_few.png", nullptr},
                          {25.f, 0.5f, "gold_more.png", "tip_few.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pay);
        // The fixture lives through all rows, so the previous row's payment has to be wiped before
        // counting from 0 again.
        paid.reset();
        payments = 0;
        Table* t = placeTable();
        t->setGuestSitType(Table::BothSeats);
        t->setTableState(Table::WaitingForFood);
        t->showCutlery();
        t->setPayAndTips(c.pay, c.tip);
        EXPECT_EQ(t->getTableState(), Table::Free) << "free at once";
        Sprite* coins = shown(t, Table::CoinsTag);
        ASSERT_NE(coins, nullptr);
        EXPECT_TRUE(shows(coins, c.coins));
        EXPECT_FLOAT_EQ(coins->getScale(), 0.6f);
        EXPECT_EQ(coins->getPosition(), Vec2(58.f, 96.f));
        Sprite* tips = shown(t, Table::TipTag);
        if (c.tips) {
            ASSERT_NE(tips, nullptr);
            EXPECT_TRUE(shows(tips, c.tips));
            EXPECT_EQ(tips->getPosition(), Vec2(78.f, 96.f));
        } else {
            EXPECT_EQ(tips, nullptr);
        }

        // This step and the 0.1 s one below bracket the half second: nothing at 0.45 s, one report
        // by 0.55 s.
        stage.step(0.45f);
        EXPECT_EQ(payments, 0);
        t->setPosition(130.f, 210.f); // where it stands when it reports
        stage.step(0.1f);
        // Fatal, because paid is empty without a payment and is dereferenced below.
        ASSERT_EQ(payments, 1);
        EXPECT_FLOAT_EQ(paid->pay, c.pay);
        EXPECT_FLOAT_EQ(paid->tip, c.tip);
        EXPECT_FLOAT_EQ(paid->x, 130.f);
        EXPECT_FLOAT_EQ(paid->y, 210.f);
        EXPECT_FALSE(coinsAtDispatch) << "the table is cleaned before it reports";
        EXPECT_EQ(t->getChildByTag(Table::TipTag), nullptr);
        EXPECT_FALSE(t->getLeftSetting()->isVisible());
        EXPECT_FALSE(t->getRightSetting()->isVisible());
        // Another full second, so a report that repeated itself would show up as a second payment.
        stage.step(1.f);
        EXPECT_EQ(payments, 1);
        t->removeFromParent();
    }
}

// The time line is payment at 0 s, new guest at 0.2 s, cleaning at 0.5 s and the checks at 0.6 s.
// The delayed cleaning may take away the coins but must leave the menu and the state of the guest
// who sat down meanwhile.
TEST_F(TableTest, ANewGuestMaySitWhileTheCoinsShow) {
    Table* t = placeTable();
    t->setPayAndTips(12.f, 2.f);
    stage.step(0.2f);
    t->setTableState(Table::Seated);
    t->setGuestSitType(Table::RightSeat);
    t->showMenu();
    EXPECT_TRUE(t->getRightMenu()->isVisible());
    EXPECT_NE(t->getChildByTag(Table::CoinsTag), nullptr) << "old coins and new menu together";
    stage.step(0.4f);
    EXPECT_EQ(payments, 1);
    EXPECT_EQ(t->getChildByTag(Table::CoinsTag), nullptr);
    EXPECT_TRUE(t->getRightMenu()->isVisible()) << "cleaning leaves the new guest's menu";
    EXPECT_EQ(t->getTableState(), Table::Seated);
}

TEST_F(TableTest, LeavingUnservedOrCleaningWithoutCoins) {
    Table* t = placeTable();
    t->setGuestSitType(Table::BothSeats);
    t->showMenu();
    // A guest served nothing: menus away and the table free, no coins and no report.
    t->hideMenu();
    t->setTableState(Table::Free);
    // Twice the half-second payment delay, so a report still pending would have come by now.
    stage.step(1.f);
    EXPECT_FALSE(t->getLeftMenu()->isVisible());
    EXPECT_FALSE(t->getRightMenu()->isVisible());
    EXPECT_EQ(payments, 0);

    t->showCutlery();
    // Counted after showCutlery, so that whatever that call may add is already in the number clean
    // is compared with.
    size_t children = t->getChildrenCount();
    t->clean();
    EXPECT_FALSE(t->getLeftSetting()->isVisible());
    EXPECT_FALSE(t->getRightSetting()->isVisible());
    EXPECT_EQ(t->getChildrenCount(), children) << "nothing else is removed";
}
