// The kitchen by touch: picking an ingredient, a machine or the floor, building sandwiches on the
// trays by the ingredient rules, the pictures that fly onto a tray and the sauce squeeze, the cost
// of what goes on, the bacon and chips batches laid out on the counter, and the tutorial's gate.
#include "game/GameScene.h"

#include "config/AgentCreater.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Panel.h"
#include "kitchen/BaconMachine.h"
#include "kitchen/ChipsMachine.h"
#include "kitchen/Hamburger.h"
#include "kitchen/Hotdog.h"
#include "kitchen/Material.h"
#include "kitchen/SausageMachine.h"
#include "kitchen/Tray.h"
#include "state/GameData.h"

#include <algorithm>

namespace {

using TouchType = eng::ui::Widget::TouchEventType;

constexpr float kIngredientFlight = 0.2f;
constexpr float kSausageFlight = 0.1f;
constexpr float kSqueezeTime = 1.f;
const eng::Vec2 kHotdogOnTray{53.f, 34.f};
const eng::Vec2 kHamburgerOnTray{52.f, 34.f};
const eng::Vec2 kFingerOffset{40.f, -40.f};

bool isSauce(const std::string& key) {
    return key == "salad" || key == "ketchup";
}

} // namespace

// A node's position is given in its parent's space, so it goes through world space into the
// target's. A node with no parent, or a null space, gives its position unchanged.
eng::Vec2 GameScene::positionIn(const eng::Node* node, const eng::Node* space) {
    if (!node->getParent() || !space) return node->getPosition();
    return space->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
}

void GameScene::kitchenSound(const char* path, float factor) {
    eng::AudioEngine::getInstance().playEffectWithVolume(path, static_cast<float>(GameData::FoodVol) *
                                                                   GameData::EffectVol * factor);
}

// Outside the tutorial every touch passes. Inside it only the current target does, and that touch
// moves the step on, so call this once per tap and after the null check. When the next step has no
// target, mHintTarget is null and all touches are refused until one is set, as newBacon does for
// the first slice.
bool GameScene::passHintGate(eng::Node* touched, float fingerTime, bool showBox) {
    if (!GameData::ShowHint) return true;
    if (!touched || touched != mHintTarget) return false;
    ++mHintStep;
    mHintTarget = static_cast<size_t>(mHintStep) < mHintTargets.size()
                      ? mHintTargets[static_cast<size_t>(mHintStep)]
                      : nullptr;
    if (mHintTarget) {
        const eng::Vec2 at = mHintTarget->getPosition();
        if (mFinger) mFinger->runAction(eng::MoveTo::create(fingerTime, at + kFingerOffset));
        if (mHintLabel) mHintLabel->setString(hintText(mHintStep));
        if (mHintBox) {
            mHintBox->setPosition(at);
            if (showBox) mHintBox->setVisible(true);
        }
    } else {
        if (mFinger) mFinger->setVisible(false);
        if (mHintBox) mHintBox->setVisible(false);
    }
    return true;
}

void GameScene::touchFunc(eng::Ref*, TouchType type) {
    if (type != TouchType::BEGAN) return;
    if (GameData::ShowHint && mHintTarget != mFloorPanel) return;
    if (mSelected) {
        mSelected->unclick();
        mSelected = nullptr;
    }
}

void GameScene::foodTouchFunc(eng::Ref* sender, TouchType type) {
    if (type != TouchType::BEGAN) return;
    auto* button = dynamic_cast<Material*>(sender);
    if (!button || !passHintGate(button, 0.3f, true)) return;
    if (mSelected) {
        mSelected->unclick();
        mSelected = nullptr;
    }
    button->click();
    mSelected = button;
}

void GameScene::machineTouchFunc(eng::Ref* sender, TouchType type) {
    if (type != TouchType::BEGAN) return;
    auto* machine = dynamic_cast<ImageViewEx*>(sender);
    if (!machine || !passHintGate(machine, 0.3f, true)) return;
    if (mSelected) mSelected->unclick();
    mSelected = machine;
    machine->click();
}

// Puts the selected ingredient or sausage on the tray, then makes the tray the selection, so that
// a dish tapped next can take its sandwich. The selection changes even when the ingredient was
// refused.
void GameScene::trayTouchFunc(eng::Ref* sender, TouchType type) {
    if (type != TouchType::BEGAN) return;
    auto* tray = dynamic_cast<Tray*>(sender);
    if (!tray || !passHintGate(tray, 0.3f, false)) return;
    if (mSelected) {
        const int kind = mSelected->getObjType();
        if (kind == ImageViewEx::kTypeIngredient) {
            if (auto* button = dynamic_cast<Material*>(mSelected)) addIngredient(tray, button);
        } else if (kind == ImageViewEx::kTypeSausageGrill) {
            if (auto* grill = dynamic_cast<SausageMachine*>(mSelected)) addSausage(tray, grill);
        }
    }
    // Tested again because addToHamburger clears mSelected when it uses up a bacon slice.
    if (mSelected) {
        mSelected->unclick();
        mSelected = nullptr;
    }
    tray->click();
    mSelected = tray;
}

// Sorts the ingredient by what the tray holds: a hotdog bun needs an empty tray, a hotdog takes
// its own short list, and anything else but a sauce goes to addToHamburger. Cost is added only
// once a piece is accepted.
void GameScene::addIngredient(Tray* tray, Material* button) {
    const std::string key = button->getName();
    const eng::Vec2 from = positionIn(button, mFoodLayer);
    const int state = tray->getTrayState();
    auto addCost = [this](const std::string& name) {
        auto price = mPriceMap.find(name);
        if (price != mPriceMap.end()) mCost += price->second;
    };

    if (key == "hotdog.bread") {
        if (state != Tray::Empty) return;
        Hotdog* hotdog = Hotdog::create();
        if (!hotdog) return;
        addCost(key);
        hotdog->setPosition(kHotdogOnTray);
        tray->addChild(hotdog, 0, "hotdog");
        // The state changes at once though the bun lands 0.2 s later, so an ingredient tapped in
        // between already goes to the hotdog.
        tray->setTrayState(Tray::HoldsHotdog);
        flyToTray(AgentCreater::getSpriteByPlist(key), from, tray, hotdog, key, kIngredientFlight,
                  [hotdog, key] { hotdog->addMaterial(key); });
        return;
    }
    if (state == Tray::HoldsHotdog) {
        auto* hotdog = dynamic_cast<Hotdog*>(tray->getChildByName("hotdog"));
        if (!hotdog) return;
        // Once is the most a hotdog holds of each; one still flying there counts as in.
        auto holds = [this, hotdog](const std::string& name) {
            return hotdog->checkMaterial(name) || isFlyingTo(hotdog, name);
        };
        if (key == "vege" && !holds("vege")) {
            addCost(key);
            flyToTray(AgentCreater::getSpriteByPlist(key), from, tray, hotdog, key, kIngredientFlight,
                      [hotdog] { hotdog->addMaterial("vege"); });
        } else if (isSauce(key) && !holds("salad") && !holds("ketchup") && hotdog->getCode().size() >= 2) {
            // A sauce needs a code of two or more characters, and one sauce shuts out the other:
            // while ketchup is being squeezed, salad is refused too.
            addCost(key);
            squeezeSauce(tray, button);
        } else if (key == "tomato" && !holds("tomato")) {
            addCost(key);
            flyToTray(frameSprite("tomato_sprite.png"), from, tray, hotdog, key, kIngredientFlight,
                      [hotdog] { hotdog->addMaterial("tomato"); });
        }
        return;
    }
    if (isSauce(key)) return;
    addToHamburger(tray, button);
}

// The first piece makes the hamburger, whichever it is, so a filling can lie on the tray before
// the bun. Pieces may repeat, except the bun.
void GameScene::addToHamburger(Tray* tray, Material* button) {
    std::string key = button->getName();
    const eng::Vec2 from = positionIn(button, mFoodLayer);
    auto* hamburger = dynamic_cast<Hamburger*>(tray->getChildByName("hamburger"));
    if (!hamburger) {
        hamburger = Hamburger::create();
        if (!hamburger) return;
        hamburger->setPosition(kHamburgerOnTray);
        tray->addChild(hamburger, 0, "hamburger");
        tray->setTrayState(Tray::HoldsHamburger);
    }
    // The bun counts as present when the code has a '1' or while it is still in the air, so a
    // quick second tap adds and charges nothing.
    if (key == "hamburger.bread" &&
        (hamburger->getCode().find('1') != std::string::npos || isFlyingTo(hamburger, key)))
        return;
    auto price = mPriceMap.find(key);
    if (price != mPriceMap.end()) mCost += price->second;
    // The price is looked up before this, under the plain name. From here on "tomato" is
    // "tomato.sprite", both for the picture and for addMaterial.
    if (key == "tomato" || key == "cuke" || key == "onion") key += ".sprite";
    flyToTray(AgentCreater::getSpriteByPlist(key), from, tray, hamburger, key, kIngredientFlight,
              [hamburger, key] { hamburger->addMaterial(key); });

    if (key == "bacon") {
        // The button is the slice itself and may be destroyed by the removal, so mSelected must
        // let go of it first. Its position was read while it still lay on the counter.
        if (mSelected == button) mSelected = nullptr;
        button->removeFromParentAndCleanup(true);
        --mBaconNum;
        if (mBaconNum <= 0) {
            mBaconNum = 0;
            if (mBaconMachine) mBaconMachine->produce();
            eng::log("produceBacon");
        }
    }
}

// All refusals come before the charge and before takeSausage, so a raw sausage, a missing hotdog
// or a second sausage costs nothing and leaves the grill as it is.
void GameScene::addSausage(Tray* tray, SausageMachine* grill) {
    if (tray->getTrayState() != Tray::HoldsHotdog) return;
    auto* hotdog = dynamic_cast<Hotdog*>(tray->getChildByName("hotdog"));
    if (!hotdog || hotdog->checkMaterial("sausage") || isFlyingTo(hotdog, "sausage")) return;
    if (!grill->getIsCooked()) return;
    auto price = mPriceMap.find("sausage");
    if (price != mPriceMap.end()) mCost += price->second;
    grill->takeSausage();
    flyToTray(frameSprite("sausage_anim3_1.png"), positionIn(grill, mFoodLayer), tray, hotdog, "sausage",
              kSausageFlight, [hotdog] { hotdog->addMaterial("sausage"); });
}

// The bottle is hidden while a picture of it moves over the tray for 1 s. There is no land
// callback as in flyToTray: the flight's key names the sauce, and landOnTray adds it.
void GameScene::squeezeSauce(Tray* tray, Material* bottle) {
    const std::string key = bottle->getName();
    auto* hotdog = tray->getChildByName("hotdog");
    bottle->setVisible(false);
    kitchenSound("sound/saladSound.mp3", 1.f);
    eng::Sprite* sauce = frameSprite(key + "_sel.png");
    sauce->setFlippedY(true);
    const eng::Vec2 at = positionIn(tray, mFoodLayer);
    sauce->setPosition(at + eng::Vec2(-30.f, 55.f));
    mFoodLayer->addChild(sauce, 2);
    tray->setIsReady(false);
    const int id = ++mNextFlight;
    mTrayFlights.push_back({id, tray, hotdog, key});
    sauce->runAction(eng::Sequence::create(eng::MoveBy::create(kSqueezeTime, {50.f, 20.f}),
                                           eng::CallFunc::create([this, id, bottle] {
                                               landOnTray(id);
                                               bottle->setVisible(true);
                                           }),
                                           eng::RemoveSelf::create()));
}

// Sends a picture to the tray and notes the flight, which marks the tray as not ready and lets
// isFlyingTo see the piece before it lands. The sandwich itself changes only in land, at the end
// of the move.
void GameScene::flyToTray(eng::Sprite* picture, eng::Vec2 from, Tray* tray, eng::Node* sandwich,
                          const std::string& key, float seconds, std::function<void()> land) {
    // The landing hangs on the picture's action, so a missing picture becomes a blank sprite; with
    // none the piece would never land and the tray would stay unready.
    if (!picture) picture = eng::Sprite::create();
    picture->setPosition(from);
    mFoodLayer->addChild(picture, 2);
    tray->setIsReady(false);
    // An id finds the record again, as positions in mTrayFlights shift when other flights land
    // first.
    const int id = ++mNextFlight;
    mTrayFlights.push_back({id, tray, sandwich, key});
    picture->runAction(eng::Sequence::create(
        eng::MoveTo::create(seconds, positionIn(tray, mFoodLayer)),
        eng::CallFunc::create([this, id, land = std::move(land)] {
            const auto flight = std::find_if(mTrayFlights.begin(), mTrayFlights.end(),
                                             [id](const TrayFlight& f) { return f.id == id; });
            // land holds a plain sandwich pointer, so it runs only if the sandwich is still on the
            // tray. It has to come before landOnTray, which erases the record.
            if (flight != mTrayFlights.end() && sandwichStillOn(flight->tray, flight->sandwich.get())) land();
            landOnTray(id);
        }),
        eng::RemoveSelf::create()));
}

// Ends one flight and makes the tray ready when no other is bound for it. If a tomato (0.2 s) and
// a sauce squeeze (1 s) start together, the tomato's landing leaves the tray unready and the end
// of the squeeze makes it ready.
void GameScene::landOnTray(int id) {
    const auto flight = std::find_if(mTrayFlights.begin(), mTrayFlights.end(),
                                     [id](const TrayFlight& f) { return f.id == id; });
    if (flight == mTrayFlights.end()) return;
    Tray* tray = flight->tray;
    // A squeeze adds its sauce here; a flight has added its piece already.
    if (isSauce(flight->key) && sandwichStillOn(tray, flight->sandwich.get()))
        if (auto* hotdog = dynamic_cast<Hotdog*>(flight->sandwich.get())) hotdog->addMaterial(flight->key);
    mTrayFlights.erase(flight);
    const bool stillFlying = std::any_of(mTrayFlights.begin(), mTrayFlights.end(),
                                         [tray](const TrayFlight& f) { return f.tray == tray; });
    tray->setIsReady(!stillFlying);
}

bool GameScene::isFlyingTo(const eng::Node* sandwich, const std::string& key) const {
    return std::any_of(mTrayFlights.begin(), mTrayFlights.end(), [sandwich, &key](const TrayFlight& f) {
        return f.sandwich.get() == sandwich && f.key == key;
    });
}

void GameScene::newBacon(int slices) {
    mBaconNum = slices;
    eng::Vec2 place;
    if (eng::Node* rack = mFoodLayout ? mFoodLayout->getChildByName("tray") : nullptr)
        place = positionIn(rack, mFoodPanel);
    else if (mBaconMachine) {
        eng::log("GameScene: the food counter has no bacon rack \"tray\"; slices lie on the grill");
        place = positionIn(mBaconMachine, mFoodPanel);
    }
    Material* last = nullptr;
    for (int j = 0; j < slices; ++j) {
        Material* slice = Material::create("bacon", eng::ui::TextureResType::PLIST);
        if (!slice) continue;
        // Slices are stacked 10 apart, at 2, 12 and 22 above the place for a batch of three.
        slice->setPosition(place.x, place.y + 10.f * static_cast<float>(j) + 2.f);
        slice->addTouchEventListener(
            [this](eng::Ref* sender, TouchType type) { foodTouchFunc(sender, type); });
        mFoodPanel->addChild(slice, 0, "bacon");
        last = slice;
    }
    if (!GameData::ShowHint || !last) return;
    setHintTarget(3, last);
    // The slice is stored as the target of step 3 in any case. The finger moves now only if the
    // tutorial already waits there with no target; if the step is still ahead, passHintGate finds
    // the slice on reaching it.
    if (mHintStep != 3 || mHintTarget) return;
    mHintTarget = last;
    const eng::Vec2 at = last->getPosition();
    if (mFinger) {
        mFinger->setVisible(true);
        mFinger->setPosition(at + kFingerOffset);
    }
    if (mHintLabel) mHintLabel->setString(hintText(3));
    if (mHintBox) {
        mHintBox->setVisible(true);
        mHintBox->setPosition(at);
    }
}

void GameScene::newChips(int portions) {
    mChipsNum = portions;
    eng::Vec2 saucer;
    if (eng::Node* plate = mFoodLayout ? mFoodLayout->getChildByName("saucer") : nullptr)
        saucer = positionIn(plate, mFoodPanel);
    else if (mChipsMachine) {
        eng::log("GameScene: the food counter has no \"saucer\"; chips lie on the fryer");
        saucer = positionIn(mChipsMachine, mFoodPanel);
    }
    const bool small = mChipsMachine && mChipsMachine->getSerialNum() == 1;
    for (int j = 0; j < portions; ++j) {
        // Two columns 35 apart, each row 12 lower: portions 0 to 3 lie at (-20, 20), (15, 20),
        // (-20, 8) and (15, 8) from the saucer.
        const eng::Vec2 place(saucer.x - 20.f + 35.f * static_cast<float>(j % 2),
                              saucer.y + 20.f - 12.f * static_cast<float>(j / 2));
        // place is captured by value because the lambda may run 0.3 s later, after the loop has
        // moved on.
        auto makePortion = [this, place] {
            Material* portion = Material::create("chips", eng::ui::TextureResType::PLIST);
            if (!portion) return;
            portion->setPosition(place);
            portion->addTouchEventListener(
                [this](eng::Ref* sender, TouchType type) { foodTouchFunc(sender, type); });
            mFoodPanel->addChild(portion, 0, "chips");
        };
        if (!small) {
            makePortion();
            continue;
        }
        // For serial number 1 a picture drops from the fryer first and the portion appears when
        // the fall ends; mChipsNum counts it from the start.
        eng::Sprite* falling = frameSprite("chips_little.png");
        falling->setScale(0.8f);
        falling->setPosition(positionIn(mChipsMachine, mFoodLayer) + eng::Vec2(0.f, -35.f));
        mFoodLayer->addChild(falling);
        falling->runAction(eng::Sequence::create(eng::MoveBy::create(0.3f, {0.f, -30.f}),
                                                 eng::CallFunc::create(makePortion),
                                                 eng::RemoveSelf::create()));
    }
}
