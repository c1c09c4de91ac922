// The shop: what a selection shows and whether it may be bought (unlock level, price, limits,
// goods owned), what a purchase stores and leaves enabled, the confirmation card, the table
// picture by stored style, and that every series good names a key the game reads.
#include "FrontScreenFixture.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIHelper.h"
#include "screens/Shop.h"

#include <vector>

using namespace eng;
using front_test::FrontScreenFixture;

namespace {

// Tests write money, level and owned goods to the store, open the shop on them, then drive it by
// calling its click handlers directly. Results are read back from the shop's widgets, from the
// store and from the codes and sounds the fixture records. Expected prices come from the same
// agent data as the shop's labels, so a changed price needs no change here.
struct ShopTest : FrontScreenFixture {
    Shop* open() { return show<Shop>(SceneFactory::sceneShop()); }
    // Both flags must be set, so a buy button that is only dimmed or only untouchable already
    // counts as not buyable.
    static bool buyable(Shop* shop) {
        return shop->getBuyButton()->isTouchEnabled() && shop->getBuyButton()->isBright();
    }
    static bool tips(Shop* shop) { return shop->getTipsText()->isVisible(); }
    static float price(const std::string& good) { return AgentCreater::getValue(good + ".price"); }
    // Calls the handler without a touch event, so it also works on a good whose button is
    // touch-disabled.
    void select(Shop* shop, const std::string& good) { shop->clickFunc(shop->getGood(good)); }
};

} // namespace

TEST_F(ShopTest, AFreshPlayerSeesTheDishSelectedAndCannotBuyIt) {
    Shop* shop = open();
    ASSERT_NE(shop, nullptr);
    // With a price of zero a player without money could afford the dish, and the check for a
    // disabled button below would mean nothing.
    ASSERT_GT(price("dish"), 0.f);
    // Nothing was clicked yet: opening the shop makes this selection itself.
    EXPECT_EQ(shop->getSelectedGood(), shop->getGood("dish"));
    EXPECT_FALSE(shop->getGood("dish")->isTouchEnabled()) << "the chosen good is dimmed";
    EXPECT_FALSE(buyable(shop));
    EXPECT_FALSE(tips(shop));
    EXPECT_EQ(shop->getMoneyText()->getString(), "0");
    EXPECT_EQ(shop->getPriceText()->getString(), AgentCreater::getString("dish.price"));
    EXPECT_EQ(shop->getNameText()->getString(), "More dishes");
    EXPECT_FALSE(shop->getDataNode()->isVisible());
    EXPECT_FALSE(shop->getTitleNode()->isVisible());
    EXPECT_TRUE(shop->getImage()->isFrameDisplayed(frame("shop_dish.png")));
    // The whole list is compared, so an extra, missing or reordered code fails.
    EXPECT_EQ(host.statusCodes(), (std::vector<int>{10, 10010, 1011}));
    EXPECT_EQ(sounds("sound/select_item.mp3"), 1u);
}

TEST_F(ShopTest, SelectionDecidesWhetherBuyStaysEnabled) {
    struct Case {
        const char* good;
        int limitLevel;
        float money;
        int tables, dishes; // stored counts, 0: never written
        const char* save;
        int saved; // 0: never written
        // `buyable` and `tips` are not opposites: a locked or too dear good leaves both false, and
        // the tip marks only what is owned or at its limit.
        bool buyable, tips, data;
    };
    // For series goods the digit in the name is compared with the saved level: with soda.s at 2,
    // soda4 can be bought but soda2 cannot, and with 4 soda2 is covered as well.
    const Case cases[] = {
        {"coffee2", 9, 10000.f, 0, 0, nullptr, 0, false, false, true}, // locked before level 10
        {"coffee2", 10, 10000.f, 0, 0, nullptr, 0, true, false, true},
        {"icecream4", 17, 10000.f, 0, 0, nullptr, 0, false, false, true},
        {"chips2", 1, 10000.f, 0, 0, nullptr, 0, false, false, true}, // the fryer comes at level 2
        {"chips2", 2, 10000.f, 0, 0, nullptr, 0, true, false, true},
        {"soda2", 1, 10.f, 0, 0, nullptr, 0, false, false, true},    // too dear
        {"soda2", 1, 10000.f, 0, 0, "soda.s", 2, false, true, true}, // owned
        {"soda2", 1, 10000.f, 0, 0, "soda.s", 4, false, true, true}, // a better one is owned
        {"soda4", 1, 10000.f, 0, 0, "soda.s", 2, true, false, true},
        {"table", 1, 10000.f, 3, 0, nullptr, 0, true, false, false},
        {"table", 1, 10000.f, 4, 0, nullptr, 0, false, true, false},
        {"dish", 1, 10000.f, 0, 3, nullptr, 0, true, false, false},
        {"dish", 1, 10000.f, 0, 4, nullptr, 0, false, true, false},
        {"tablecloth2", 1, 10000.f, 0, 0, nullptr, 0, true, false, false},
        {"table2", 1, 10000.f, 0, 0, "table.s", 2, false, true, false},
        {"table", 1, 10.f, 4, 0, nullptr, 0, false, false, false}, // the price is checked first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.good) + " at level " + std::to_string(c.limitLevel));
        // Rows skip their zero counts and null saves, so they depend on the values of earlier rows
        // being gone.
        freshStore();
        stored::setLimitLevel(c.limitLevel);
        stored::setProperty(c.money);
        // When skipped, the store's own defaults apply: 2 tables and 1 dish, both below the limit.
        if (c.tables) stored::setTableNum(c.tables);
        if (c.dishes) stored::setDishNum(c.dishes);
        if (c.save) stored::setUpgrade(c.save, c.saved);
        Shop* shop = open();
        ASSERT_NE(shop, nullptr);
        select(shop, c.good);
        EXPECT_EQ(buyable(shop), c.buyable);
        EXPECT_EQ(tips(shop), c.tips);
        EXPECT_EQ(shop->getDataNode()->isVisible(), c.data);
        // Goods without a data panel, such as tables and cloths, have no amount or time to
        // compare.
        if (c.data) {
            EXPECT_EQ(shop->getNumText()->getString(), AgentCreater::getString(std::string(c.good) + ".num"));
            EXPECT_EQ(shop->getTimeText()->getString(),
                      AgentCreater::getString(std::string(c.good) + ".time"));
        }
        EXPECT_EQ(shop->getPriceText()->getString(), AgentCreater::getString(std::string(c.good) + ".price"));
    }
}

TEST_F(ShopTest, CountGoodsStopAtFour) {
    struct Case {
        const char* good;
        int purchases;
        // The stored getter for this good, so one loop can check both counters.
        int (*count)();
    };
    // The purchases fill the gap between the fresh count and four: tables go from 2 to 4 in two,
    // dishes from 1 to 4 in three.
    for (const Case& c : {Case{"table", 2, stored::tableNum}, Case{"dish", 3, stored::dishNum}}) {
        SCOPED_TRACE(c.good);
        freshStore();
        // Far more than the purchases cost, so it is the limit and not the price that disables the
        // button at the end.
        stored::setProperty(100000.f);
        Shop* shop = open();
        ASSERT_NE(shop, nullptr);
        select(shop, c.good);
        for (int i = 1; i <= c.purchases; ++i) {
            ASSERT_TRUE(buyable(shop)) << "purchase " << i;
            EXPECT_FALSE(tips(shop));
            shop->buyClick(nullptr);
        }
        EXPECT_EQ(c.count(), Shop::MaxCount);
        EXPECT_FALSE(buyable(shop));
        EXPECT_TRUE(tips(shop));
        EXPECT_FLOAT_EQ(stored::property(), 100000.f - c.purchases * price(c.good));
        // The label shows whole money rounded to nearest: adding 0.5 before the cast turns 99.6
        // into 100, where the cast alone would give 99.
        EXPECT_EQ(shop->getMoneyText()->getString(),
                  std::to_string(static_cast<int>(stored::property() + 0.5f)));
    }
}

TEST_F(ShopTest, ASeriesGoodIsOwnedOnceBoughtAndAnUpgradeCoversTheLowerOne) {
    // Has to cover bacon2 and bacon4 together, as both are bought below.
    stored::setProperty(2000.f);
    Shop* shop = open();
    ASSERT_NE(shop, nullptr);
    select(shop, "bacon2");
    ASSERT_TRUE(buyable(shop));
    // Drops the codes sent while opening and selecting, so that only the purchase's own code is
    // left to compare.
    host.clear();
    shop->buyClick(nullptr);
    EXPECT_EQ(host.statusCodes(), std::vector<int>{1002});
    EXPECT_EQ(sounds("sound/purchase.mp3"), 1u);
    EXPECT_EQ(stored::upgrade(keys::BaconLevel), 2);
    EXPECT_FALSE(buyable(shop));
    EXPECT_TRUE(tips(shop));

    // Jumps from level 2 to 4: a purchase stores the level of the good and does not add one to the
    // old level.
    select(shop, "bacon4");
    EXPECT_TRUE(buyable(shop));
    EXPECT_FALSE(tips(shop)) << "a new selection hides the tip";
    shop->buyClick(nullptr);
    EXPECT_EQ(stored::upgrade(keys::BaconLevel), 4);
    select(shop, "bacon2");
    EXPECT_TRUE(tips(shop)) << "owned through the better grill";
    // The better grill costs its full price; nothing is credited for the level already owned.
    EXPECT_FLOAT_EQ(stored::property(), 2000.f - price("bacon2") - price("bacon4"));
}

TEST_F(ShopTest, MoneyForExactlyOnePurchaseLeavesBuyDisabledAndNeverGoesBelowZero) {
    // Money equal to the price must be enough, so this fails if the shop asks for more than the
    // price.
    stored::setProperty(price("table"));
    Shop* shop = open();
    ASSERT_NE(shop, nullptr);
    select(shop, "table");
    ASSERT_TRUE(buyable(shop));
    shop->buyClick(nullptr);
    EXPECT_EQ(stored::tableNum(), 3);
    EXPECT_FLOAT_EQ(stored::property(), 0.f);
    EXPECT_FALSE(buyable(shop));
    EXPECT_FALSE(tips(shop)) << "not at the limit, only short of money";
    EXPECT_EQ(shop->getMoneyText()->getString(), "0");
}

TEST_F(ShopTest, TheTablePictureFollowsTheStoredStyleInTheShopAndOnTheConfirmation) {
    for (int style : {1, 2}) {
        SCOPED_TRACE(style);
        stored::setUpgrade(keys::TableStyle, style);
        stored::setProperty(1000.f);
        // The store is not renewed between the two passes, so this undoes the table bought in the
        // first one and keeps the count below the limit.
        stored::setTableNum(2);
        Shop* shop = open();
        ASSERT_NE(shop, nullptr);
        select(shop, "table");
        SpriteFrame* picture = frame(style == 1 ? "table_01.png" : "table_02.png");
        EXPECT_TRUE(shop->getImage()->isFrameDisplayed(picture));
        shop->buyClick(nullptr);
        Node* tip = shop->getBuyTip();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->getPosition(), Vec2(390.f, 220.f));
        EXPECT_TRUE(ui::seekByName<Sprite>(tip, "image")->isFrameDisplayed(picture));
        EXPECT_TRUE(tip->getChildByName("title_en")->isVisible());
        EXPECT_FALSE(tip->getChildByName("title_cn")->isVisible());
        stage.step(1.4f);
        EXPECT_EQ(tip->getPosition(), Vec2(390.f, 220.f)) << "the card waits 1.5 s";
        // 2.7 s have passed since the purchase: the 1.5 s wait plus 1.2 s, within which the flight
        // must end. The shop is asked again for the card, as `tip` may no longer be used.
        stage.step(1.3f);
        EXPECT_EQ(shop->getBuyTip(), nullptr) << "then flies up and goes";
    }
}

TEST_F(ShopTest, EveryGoodHasItsButtonTagAndLayoutAndEverySeriesNamesAKeyTheGameReads) {
    Shop* shop = open();
    ASSERT_NE(shop, nullptr);
    int tag = 0;
    for (const Shop::Good& good : Shop::Catalogue) {
        SCOPED_TRACE(good.name);
        ui::Button* button = shop->getGood(good.name);
        ASSERT_NE(button, nullptr);
        // Tags count from 1 in catalogue order, so moving an entry changes the tags expected of
        // the buttons after it.
        EXPECT_EQ(button->getTag(), ++tag);
        EXPECT_FALSE(button->getTitleText().empty());
        EXPECT_GT(price(good.name), 0.f);
        // The table's picture depends on the stored style, so no fixed icon is required of it.
        if (std::string(good.name) != "table") {
            EXPECT_FALSE(AgentCreater::getString(std::string(good.name) + ".icon").empty());
        }
        if (good.count) continue;
        // stored::setUpgrade refuses names outside its catalogue, so a mistyped key would leave
        // the bought good unrecorded.
        EXPECT_TRUE(keys::isUpgradeKey(AgentCreater::getString(std::string(good.name) + ".save")));
        // An upgrade never written reads as 1, so a good of series 1 would count as owned from the
        // start.
        EXPECT_GE(static_cast<int>(AgentCreater::getValue(std::string(good.name) + ".series")), 2);
    }
}

TEST_F(ShopTest, LeavingPopsBackToTheScreenBelowOnce) {
    stage.run(Scene::create());
    Scene* below = stage.director()->getRunningScene();
    SceneFactory::push(SceneFactory::sceneShop(), true);
    stage.step(0.7f);
    Shop* shop = running<Shop>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(statusCount(10010), 1);
    shop->backClick(nullptr);
    // A tap and the back key in the same frame: the screen below must stay.
    shop->backClick(nullptr);
    // One code and one click sound for two calls: the second call does nothing at all.
    EXPECT_EQ(statusCount(1001), 1);
    EXPECT_EQ(sounds("sound/clickSound.mp3"), 1u);
    stage.frame();
    EXPECT_EQ(stage.director()->getRunningScene(), below);
    // One more frame, to catch a second pop that takes effect late.
    stage.frame();
    EXPECT_EQ(stage.director()->getRunningScene(), below);
}

TEST_F(ShopTest, TheChineseShopShowsItsOwnNodes) {
    // Set before the shop opens, since the language decides which node's goods it uses.
    GameData::IsEnglish = false;
    Shop* shop = open();
    ASSERT_NE(shop, nullptr);
    Node* root = shop->getSelectedGood()->getParent();
    // Climbs from the selected good to the language node that holds it; had the English goods been
    // used, the climb would run past the top and end at null.
    while (root && root->getName() != "cnNode")
        root = root->getParent();
    ASSERT_NE(root, nullptr) << "the goods of the Chinese node are used";
    EXPECT_FALSE(root->getParent()->getChildByName("enNode")->isVisible());
    EXPECT_EQ(shop->getNameText()->getString(), shop->getGood("dish")->getTitleText());
}
