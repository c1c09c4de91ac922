// The shop.
#include "screens/Shop.h"

#include "config/AgentCreater.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/reader/SceneReader.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIHelper.h"
#include "flow/BackButton.h"
#include "flow/LSAdHandler.h"
#include "flow/SceneFactory.h"
#include "screens/ResultScreen.h"
#include "state/GameData.h"
#include "state/StoredKeys.h"

namespace {

// Sells goods whose prices, pictures and save keys come from the layout, and keeps money and
// purchases in the store. A good's name ties everything together: it is the Catalogue entry, the
// button's name and the prefix of the layout keys. clickFunc() selects a good and sets the buy
// button from offerFor(); buyClick() then charges for the selected good, saves it, updates the
// button and calls confirm() for the passing tip. Widgets missing from the scene file are skipped.
constexpr int OnStageOffset = 10000;
// The count goods' keys are fixed; the series goods name theirs in the layout.
constexpr const char* TableGood = "table";
constexpr const char* DishGood = "dish";

float priceOf(const std::string& good) {
    return AgentCreater::getValue(good + ".price");
}

// Any name other than the table's is counted as dishes, so callers ask only for goods marked as
// count.
int countOf(const std::string& good) {
    return good == TableGood ? stored::tableNum() : stored::dishNum();
}

// The result points into the Catalogue and is not the caller's to free; an unknown name gives
// null.
const Shop::Good* find(const std::string& name) {
    for (const Shop::Good& good : Shop::Catalogue)
        if (name == good.name) return &good;
    return nullptr;
}

} // namespace

Shop::~Shop() = default;

// The first matching test decides, so a good that is both owned and too dear is reported as
// TooDear. A price equal to the money held is still affordable.
Shop::Offer Shop::offerFor(const std::string& name) {
    const Good* good = find(name);
    if (!good) return Offer::Locked;
    if (stored::limitLevel() < good->unlockLevel) return Offer::Locked;
    if (priceOf(name) > stored::property()) return Offer::TooDear;
    if (good->count) return countOf(name) >= MaxCount ? Offer::Owned : Offer::Open;
    const int series = static_cast<int>(AgentCreater::getValue(name + ".series"));
    // Series are ranked: with series 2 saved, a good of series 1 counts as owned too.
    return stored::upgrade(AgentCreater::getString(name + ".save")) >= series ? Offer::Owned : Offer::Open;
}

std::string Shop::pictureOf(const std::string& good) {
    // The table has no fixed icon; its picture follows the saved table style, where any value but
    // 1 shows the second.
    if (good == TableGood) return stored::upgrade(keys::TableStyle) == 1 ? "table_01.png" : "table_02.png";
    return AgentCreater::getString(good + ".icon");
}

bool Shop::init() {
    if (!eng::Layer::init()) return false;
    LSAdHandler::callAndroidFunction(ScreenCode);
    for (const Good& good : Catalogue)
        mUnlockLevels[good.name] = good.unlockLevel;

    // The screen below, dimmed, shows through around the shop's board.
    if (eng::RenderTexture* picture = eng::RenderTexture::create(800, 480)) {
        // This takes the scene running at this moment, so the shop must be created before the
        // switch to it.
        picture->renderScene(eng::Director::getInstance()->getRunningScene());
        if (eng::Sprite* below = eng::Sprite::createWithTexture(picture->getTexture())) {
            below->setContentSize({800.f, 480.f});
            below->setPosition(400.f, 240.f);
            // The rendered picture has its rows in the opposite vertical order, so it is turned
            // over to stand upright.
            below->setFlippedY(true);
            // The tint multiplies each colour channel by 100/255, about 39 percent of its
            // brightness.
            below->setColor({100, 100, 100});
            addChild(below);
        }
    }

    eng::Node* root = eng::SceneReader::createNode(SceneFile);
    if (!root) root = eng::Node::create();
    addChild(root);
    mImage = eng::ui::seekByName<eng::Sprite>(root, "image");
    mMoneyText = eng::ui::seekByName<eng::ui::Text>(root, "money");
    mPriceText = eng::ui::seekByName<eng::ui::Text>(root, "price");
    mDataNode = eng::ui::seekByName(root, "dataNode");
    if (mDataNode) {
        // These two are searched under the data node, not the root, so hiding that node hides
        // both.
        mNumText = eng::ui::seekByName<eng::ui::Text>(mDataNode, "num");
        mTimeText = eng::ui::seekByName<eng::ui::Text>(mDataNode, "time");
    }
    showMoney();

    eng::Node* english = root->getChildByName("enNode");
    eng::Node* chinese = root->getChildByName("cnNode");
    // The unused language is hidden even if the wanted one is missing; the title, name, goods, buy
    // button and tips then stay null.
    if (eng::Node* hidden = GameData::IsEnglish ? chinese : english) hidden->setVisible(false);
    eng::Node* language = GameData::IsEnglish ? english : chinese;
    eng::Node* goodsView = nullptr;
    if (language) {
        mTitleNode = eng::ui::seekByName(language, "titleNode");
        mNameText = eng::ui::seekByName<eng::ui::Text>(language, "name");
        goodsView = eng::ui::seekByName(language, "goodsview");
        mBuyBtn = eng::ui::seekByName<eng::ui::Button>(language, "BuyBtn");
        mTipsText = eng::ui::seekByName<eng::ui::Text>(language, "tips");
    }
    if (mBuyBtn) mBuyBtn->addClickEventListener([this](eng::Ref* sender) { buyClick(sender); });

    for (const Good& good : Catalogue) {
        // The button must carry the Catalogue name in the scene file, because clickFunc() reads
        // the good back from it.
        auto* button = goodsView ? eng::ui::seekByName<eng::ui::Button>(goodsView, good.name) : nullptr;
        if (!button) {
            eng::log("Shop: %s has no button %s", SceneFile, good.name);
            continue;
        }
        button->addClickEventListener([this](eng::Ref* sender) { clickFunc(sender); });
        mGoods[good.name] = button;
    }
    mFirstGood = getGood(DishGood);

    if (auto* back = eng::ui::seekByName<eng::ui::Button>(root, "Button_back"))
        back->addClickEventListener([this](eng::Ref* sender) { backClick(sender); });
    return true;
}

void Shop::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    LSAdHandler::callAndroidFunction(OnStageOffset + ScreenCode);
    // Esc goes back the way the button does.
    BackButton::bind(eng::ui::seekByName(this, "Button_back"));
    // Selecting the first good goes through the ordinary tap handler, so its sound plays and its
    // code is reported once the screen has entered.
    if (mFirstGood) clickFunc(mFirstGood);
}

void Shop::onExitTransitionDidStart() {
    BackButton::release();
    eng::Layer::onExitTransitionDidStart();
}

eng::ui::Button* Shop::getGood(const std::string& name) const {
    auto found = mGoods.find(name);
    return found == mGoods.end() ? nullptr : found->second;
}

// Null before the first purchase and again once the tip has removed itself.
eng::Node* Shop::getBuyTip() const {
    return getChildByName(TipName);
}

// Touch and look change together, so a greyed button cannot be pressed. Null is accepted, which
// covers missing widgets and the first selection.
void Shop::setUsable(eng::ui::Button* button, bool usable) {
    if (!button) return;
    button->setTouchEnabled(usable);
    button->setBright(usable);
}

void Shop::showTips() {
    if (mTipsText) mTipsText->setVisible(true);
    setUsable(mBuyBtn, false);
}

void Shop::showMoney() {
    if (mMoneyText) mMoneyText->setString(ResultScreen::money(stored::property(), true));
}

void Shop::clickFunc(eng::Ref* sender) {
    auto* button = dynamic_cast<eng::ui::Button*>(sender);
    if (!button) return;
    const std::string good = button->getName();

    // The last good may have left the buy button off and the tip shown, so both are reset before
    // the new offer is applied.
    setUsable(mBuyBtn, true);
    if (mTipsText) mTipsText->setVisible(false);
    // The old button is freed before the new one is locked. If both are the same button, the
    // second call wins and it stays locked as the selection.
    setUsable(mSelectedGood, true);
    setUsable(button, false);
    mSelectedGood = button;
    LSAdHandler::callAndroidFunction(SelectCodeBase + button->getTag());
    ResultScreen::playEffect("sound/select_item.mp3");

    if (mImage) mImage->setSpriteFrame(pictureOf(good));
    if (mNameText) mNameText->setString(button->getTitleText());
    if (mPriceText) mPriceText->setString(AgentCreater::getString(good + ".price"));

    // Any name containing "table" counts, not just the table good itself, so a new good's name
    // affects which fields are shown.
    const bool furniture = good.find("table") != std::string::npos || good == DishGood;
    if (mTitleNode) mTitleNode->setVisible(!furniture);
    if (mDataNode) mDataNode->setVisible(!furniture);
    if (!furniture) {
        if (mNumText) mNumText->setString(AgentCreater::getString(good + ".num"));
        if (mTimeText) mTimeText->setString(AgentCreater::getString(good + ".time"));
    }

    // Only an owned good shows the tip; locked and too dear goods just lose the buy button.
    switch (offerFor(good)) {
    case Offer::Locked:
    case Offer::TooDear:
        setUsable(mBuyBtn, false);
        break;
    case Offer::Owned:
        showTips();
        break;
    case Offer::Open:
        break;
    }
}

void Shop::buyClick(eng::Ref*) {
    // The offer is not tested again here. The buy button must be off for any good that is not
    // Open, or money could drop below zero.
    if (!mSelectedGood) return;
    const std::string good = mSelectedGood->getName();
    const Good* item = find(good);
    if (!item) return;
    LSAdHandler::callAndroidFunction(BuyCode);
    ResultScreen::playEffect("sound/purchase.mp3");

    const float price = priceOf(good);
    // The price was read once above and the reduced sum is stored before the checks below, which
    // compare against what is left.
    stored::setProperty(stored::property() - price);
    if (item->count) {
        const int count = countOf(good) + 1;
        if (good == TableGood)
            stored::setTableNum(count);
        else
            stored::setDishNum(count);
        // Reaching the limit ends the sale at once, without waiting for the good to be selected
        // again.
        if (count >= MaxCount) showTips();
    } else {
        stored::setUpgrade(AgentCreater::getString(good + ".save"),
                           static_cast<int>(AgentCreater::getValue(good + ".series")));
        // A series good can be bought once, so the buy button goes off right after the purchase.
        showTips();
    }
    // A count good may stay on sale but become too dear: with 500 held and a price of 300, 200
    // remain and the button goes off without the tip.
    if (mBuyBtn && mBuyBtn->isTouchEnabled() && price > stored::property()) setUsable(mBuyBtn, false);
    showMoney();
    confirm(good);
}

void Shop::confirm(const std::string& good) {
    eng::Node* tip = eng::SceneReader::createNode(TipFile);
    if (!tip) return;
    tip->setName(TipName);
    tip->setPosition(390.f, 220.f);
    addChild(tip, 10);
    // This picks the title to hide, so English selects the Chinese one.
    if (eng::Node* title = tip->getChildByName(GameData::IsEnglish ? "title_cn" : "title_en"))
        title->setVisible(false);
    if (auto* image = eng::ui::seekByName<eng::Sprite>(tip, "image")) image->setSpriteFrame(pictureOf(good));
    // The tip rests for 1.5 seconds, rises from y 220 to 570, past the 480 high screen, and
    // removes itself. The easing pulls it slightly down before it rises.
    tip->runAction(eng::Sequence::create(eng::DelayTime::create(1.5f),
                                         eng::EaseBackIn::create(eng::MoveBy::create(1.f, {0.f, 350.f})),
                                         eng::RemoveSelf::create()));
}

void Shop::backClick(eng::Ref*) {
    // A second press during the exit would otherwise pop another scene.
    if (mLeaving) return;
    mLeaving = true;
    LSAdHandler::callAndroidFunction(BackCode);
    ResultScreen::playEffect("sound/clickSound.mp3");
    SceneFactory::pop();
}
