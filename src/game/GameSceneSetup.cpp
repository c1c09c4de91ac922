// Building a level: its numbers, the play field from the scene files, tables, dishes, the
// tutorial's pieces, the new-item introduction, and the listening between the entrance and exit
// of the screen.
#include "game/GameScene.h"

#include "config/AgentCreater.h"
#include "config/SkeletonDataCache.h"
#include "dining/Table.h"
#include "dining/Waitress.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/reader/SceneReader.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "flow/LSAdHandler.h"
#include "game/LevelTable.h"
#include "kitchen/Dish.h"
#include "state/GameData.h"
#include "state/StoredKeys.h"

#include <array>
#include <cstdio>

namespace {

// Events passed to listenFunc(). "clickBtn" comes from the HUD and carries the tag of the pressed
// button.
constexpr std::array<const char*, 6> kListenFuncEvents = {"clickBtn",   "newBacon",  "newChips",
                                                          "closeStore", "getPayFor", "orderDish"};
constexpr std::array<const char*, 2> kGuestLeaveEvents = {"guestLost", "guestServed"};
constexpr int kTutorialLevel = 1;
// Tutorial steps at which the second table is the thing to tap. The numbers are indexes into
// mHintTargets, and the two lists share none, so neither overwrites the other.
constexpr int kTableHintSteps[] = {0, 6, 7, 13, 14, 20};
constexpr int kDishHintSteps[] = {5, 12, 17, 19};

// The pattern must hold exactly one %d: "table%d" with 3 gives "table3". Results longer than 95
// characters are cut off.
std::string numbered(const char* pattern, int n) {
    char text[96] = {};
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

// A scene file loaded only to read where its children stand.
eng::Node* loadTemplate(const std::string& path) {
    // A missing layout is logged and returned as null, so callers have to check before reading
    // children.
    eng::Node* node = eng::SceneReader::createNode(path);
    if (!node) eng::log("GameScene: no layout %s", path.c_str());
    return node;
}

} // namespace

// Falls back to an empty sprite when the frame is missing, so init() can scale and place the
// result without a check.
eng::Sprite* GameScene::frameSprite(const std::string& frame) {
    if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame)) return sprite;
    eng::log("GameScene: no frame %s", frame.c_str());
    return eng::Sprite::create();
}

// The listeners capture this scene, so they must be gone before it is.
GameScene::~GameScene() {
    dropListeners();
    eng::AudioEngine::getInstance().stopAllEffects();
}

void GameScene::dropListeners() {
    // At shutdown the director may already be gone; then there is no dispatcher to tell, and only
    // the list is emptied.
    eng::Director* director = eng::Director::getInstanceIfAlive();
    if (director)
        for (const eng::RefPtr<eng::EventListenerCustom>& listener : mListeners)
            director->getEventDispatcher()->removeEventListener(listener.get());
    mListeners.clear();
}

// The order of the steps matters: guest count, hint flags and menu value come first because
// tables, orders and dishes read them. The guests' arrival is set up last, when everything they
// need stands.
bool GameScene::init() {
    if (!eng::Layer::init()) return false;
    LSAdHandler::callAndroidFunction(6);

    const int level = GameData::CurLevel;
    // Both counts start at the level's number of guests.
    mGuestsToCome = mGuestsLeft = LevelTable::guestCount(level);
    mTargetTurnover = LevelTable::targetTurnover(level);

    mGridNode = eng::Node::create();
    addChild(mGridNode);

    // The flags and the target list have to be ready before initTable() and initDishes(), which
    // enter their hint targets only while ShowHint is set.
    if (level == kTutorialLevel) {
        GameData::ForbidUI = true;
        GameData::ShowHint = true;
        mHintTargets.assign(HintSteps, nullptr);
        mHintStep = 0;
        mFinger = frameSprite("finger.png");
        mFinger->setScale(0.4f);
        mFinger->setVisible(false);
        addChild(mFinger, 10);
        mHintBox = frameSprite("box.png");
        mHintBox->setAnchorPoint({0.f, 0.f});
        addChild(mHintBox, 11);
        mHintBox->setVisible(false);
        mHintLabel = eng::Label::createWithSystemFont("", "", 13, {120.f, 60.f}, eng::TextHAlignment::Left,
                                                      eng::TextVAlignment::Top);
        mHintLabel->setTextColor({255, 0, 0, 255});
        mHintLabel->setPosition(74.f, 59.f);
        mHintBox->addChild(mHintLabel);
    } else {
        // These flags are global and outlive the scene, so other levels must clear what the
        // tutorial left behind.
        GameData::ForbidUI = false;
        GameData::ShowHint = false;
    }

    // Must be set before createMenu(), which fills the orders up to this value.
    mMenuTurnover = LevelTable::menuTurnover(level);
    mGuestInterval = LevelTable::guestInterval(level);
    mMoney = stored::property();
    mGuestTypes = {0, 1, 2, 3, 4, 5, 6};

    // At z order 1 the kitchen is drawn over the restaurant picture and the floor panel, both at
    // 0, so people on the floor pass behind the counter.
    mKitchenLayer = eng::Layer::create();
    mKitchenLayer->setPosition(0.f, 0.f);
    mGridNode->addChild(mKitchenLayer, 1);

    eng::Node* restaurant = eng::SceneReader::createNode("gameScene/gameScene.csb");
    if (restaurant) mGridNode->addChild(restaurant, 0);

    // The number fields are optional: without the layout or a text in it, the pointer stays null
    // and the level still runs.
    if (eng::Node* numbers = eng::SceneReader::createNode("gameScene/dataNode.csb")) {
        addChild(numbers, 2);
        mCustomerText = dynamic_cast<eng::ui::Text*>(numbers->findDescendantByName("customer"));
        mTurnoverText = dynamic_cast<eng::ui::Text*>(numbers->findDescendantByName("turnover"));
        if (mCustomerText) {
            mCustomerText->setLocalZOrder(10);
            mCustomerText->setString(std::to_string(mGuestsToCome));
        }
        if (mTurnoverText) {
            mTurnoverText->setLocalZOrder(10);
            mTurnoverText->setString(std::to_string(static_cast<int>(mTurnover)));
        }
    }
    if (restaurant) mOpenSign = dynamic_cast<eng::Sprite*>(restaurant->getChildByName("open"));

    // Covers the whole 800 by 480 field and is the parent of tables and waitress, so their
    // positions share one coordinate space and the walking code can compare them directly.
    mFloorPanel = eng::ui::Panel::create();
    mFloorPanel->setContentSize({800.f, 480.f});
    mFloorPanel->setTouchEnabled(true);
    mFloorPanel->addTouchEventListener(
        [this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) { touchFunc(sender, type); });
    mGridNode->addChild(mFloorPanel, 0);

    initTable();
    createMenu();

    mWaitress = Waitress::create();
    if (mWaitress) {
        mWaitress->setPosition(AgentCreater::getPoint("waitress.pos"));
        mFloorPanel->addChild(mWaitress, 1);
    }

    if (restaurant) {
        // The stove and the cashier desk come with the restaurant scene but belong in front of the
        // floor, so they move to the kitchen layer. The extra reference keeps each piece alive
        // while it has no parent.
        for (const char* name : {"stove", "cashierDesk"}) {
            eng::Node* piece = restaurant->getChildByName(name);
            if (!piece) continue;
            piece->retain();
            piece->removeFromParentAndCleanup(false);
            mKitchenLayer->addChild(piece);
            piece->release();
        }
    }

    // Added after the stove and the desk, so the dishes lie on top of them.
    initDishes();

    const bool hasIntro = !LevelTable::introPictures(level).empty();
    // The stored flag is read only for levels that introduce something.
    if (hasIntro) mFirstVisit = stored::levelFirst(level);

    initFoodLayer();
    initDrinkLayer();

    // Only one of the two ways brings in the first guest: the end of the introduction, or a plain
    // delay.
    if (hasIntro && mFirstVisit) {
        startIntroduction();
    } else {
        scheduleOnce([this](float dt) { guestAppear(dt); }, FirstGuestDelay, "guestAppear");
    }
    return true;
}

// The number of tables owned picks the layout file, for instance table4Layer.csb for four. The
// layout only supplies positions; the real tables are made here and put on the floor panel.
void GameScene::initTable() {
    const int count = stored::tableNum();
    eng::Node* layout = loadTemplate(numbered("gameScene/table%dLayer.csb", count));
    if (!layout) return;
    const int style = stored::upgrade(keys::TableStyle);
    const size_t children = layout->getChildrenCount();
    for (size_t i = 1; i <= children; ++i) {
        eng::Node* place = layout->getChildByName(numbered("table%d", static_cast<int>(i)));
        // A gap in the numbering or a table that cannot be made is skipped, and the rest are still
        // placed.
        if (!place) continue;
        Table* table = Table::create(style);
        if (!table) {
            eng::log("GameScene: table %d could not be made", static_cast<int>(i));
            continue;
        }
        table->setPosition(place->getPosition());
        mTables.push_back(table);
        // The first two tables lie one layer behind the others. The waitress takes over this value
        // when she walks up to a table.
        mFloorPanel->addChild(table, i <= 2 ? 0 : 1);
        table->addTouchEventListener(
            [this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) { tableTouchFunc(sender, type); });
        // The tutorial always points at table 2, at each of its listed steps.
        if (GameData::ShowHint && i == 2)
            for (int step : kTableHintSteps)
                setHintTarget(step, table);
    }
}

void GameScene::initDishes() {
    mDishPanel = eng::ui::Panel::create();
    // Same size and origin as the play field, so layout positions can be used unchanged.
    mDishPanel->setContentSize({800.f, 480.f});
    mDishPanel->setPosition(0.f, 0.f);
    mKitchenLayer->addChild(mDishPanel);
    const int count = stored::dishNum();
    eng::Node* layout = loadTemplate(numbered("gameScene/dish/dishLayer%d.csb", count));
    if (!layout) return;
    // Dish numbers start at 1, and the number also goes into Dish::create(). Missing places are
    // skipped.
    for (int i = 1; i <= count; ++i) {
        eng::Node* place = layout->getChildByName(numbered("dish%d", i));
        if (!place) continue;
        Dish* dish = Dish::create(i, eng::ui::TextureResType::PLIST);
        if (!dish) continue;
        dish->setPosition(place->getPosition());
        dish->addTouchEventListener(
            [this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) { dishTouchFunc(sender, type); });
        mDishPanel->addChild(dish);
        if (GameData::ShowHint && i == 1)
            for (int step : kDishHintSteps)
                setHintTarget(step, dish);
    }
}

void GameScene::setHintTarget(int step, eng::Node* target) {
    // Steps outside the list are ignored, so while the list is empty the call has no effect.
    if (step >= 0 && static_cast<size_t>(step) < mHintTargets.size())
        mHintTargets[static_cast<size_t>(step)] = target;
}

// The board slides in, waits and slides out while showing the new items. Either its end or
// firstVisitEnd() clears mFirstVisit and brings in the first guest, depending on boardEndsIntro().
void GameScene::startIntroduction() {
    const int level = GameData::CurLevel;
    eng::Node* board = eng::SceneReader::createNode("gameScene/UpdateMenu.csb");
    // An empty node stands in for a missing board because the sequence below still has to run; on
    // some levels it is what starts the guests.
    if (!board) board = eng::Node::create();
    mMenuBoard = board;
    // Starts to the right of the 800-wide field and leaves at -100 on the left, passing through
    // the centre at 400.
    board->setPosition(1000.f, 240.f);
    addChild(board, 11);
    // The board carries both languages; the one not in use is hidden.
    if (eng::Node* hidden = board->getChildByName(GameData::IsEnglish ? "tip_cn" : "tip_en"))
        hidden->setVisible(false);

    // The greeter is decoration: if any part of it is missing, the board appears without it.
    if (SkeletonDataCache* cache = SkeletonDataCache::getInstance()) {
        if (eng::skeleton::SkeletonData* data = cache->getSkeletonAnimData("waitress_greet")) {
            if (auto* greeter = eng::skeleton::SkeletonAnimation::createWithData(data)) {
                greeter->setAnimation(0, "greet", true);
                greeter->setTimeScale(0.8f);
                greeter->setPosition(125.f, -65.f);
                greeter->setScale(0.8f);
                board->addChild(greeter);
            }
        }
    }

    const std::vector<std::string>& keys = LevelTable::introPictures(level);
    const int n = static_cast<int>(keys.size());
    for (int i = 0; i < n; ++i) {
        eng::Sprite* picture = AgentCreater::getSpriteByPlist(keys[static_cast<size_t>(i)]);
        if (!picture) continue;
        if (keys[static_cast<size_t>(i)].rfind("hotdog", 0) == 0) picture->setScale(0.8f);
        // Centres the row around x 0 with 84 between pictures. Three pictures stand at -84, 0 and
        // 84, two at -42 and 42. A missing picture leaves its gap, since the place depends on the
        // index.
        picture->setPosition(static_cast<float>(84 * i + 42 - 42 * n), -7.f);
        board->addChild(picture);
    }

    const bool boardEnds = LevelTable::boardEndsIntro(level);
    // The visit is recorded after 4 + 1 + 3 = 8 seconds, while the board is still in view; the
    // guests start a second later, when it has left. Leaving the level before the 8 seconds keeps
    // the introduction for next time.
    board->runAction(eng::Sequence::create(
        eng::DelayTime::create(4.f), eng::EaseBackOut::create(eng::MoveTo::create(1.f, {400.f, 240.f})),
        eng::DelayTime::create(3.f), eng::CallFunc::create([boardEnds, level] {
            if (boardEnds) stored::setLevelFirst(level, false);
        }),
        eng::EaseBackIn::create(eng::MoveTo::create(1.f, {-100.f, 240.f})),
        eng::CallFunc::create([this, boardEnds] {
            // Cleared before RemoveSelf takes the board away, so the member never points to a
            // removed node.
            mMenuBoard = nullptr;
            if (boardEnds) {
                mFirstVisit = false;
                guestAppear(0.f);
            }
        }),
        eng::RemoveSelf::create()));

    // A level whose new counter item is missing from its layout still has to start its guests.
    if (!boardEnds && !mCounterIntro)
        scheduleOnce([this](float) { firstVisitEnd(); }, IntroWait + IntroFade, "firstVisitEnd");
}

void GameScene::firstVisitEnd() {
    // Guards against a second call: the guests start once, whoever calls first.
    if (!mFirstVisit) return;
    mFirstVisit = false;
    stored::setLevelFirst(GameData::CurLevel, false);
    guestAppear(0.f);
}

// Runs on each entrance, also on the return from a scene pushed on top such as pause. Old
// listeners are dropped first, because a second set would handle each event twice.
void GameScene::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    LSAdHandler::callAndroidFunction(10006);
    eng::EventDispatcher* events = getEventDispatcher();
    dropListeners();
    for (const char* name : kListenFuncEvents)
        mListeners.emplace_back(
            events->addCustomEventListener(name, [this](eng::EventCustom* event) { listenFunc(event); }));
    for (const char* name : kGuestLeaveEvents)
        mListeners.emplace_back(
            events->addCustomEventListener(name, [this](eng::EventCustom* event) { guestLeave(event); }));
    eng::AudioEngine::getInstance().resumeAllEffects();
}

// Counterpart of the entrance: effects are paused, not stopped, so they can resume later, and no
// events arrive while the scene is covered.
void GameScene::onExitTransitionDidStart() {
    eng::AudioEngine::getInstance().pauseAllEffects();
    unscheduleUpdate();
    dropListeners();
    eng::Layer::onExitTransitionDidStart();
}
