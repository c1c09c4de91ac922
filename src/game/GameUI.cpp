// The level HUD.
#include "game/GameUI.h"

#include "config/AgentCreater.h"
#include "config/MenuItemImageEx.h"
#include "engine/action/Actions.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/event/EventDispatcher.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/reader/SceneReader.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Text.h"
#include "flow/BackButton.h"
#include "flow/LSAdHandler.h"
#include "flow/SceneFactory.h"
#include "game/CutScene.h"
#include "game/LevelTable.h"
#include "game/Turnover.h"
#include "state/GameData.h"

#include <string>

namespace {
// Shared by adding and removing the listener, which must use the same name.
constexpr const char* kGameoverEvent = "gameover";
} // namespace

// Without the layout an empty root is used; each search then finds nothing and the pointers stay
// null, which the later code checks for.
bool GameUI::init() {
    if (!eng::Layer::init()) return false;
    eng::Node* root = eng::SceneReader::createNode(SceneFile);
    if (!root) root = eng::Node::create();
    addChild(root);
    mRubbishCover = dynamic_cast<eng::Sprite*>(root->findDescendantByName("delete_cover"));

    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu);

    auto onClick = [this](eng::Ref* sender) { callback(sender); };
    if (auto* pause = dynamic_cast<eng::ui::Button*>(root->findDescendantByName("Btn_pause"))) {
        // Read before the button is removed, since the menu item that replaces it takes the same
        // place.
        const eng::Vec2 at = pause->getPosition();
        pause->removeFromParentAndCleanup(true);
        mPauseItem = AgentCreater::getMenuItemImageExByPlist("pauseBtn", onClick);
        if (mPauseItem) {
            mPauseItem->setPosition(at);
            menu->addChild(mPauseItem, 0, PauseTag);
        }
    }

    mFoodBtn = dynamic_cast<eng::ui::Button*>(root->findDescendantByName("Btn_food"));
    if (mFoodBtn) {
        mFoodBtn->setTag(FoodTag);
        mFoodBtn->addClickEventListener(onClick);
        // The food button starts switched off, as if its counter were already showing.
        setUsable(mFoodBtn, false);
    }
    mDrinkBtn = dynamic_cast<eng::ui::Button*>(root->findDescendantByName("Btn_drink"));
    if (mDrinkBtn) {
        mDrinkBtn->setTag(DrinkTag);
        mDrinkBtn->addClickEventListener(onClick);
    }
    // Opens the starting counter by the same path as a tap, so the two buttons end up in opposite
    // states. This needs both tags set, since callback() decides by tag.
    if (eng::ui::Button* start = LevelTable::drinkCounterFirst(GameData::CurLevel) ? mDrinkBtn : mFoodBtn)
        callback(start);

    mRubbishBtn = dynamic_cast<eng::ui::Button*>(root->findDescendantByName("Btn_rubbish"));
    if (mRubbishBtn) {
        mRubbishBtn->setTag(RubbishTag);
        mRubbishBtn->addClickEventListener(onClick);
    }

    if (auto* levelNum = dynamic_cast<eng::ui::Text*>(root->findDescendantByName("levelNum")))
        levelNum->setString("LV." + std::to_string(GameData::CurLevel));

    if (eng::ParticleSystem* sparkle = eng::ParticleSystem::create("paricleEffect/levelEffect.plist")) {
        sparkle->setAutoRemoveOnFinish(true);
        sparkle->setPosition(689.f, 466.f);
        addChild(sparkle);
        // The moves add up to zero, 98 right and left, 35 down and up, so each round of 2.8
        // seconds ends where it began and the sparkle does not drift.
        sparkle->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::MoveBy::create(1.f, {98.f, 0.f}), eng::MoveBy::create(0.4f, {0.f, -35.f}),
            eng::MoveBy::create(1.f, {-98.f, 0.f}), eng::MoveBy::create(0.4f, {0.f, 35.f}))));
    }

    initTurnover();
    return true;
}

void GameUI::initTurnover() {
    if (Turnover* banner = Turnover::create({0, 0, 0, 150})) addChild(banner);
}

// Touch and look change together, so a button that cannot be pressed also appears dimmed. Null is
// allowed because a layout may lack the button.
void GameUI::setUsable(eng::ui::Button* button, bool usable) {
    if (!button) return;
    button->setTouchEnabled(usable);
    button->setBright(usable);
}

void GameUI::setPausePicture(const char* frame) {
    if (!mPauseItem) return;
    // An unknown frame leaves the present picture in place.
    if (eng::SpriteFrame* picture = eng::SpriteFrameCache::getInstance().getSpriteFrameByName(frame))
        mPauseItem->setNormalSpriteFrame(picture);
}

void GameUI::sendClick(int tag) {
    // Listeners get the address of this local variable, so they must read the number during the
    // dispatch and not keep the pointer.
    int value = tag;
    getEventDispatcher()->dispatchCustomEvent("clickBtn", &value);
}

// Handles the pause item and all three buttons by tag. The early returns during hints skip the
// click sound too, so a blocked tap stays silent.
void GameUI::callback(eng::Ref* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (!node) return;
    const int tag = node->getTag();
    switch (tag) {
    case PauseTag:
        LSAdHandler::callAndroidFunction(601);
        // The picture stays changed while the pause scene is on top; onEnterTransitionDidFinish()
        // puts the pause picture back.
        setPausePicture("uiStartBtn.png");
        SceneFactory::push(SceneFactory::scenePause(), false);
        break;
    case FoodTag:
        // The food counter stays closed to taps for as long as hints show.
        if (GameData::ShowHint) return;
        LSAdHandler::callAndroidFunction(602);
        // Only the other counter's button remains usable, so the open counter cannot be chosen
        // again.
        setUsable(mDrinkBtn, true);
        setUsable(mFoodBtn, false);
        sendClick(FoodTag);
        break;
    case DrinkTag:
        // Looser than the food case: during hints the drink button works as soon as ForbidUI is
        // cleared.
        if (GameData::ShowHint && GameData::ForbidUI) return;
        LSAdHandler::callAndroidFunction(603);
        setUsable(mFoodBtn, true);
        setUsable(mDrinkBtn, false);
        sendClick(DrinkTag);
        break;
    // Any tag other than the three above counts as the rubbish button.
    default:
        if (GameData::ShowHint) return;
        LSAdHandler::callAndroidFunction(604);
        // The cover is squashed to three quarters of its height and springs back, 0.4 seconds in
        // all. The click is sent even without a cover.
        if (mRubbishCover)
            mRubbishCover->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.f, 0.75f),
                                                           eng::ScaleTo::create(0.2f, 1.f)));
        sendClick(RubbishTag);
        break;
    }
    // Plays only at exactly full volume; any lower value counts as off here.
    if (GameData::EffectVol == 1.f) eng::AudioEngine::getInstance().playEffect("sound/clickSound.mp3");
}

// Runs on each entrance, so it also undoes what pausing changed: the picture and the back button's
// binding.
void GameUI::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    setPausePicture("uiPauseBtn.png");
    BackButton::bind(mPauseItem);
    // Added anew on each entrance and removed on exit. Without that pairing a return from pause
    // would leave two listeners, and the end of the level would create two closing gates.
    getEventDispatcher()->addCustomEventListener(kGameoverEvent, [this](eng::EventCustom*) {
        if (CutScene* gate = CutScene::create(CutScene::Closing)) addChild(gate, 10);
    });
}

void GameUI::onExitTransitionDidStart() {
    // Removes by name, so any other custom listener for this event on the same dispatcher goes as
    // well.
    getEventDispatcher()->removeCustomEventListeners(kGameoverEvent);
    BackButton::release();
    eng::Layer::onExitTransitionDidStart();
}
