// Table set-up, menus, the meal's place settings and the payment.
#include "dining/Table.h"

#include "config/AgentCreater.h"
#include "dining/PayRecord.h"
#include "engine/action/Actions.h"
#include "engine/action/Animation.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "state/StoredKeys.h"

#include <cstdio>
#include <string>

namespace {

// The food's empty sprite inside a place setting.
constexpr int FoodTag = 1;

// The format must hold a single %d: "table_0%d.png" with style 3 gives "table_03.png". The 0 is
// literal, so style 12 gives "table_012.png". A name longer than 47 characters is cut off.
std::string styled(const char* format, int style) {
    char name[48] = {};
    std::snprintf(name, sizeof name, format, style);
    return name;
}

// A sprite showing the frame, or an empty one (and a log line) when the frame is missing, so the
// table's parts always exist.
eng::Sprite* frameSprite(const std::string& frame) {
    eng::Sprite* sprite = eng::Sprite::create();
    if (sprite && !sprite->setSpriteFrame(frame)) eng::log("table: no frame %s", frame.c_str());
    return sprite;
}

} // namespace

Table* Table::create(int style) {
    return eng::createWith<Table>(style);
}

// The picture's frame is checked before anything is built, so an unknown style ends here. A
// missing frame for another part only leaves that part empty, but a part that could not be created
// fails the set-up, because the other methods use these members without null checks.
bool Table::init(int style) {
    std::string picture = styled("table_0%d.png", style);
    if (!eng::SpriteFrameCache::getInstance().getSpriteFrameByName(picture)) {
        eng::log("table: no frame %s", picture.c_str());
        return false;
    }
    if (!ImageViewEx::init(picture, eng::ui::TextureResType::PLIST)) return false;
    mTableState = Free;
    setTouchEnabled(true);

    mCloth = frameSprite(styled("tablecloth_0%d.png", stored::upgrade(keys::TableclothStyle)));
    mLeftChair = frameSprite(styled("chair_0%d.png", style));
    mRightChair = frameSprite(styled("chair_0%d.png", style));
    mLeftSetting = makeSetting({33.f, 96.f});
    mRightSetting = makeSetting({105.f, 96.f});
    mLeftMenu = frameSprite("menu.png");
    mRightMenu = frameSprite("menu.png");
    if (!mCloth || !mLeftChair || !mRightChair || !mLeftSetting || !mRightSetting || !mLeftMenu ||
        !mRightMenu)
        return false;

    mCloth->setPosition(71.f, 70.f);
    mLeftChair->setPosition(-35.f, 74.f);
    mLeftChair->setFlippedX(true);
    mRightChair->setPosition(175.f, 74.f);
    // Mirrored, so the layout built by makeSetting() serves both chairs.
    mRightSetting->setScaleX(-1.f);
    mLeftMenu->setPosition(31.f, 96.f);
    mLeftMenu->setFlippedX(true);
    mLeftMenu->setVisible(false);
    mRightMenu->setPosition(107.f, 96.f);
    mRightMenu->setVisible(false);

    // Later children draw on top: the order matters.
    addChild(mCloth);
    addChild(mLeftChair);
    addChild(mRightChair);
    addChild(mLeftSetting);
    addChild(mRightSetting);
    addChild(mLeftMenu);
    addChild(mRightMenu);
    return true;
}

// Builds a hidden setting with cutlery, plate and food added in that order. The food sprite has no
// frame yet; playFood() runs the animation on it. init() attaches the result to the table.
eng::Node* Table::makeSetting(const eng::Vec2& position) {
    eng::Node* setting = eng::Node::create();
    eng::Sprite* cutlery = frameSprite("cutlery.png");
    eng::Sprite* plate = frameSprite("plate.png");
    eng::Sprite* food = eng::Sprite::create();
    if (!setting || !cutlery || !plate || !food) return nullptr;
    setting->setPosition(position);
    setting->addChild(cutlery);
    setting->addChild(plate);
    // FoodTag and CoinsTag are both 1, but the food is a child of the setting and the coins are
    // children of the table, so they do not meet under one parent.
    setting->addChild(food, 0, FoodTag);
    setting->setVisible(false);
    return setting;
}

// A seat type outside the enum also ends in the left branch. showCutlery() chooses its side the
// same way, so change the two together.
void Table::showMenu() {
    if (mGuestSitType == BothSeats) {
        mLeftMenu->setVisible(true);
        mRightMenu->setVisible(true);
    } else if (mGuestSitType == RightSeat) {
        mRightMenu->setVisible(true);
    } else {
        mLeftMenu->setVisible(true);
    }
}

void Table::hideMenu() {
    mLeftMenu->setVisible(false);
    mRightMenu->setVisible(false);
}

void Table::playFood(eng::Node* setting) {
    setting->setVisible(true);
    // Each setting plays its own copy of the animation.
    if (eng::Animate* animate = AgentCreater::getAnimateByPlist("foodAnim"))
        setting->getChildByTag(FoodTag)->runAction(animate);
}

void Table::showCutlery() {
    hideMenu();
    if (mGuestSitType == BothSeats) {
        playFood(mLeftSetting);
        playFood(mRightSetting);
    } else {
        playFood(mGuestSitType == RightSeat ? mRightSetting : mLeftSetting);
    }
}

void Table::setPayAndTips(float pay, float tip) {
    // The state changes now but clean() waits for the delay, so for PayDelay seconds a table that
    // reports Free still shows its coins and settings.
    mTableState = Free;
    if (eng::Sprite* coins = eng::Sprite::create()) {
        coins->setScale(0.6f);
        coins->setPosition(58.f, 96.f);
        // Strictly more than 10: a pay of exactly 10 shows the few coins. The tip works alike,
        // with 1 still the small one.
        coins->setSpriteFrame(pay > 10.f ? "gold_more.png" : "gold_few.png");
        addChild(coins, 0, CoinsTag);
    }
    if (tip != 0.f) {
        if (eng::Sprite* tips = eng::Sprite::create()) {
            tips->setScale(0.6f);
            tips->setPosition(78.f, 96.f);
            tips->setSpriteFrame(tip > 1.f ? "tip_more.png" : "tip_few.png");
            addChild(tips, 0, TipTag);
        }
    }
    // The amounts are copied into the callback, but the position is read when it fires. Stopping
    // the table's actions before then cancels both the clean-up and the event.
    runAction(eng::Sequence::create(eng::DelayTime::create(PayDelay), eng::CallFunc::create([this, pay, tip] {
                                        PayRecord record{pay, tip, getPositionX(), getPositionY()};
                                        // Cleared first, so listeners find the table without this
                                        // payment's coins. The record lives on the stack here, so
                                        // a listener that needs it later must copy it.
                                        clean();
                                        getEventDispatcher()->dispatchCustomEvent("getPayFor", &record);
                                    })));
}

void Table::clean() {
    mLeftSetting->setVisible(false);
    mRightSetting->setVisible(false);
    // One of each: when two payments overlap, each clean-up takes the oldest coins.
    removeChildByTag(CoinsTag, true);
    removeChildByTag(TipTag, true);
}
