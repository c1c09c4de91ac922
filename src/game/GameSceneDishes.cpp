// Loading a dish by touch: the sandwich of a ready tray, a cup from a drink machine, a chips
// portion or a dessert flies onto the dish tapped after it. Items still in the air count against
// the dish's five places, so quick taps can never put a sixth item on it.
#include "game/GameScene.h"

#include "config/AgentCreater.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"
#include "kitchen/ChipsMachine.h"
#include "kitchen/Dish.h"
#include "kitchen/Hamburger.h"
#include "kitchen/Hotdog.h"
#include "kitchen/Material.h"
#include "kitchen/ProductMachine.h"
#include "kitchen/Tray.h"
#include "state/GameData.h"

namespace {

using TouchType = eng::ui::Widget::TouchEventType;

constexpr float kDishFlight = 0.1f;
constexpr float kMoveSoundFactor = 0.8f;

} // namespace

int GameScene::itemsFlyingTo(const Dish* dish) const {
    auto found = mDishFlights.find(dish);
    return found == mDishFlights.end() ? 0 : found->second;
}

// Handles a tap on a dish in two steps: the selected item is sent off if landed and flying items
// together leave a place, then the dish itself becomes the selection. With three items landed and
// two in the air the sum is 5, so nothing is loaded or charged and the tap only selects.
void GameScene::dishTouchFunc(eng::Ref* sender, TouchType type) {
    if (type != TouchType::BEGAN) return;
    auto* dish = dynamic_cast<Dish*>(sender);
    if (!dish || !passHintGate(dish, 0.5f, false)) return;

    if (mSelected && dish->getContainNum() + itemsFlyingTo(dish) < Dish::Capacity) {
        auto addCost = [this](const std::string& code) {
            auto price = mPriceMap.find(code);
            if (price != mPriceMap.end()) mCost += price->second;
        };
        auto moveSound = [] {
            eng::AudioEngine::getInstance().playEffectWithVolume("sound/moveSound.mp3",
                                                                 GameData::EffectVol * kMoveSoundFactor);
        };
        switch (mSelected->getObjType()) {
        case ImageViewEx::kTypeTray: {
            moveSound();
            auto* tray = dynamic_cast<Tray*>(mSelected);
            // A tray with pieces still flying to it is not ready, so its sandwich stays put. No
            // cost is added in this case, as the pieces were charged when they went onto the tray.
            eng::Node* sandwich = tray && tray->getIsReady() ? traySandwich(tray) : nullptr;
            if (!sandwich) break;
            std::string code;
            if (auto* hamburger = dynamic_cast<Hamburger*>(sandwich))
                code = std::string("hamburger") + hamburger->getCode();
            else if (auto* hotdog = dynamic_cast<Hotdog*>(sandwich))
                code = std::string("hotdog") + hotdog->getCode();
            // Removal drops the tray's hold on the sandwich, so the extra retain keeps it alive
            // until the food layer has taken it.
            sandwich->retain();
            sandwich->removeFromParentAndCleanup(false);
            sandwich->setPosition(positionIn(tray, mFoodLayer));
            mFoodLayer->addChild(sandwich, 1);
            sandwich->release();
            // Left at HoldsHotdog, the tray would refuse a new bun and drop further ingredients,
            // since its hotdog child is gone.
            tray->setTrayState(Tray::Empty);
            flyToDish(sandwich, mFoodLayer, dish, code, 0.5f);
            break;
        }
        case ImageViewEx::kTypeDrinkMachine: {
            moveSound();
            auto* machine = dynamic_cast<ProductMachine*>(mSelected);
            if (!machine || machine->getIsWorking()) break;
            const std::string code = machine->takeProduct();
            if (code.empty()) break;
            addCost(code);
            eng::Sprite* icon = AgentCreater::getSpriteByPlist(code + ".icon");
            // The product is already taken and charged, so a missing picture is replaced by a
            // blank sprite that can still carry it to the dish.
            if (!icon) icon = eng::Sprite::create();
            icon->setPosition(positionIn(machine, mDrinkLayer));
            mDrinkLayer->addChild(icon, 1);
            flyToDish(icon, mDrinkLayer, dish, code, 0.8f);
            break;
        }
        case ImageViewEx::kTypeReadyMade: {
            moveSound();
            auto* button = dynamic_cast<Material*>(mSelected);
            if (!button) break;
            const std::string key = button->getName();
            addCost(key);
            eng::Layer* counter = key == "chips" ? mFoodLayer : mDrinkLayer;
            eng::Sprite* icon = AgentCreater::getSpriteByPlist(key + ".icon");
            if (!icon) icon = eng::Sprite::create();
            icon->setPosition(positionIn(button, counter));
            counter->addChild(icon, 1);
            flyToDish(icon, counter, dish, key, 0.8f);
            if (key == "chips") {
                // The selection is cleared before the portion is removed, or the unclick after the
                // switch could reach a destroyed button. key is a copy, so it outlives the button
                // as well.
                mSelected = nullptr;
                button->removeFromParentAndCleanup(true);
                // The last portion starts a new batch: with three on the counter, the count goes
                // 2, 1, 0 and the third load calls produce.
                if (--mChipsNum <= 0) {
                    mChipsNum = 0;
                    if (mChipsMachine) mChipsMachine->produce();
                }
            }
            break;
        }
        default:
            break;
        }
    }
    if (mSelected) {
        mSelected->unclick();
        mSelected = nullptr;
    }
    dish->click();
    mSelected = dish;
}

// Counts the item as in the air at once and hands it to the dish when the move ends. The callback
// keeps plain pointers, so the dish must outlive the flight.
void GameScene::flyToDish(eng::Node* item, eng::Layer* layer, Dish* dish, const std::string& code,
                          float scale) {
    ++mDishFlights[dish];
    item->runAction(eng::Sequence::create(eng::MoveTo::create(kDishFlight, positionIn(dish, layer)),
                                          eng::CallFunc::create([this, item, dish, code, scale] {
                                              // The flight is counted off in the same callback
                                              // that adds the item, so it passes from one count to
                                              // the other with no tap in between. The entry goes
                                              // at zero.
                                              if (--mDishFlights[dish] <= 0) mDishFlights.erase(dish);
                                              item->retain();
                                              item->removeFromParentAndCleanup(false);
                                              item->setScale(scale);
                                              dish->addFoodDrink(item, code);
                                              item->release();
                                          })));
}
