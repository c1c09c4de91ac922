// The two counters: built from the level's layout files by putting live kitchen objects where
// the placeholders stand, introduced item by item on a first visit, switched by the HUD's
// counter buttons, and emptied into the dustbin.
#include "game/GameScene.h"

#include "config/AgentCreater.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/reader/SceneReader.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Panel.h"
#include "game/LevelTable.h"
#include "kitchen/BaconMachine.h"
#include "kitchen/ChipsMachine.h"
#include "kitchen/CoffeeMachine.h"
#include "kitchen/Dish.h"
#include "kitchen/IcecreamMachine.h"
#include "kitchen/Material.h"
#include "kitchen/SausageMachine.h"
#include "kitchen/SodaMachine.h"
#include "kitchen/Tray.h"
#include "state/GameData.h"
#include "state/StoredKeys.h"

#include <cstdio>
#include <initializer_list>

namespace {

// Selects the branch that builds an item. The food loop handles the first five kinds; the drink
// loop handles Material and the last three. A kind its loop does not handle leaves the item null,
// so the row is logged and skipped.
enum class Kind { Material, Tray, Sausage, Bacon, Chips, Coffee, Icecream, Soda };

// One row per counter item. Rows are filled by position, so a new field or a changed order means
// editing every row of both tables.
struct Place {
    const char* placeholder;
    Kind kind;
    // For a Material this is both the argument to create() and the child's name; for the sausage
    // grill it is only the child's name. The other kinds do not read it.
    const char* key; // the material key, or the node name of a grill
    int fromLevel;
    // The introduction runs only when this equals the current level on a first visit. With 2, the
    // fryer fades in on level 2 and is simply there from level 3 on.
    int introLevel; // 0: present from the start
    // Applied to the food counter's materials only; the drink loop and the machine branches ignore
    // it.
    float scale;
    // Tutorial steps that point at this item. One item may serve several: plate1 is the target of
    // steps 2, 4, 9 and 11.
    std::initializer_list<int> hintSteps;
};

// In scene order: later entries draw over earlier ones.
const Place kFoodPlaces[] = {
    {"salad", Kind::Material, "salad", 8, 8, 1.f, {}},
    {"ketchup", Kind::Material, "ketchup", 12, 12, 1.f, {}},
    {"hotdog_bread", Kind::Material, "hotdog.bread", 1, 0, 0.8f, {8}},
    {"vege", Kind::Material, "vege", 6, 6, 0.8f, {}},
    {"hamburger_bread", Kind::Material, "hamburger.bread", 1, 0, 0.9f, {1}},
    {"cheese", Kind::Material, "cheese", 14, 14, 0.8f, {}},
    {"tomato", Kind::Material, "tomato", 20, 20, 0.9f, {}},
    {"cuke", Kind::Material, "cuke", 32, 32, 0.9f, {}},
    {"onion", Kind::Material, "onion", 35, 35, 0.9f, {}},
    {"plate1", Kind::Tray, "", 1, 0, 1.f, {2, 4, 9, 11}},
    {"plate2", Kind::Tray, "", 1, 0, 1.f, {}},
    {"hotdogMachine", Kind::Sausage, "sausageMachine", 1, 0, 1.f, {10}},
    {"baconMachine", Kind::Bacon, "", 1, 0, 1.f, {}},
    {"chipMachine", Kind::Chips, "", 2, 2, 1.f, {}},
};

// No two rows of the two tables share an introLevel other than 0, so a level introduces at most
// one item and firstVisitEnd() is reached at most once through introduceItem(). Keep that in mind
// when adding a row.
const Place kDrinkPlaces[] = {
    {"dessert1", Kind::Material, "dessert1", 1, 0, 1.f, {18}},
    {"dessert2", Kind::Material, "dessert2", 4, 4, 1.f, {}},
    {"dessert3", Kind::Material, "dessert3", 16, 16, 1.f, {}},
    {"coffeeMachine", Kind::Coffee, "", 10, 10, 1.f, {}},
    {"icecreamMachine", Kind::Icecream, "", 18, 18, 1.f, {}},
    {"sodaMachine", Kind::Soda, "", 1, 0, 1.f, {16}},
};

// The pattern must contain exactly one conversion, for an int. A result longer than 95 characters
// is cut, which would give a wrong path rather than an overrun.
std::string numbered(const char* pattern, int n) {
    char text[96] = {};
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

// Returns an empty node on failure, so callers can add it and search it without a null check. Each
// placeholder lookup then fails and the counter simply gets no items.
eng::Node* loadLayout(const std::string& path) {
    if (eng::Node* node = eng::SceneReader::createNode(path)) return node;
    eng::log("GameScene: no counter layout %s, the counter stays empty", path.c_str());
    return eng::Node::create();
}

} // namespace

// On false, `position` is left as it was, so a caller must not use it. On true the placeholder is
// gone, and a second call finds it only if the layout holds another node of that name.
bool GameScene::takePlaceholder(eng::Node* layout, const std::string& name, eng::Vec2& position) {
    eng::Node* placeholder = layout ? layout->getChildByName(name) : nullptr;
    if (!placeholder) return false;
    // Read before the removal, which may destroy the placeholder.
    position = placeholder->getPosition();
    placeholder->removeFromParentAndCleanup(true);
    return true;
}

// Needs mKitchenLayer to exist and mFirstVisit to be decided already, because the introductions
// are started while the items are being built.
void GameScene::initFoodLayer() {
    const int level = GameData::CurLevel;
    mFoodLayer = eng::Layer::create();
    mFoodLayer->setPosition(0.f, 0.f);
    mKitchenLayer->addChild(mFoodLayer);

    const bool drinkFirst = LevelTable::drinkCounterFirst(level);
    // Exactly one of the two is 1, the counter in front. initDrinkLayer() does not set them but
    // asks the same drinkCounterFirst(), so visibility and flags agree; clickBtn() later changes
    // both together.
    GameData::FoodVol = drinkFirst ? 0 : 1;
    GameData::DrinkVol = drinkFirst ? 1 : 0;
    mFoodLayer->setVisible(GameData::FoodVol == 1);

    mFoodLayout =
        loadLayout(numbered("gameScene/foodLayer/foodLayer%d.csb", LevelTable::foodLayoutNumber(level)));
    mFoodLayer->addChild(mFoodLayout);

    mFoodPanel = eng::ui::Panel::create();
    mFoodPanel->setContentSize({800.f, 480.f});
    // Order 1 puts the panel's materials, trays and sausage grill above the layout, the bacon
    // grill and the fryer, which are all added to mFoodLayer at order 0.
    mFoodLayer->addChild(mFoodPanel, 1);

    // Turns a member handler into a listener. The inner lambda copies `this` and the handler, so
    // it stays valid after this local has gone out of scope.
    auto onTouch = [this](void (GameScene::*handler)(eng::Ref*, eng::ui::Widget::TouchEventType)) {
        return [this, handler](eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
            (this->*handler)(sender, type);
        };
    };

    for (const Place& place : kFoodPlaces) {
        if (level < place.fromLevel) continue;
        eng::Vec2 position;
        // A layout without the placeholder skips the row silently. The position is used unchanged
        // in the panel and in mFoodLayer, so layout, panel and layer must share one origin.
        if (!takePlaceholder(mFoodLayout, place.placeholder, position)) continue;
        eng::Node* item = nullptr;
        switch (place.kind) {
        case Kind::Material:
            if (Material* material = Material::create(place.key, eng::ui::TextureResType::PLIST)) {
                material->addTouchEventListener(onTouch(&GameScene::foodTouchFunc));
                material->setScale(place.scale);
                material->setPosition(position);
                mFoodPanel->addChild(material, 0, place.key);
                item = material;
            }
            break;
        case Kind::Tray:
            if (Tray* tray = Tray::create()) {
                tray->addTouchEventListener(onTouch(&GameScene::trayTouchFunc));
                tray->setPosition(position);
                mFoodPanel->addChild(tray);
                item = tray;
            }
            break;
        case Kind::Sausage:
            if (SausageMachine* grill = SausageMachine::create()) {
                grill->addTouchEventListener(onTouch(&GameScene::machineTouchFunc));
                grill->setPosition(position);
                mFoodPanel->addChild(grill, 0, place.key);
                item = grill;
            }
            break;
        case Kind::Bacon:
            // Built at the stored upgrade level. Unlike the sausage grill, the bacon grill and the
            // fryer get no touch handler here, and they are kept in members.
            mBaconMachine = BaconMachine::create(stored::upgrade(keys::BaconLevel));
            if (mBaconMachine) {
                mBaconMachine->setPosition(position);
                mFoodLayer->addChild(mBaconMachine);
                item = mBaconMachine;
            }
            break;
        case Kind::Chips:
            mChipsMachine = ChipsMachine::create(stored::upgrade(keys::ChipsLevel));
            if (mChipsMachine) {
                mChipsMachine->setPosition(position);
                mFoodLayer->addChild(mChipsMachine);
                item = mChipsMachine;
            }
            break;
        default:
            break;
        }
        // Must come before the hint and introduction steps, which use the item. Its placeholder
        // has already been removed, so the spot stays empty.
        if (!item) {
            eng::log("GameScene: the counter item %s could not be made", place.placeholder);
            continue;
        }
        if (GameData::ShowHint)
            for (int step : place.hintSteps)
                setHintTarget(step, item);
        if (place.introLevel == level && mFirstVisit) {
            introduceItem(item, mFoodLayer, false);
            if (place.kind == Kind::Chips) {
                // The saucer is a separate node of the layout, so the fryer's fade does not reach
                // it. It repeats the same wait and fade to appear together with the fryer.
                if (eng::Node* saucer = mFoodLayout->getChildByName("saucer")) {
                    saucer->setOpacity(0);
                    saucer->runAction(eng::Sequence::create(eng::DelayTime::create(IntroWait),
                                                            eng::FadeIn::create(IntroFade)));
                }
            }
        }
    }
}

// Works like initFoodLayer(), except that the items go straight into mDrinkLayout instead of a
// panel of their own.
void GameScene::initDrinkLayer() {
    const int level = GameData::CurLevel;
    mDrinkLayer = eng::Layer::create();
    mDrinkLayer->setPosition(0.f, 0.f);
    mKitchenLayer->addChild(mDrinkLayer);
    mDrinkLayer->setVisible(LevelTable::drinkCounterFirst(level));

    mDrinkLayout =
        loadLayout(numbered("gameScene/drinkLayer/drinkLayer%d.csb", LevelTable::drinkLayoutNumber(level)));
    mDrinkLayer->addChild(mDrinkLayout);

    auto onTouch = [this](void (GameScene::*handler)(eng::Ref*, eng::ui::Widget::TouchEventType)) {
        return [this, handler](eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
            (this->*handler)(sender, type);
        };
    };

    for (const Place& place : kDrinkPlaces) {
        if (level < place.fromLevel) continue;
        eng::Vec2 position;
        if (!takePlaceholder(mDrinkLayout, place.placeholder, position)) continue;
        ImageViewEx* item = nullptr;
        switch (place.kind) {
        case Kind::Material:
            if (Material* material = Material::create(place.key, eng::ui::TextureResType::PLIST)) {
                material->addTouchEventListener(onTouch(&GameScene::foodTouchFunc));
                material->setPosition(position);
                mDrinkLayout->addChild(material, 0, place.key);
                item = material;
            }
            break;
        case Kind::Coffee:
            item = CoffeeMachine::create(stored::upgrade(keys::CoffeeLevel));
            break;
        case Kind::Icecream:
            item = IcecreamMachine::create(stored::upgrade(keys::IcecreamLevel));
            break;
        case Kind::Soda:
            item = SodaMachine::create(stored::upgrade(keys::SodaLevel));
            break;
        default:
            break;
        }
        if (!item) {
            eng::log("GameScene: the counter item %s could not be made", place.placeholder);
            continue;
        }
        // Materials were given their handler, position and parent in the switch; the machines
        // share these steps here, with machineTouchFunc as the handler.
        if (place.kind != Kind::Material) {
            item->addTouchEventListener(onTouch(&GameScene::machineTouchFunc));
            item->setPosition(position);
            mDrinkLayout->addChild(item);
        }
        if (GameData::ShowHint)
            for (int step : place.hintSteps)
                setHintTarget(step, item);
        // Only the coffee and ice cream machines are locked against touches while they are still
        // transparent.
        if (place.introLevel == level && mFirstVisit)
            introduceItem(item, mDrinkLayer, place.kind == Kind::Coffee || place.kind == Kind::Icecream);
    }
}

// The item is hidden at once, waits 9.5 s, then gets the particle burst and fades in for 1 s, so
// firstVisitEnd() comes 10.5 s after the start. The item itself runs the sequence, so the raw
// pointer to it is used only while it exists.
void GameScene::introduceItem(eng::Node* item, eng::Layer* counter, bool machine) {
    mCounterIntro = true;
    item->setOpacity(0);
    auto* widget = dynamic_cast<eng::ui::Widget*>(item);
    if (machine && widget) widget->setTouchEnabled(false);
    item->runAction(
        eng::Sequence::create(eng::DelayTime::create(IntroWait),
                              eng::CallFunc::create([this, item, counter] { upgradeEffect(item, counter); }),
                              eng::FadeIn::create(IntroFade), eng::CallFunc::create([this, widget, machine] {
                                  if (machine && widget) widget->setTouchEnabled(true);
                                  firstVisitEnd();
                              })));
}

void GameScene::upgradeEffect(eng::Node* item, eng::Layer* counter) {
    eng::ParticleSystem* effect = eng::ParticleSystem::create("paricleEffect/updateEffect.plist");
    // Without the effect file only the burst is lost; the sequence goes on to the fade.
    if (!effect) return;
    effect->setAutoRemoveOnFinish(true);
    // The item's position is in its parent's space, which may be a panel or a layout, so it goes
    // through world space into the counter's. An item without a parent has its position used as it
    // is.
    effect->setPosition(item->getParent() ? counter->convertToNodeSpace(
                                                item->getParent()->convertToWorldSpace(item->getPosition()))
                                          : item->getPosition());
    counter->addChild(effect, 1);
}

// Tag 2 shows the food counter and tag 3 the drink counter; any other tag empties the selected
// item into the dustbin.
void GameScene::clickBtn(int tag) {
    if (tag == 2 || tag == 3) {
        const bool food = tag == 2;
        GameData::FoodVol = food ? 1 : 0;
        GameData::DrinkVol = food ? 0 : 1;
        if (mFoodLayer) mFoodLayer->setVisible(food);
        if (mDrinkLayer) mDrinkLayer->setVisible(!food);
        // The selection is dropped on each press of a counter button, even for the counter already
        // showing, so nothing stays selected on a hidden counter.
        if (mSelected) {
            mSelected->unclick();
            mSelected = nullptr;
        }
        // During the tutorial, going to the drink counter counts as doing the step. From step 15
        // it moves to 16, which kDrinkPlaces gives to the soda machine.
        if (!food && GameData::ShowHint) {
            GameData::ForbidUI = true;
            ++mHintStep;
            // Past the end of the list the target becomes null, and the finger, text and box stay
            // as they were.
            mHintTarget = static_cast<size_t>(mHintStep) < mHintTargets.size()
                              ? mHintTargets[static_cast<size_t>(mHintStep)]
                              : nullptr;
            if (mHintTarget) {
                const eng::Vec2 at = mHintTarget->getPosition();
                // The finger stops to the lower right of the target: for one at (300, 200) it goes
                // to (340, 160), while the box sits on the target itself.
                if (mFinger) mFinger->runAction(eng::MoveTo::create(0.3f, at + eng::Vec2(40.f, -40.f)));
                if (mHintLabel) mHintLabel->setString(hintText(mHintStep));
                if (mHintBox) mHintBox->setPosition(at);
            }
        }
        return;
    }
    throwAway();
}

// The tray's state decides which child name is looked up, so state and child must change together.
// The result can also be null when the state names a child that is not there.
eng::Node* GameScene::traySandwich(Tray* tray) {
    if (!tray || tray->getTrayState() == Tray::Empty) return nullptr;
    return tray->getChildByName(tray->getTrayState() == Tray::HoldsHamburger ? "hamburger" : "hotdog");
}

// `sandwich` must still be a live node, as its parent is read. After throwAway() that parent is
// mFoodLayer, so the test fails even while the sandwich is still sliding away.
bool GameScene::sandwichStillOn(Tray* tray, eng::Node* sandwich) {
    return tray && sandwich && sandwich->getParent() == tray && traySandwich(tray) == sandwich;
}

void GameScene::throwAway() {
    if (!mSelected) return;
    const int type = mSelected->getObjType();
    // Guards the two casts below: type 3 is handled as a Tray and type 2 as a Dish. Anything else
    // selected is left alone, without a sound.
    if (type != 2 && type != 3) return;
    eng::AudioEngine::getInstance().playEffectWithVolume("sound/dustbinSound.mp3", GameData::EffectVol);
    if (type == 3) {
        auto* tray = static_cast<Tray*>(mSelected);
        if (eng::Node* sandwich = traySandwich(tray)) {
            // Out of the tray at once, so an ingredient still flying to it finds nothing to land on.
            sandwich->retain();
            // The extra reference keeps the sandwich alive between its two parents; it is given
            // back once mFoodLayer holds the node.
            sandwich->removeFromParentAndCleanup(false);
            sandwich->setName("");
            // The sandwich leaves the tray's own space, so it is placed where the tray stands and
            // starts its slide from there.
            sandwich->setPosition(tray->getPosition());
            mFoodLayer->addChild(sandwich);
            sandwich->release();
            sandwich->runAction(
                eng::Sequence::create(eng::MoveTo::create(0.1f, {39.f, 31.f}), eng::RemoveSelf::create()));
        }
        // Reset only after traySandwich() has run: with the state already Empty it would return
        // null and the sandwich would stay on the tray.
        tray->setTrayState(Tray::Empty);
        return;
    }
    auto* dish = static_cast<Dish*>(mSelected);
    // An empty dish is left untouched, though the dustbin sound has already played.
    if (dish->getContainNum() >= 1) dish->clear();
}
