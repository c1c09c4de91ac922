// A player for the game-scene tests: touches kitchen items, dishes and tables the way their touch
// listeners receive a touch that begins on them, and plays whole orders: seats the guest at the
// door, builds what a seated guest shows from the ingredients, loads the dish and sends the
// waitress. It also notes what every guest will pay and what its food costs the kitchen.
#pragma once

#include "dining/Guest.h"
#include "dining/PayRecord.h"
#include "dining/Table.h"
#include "dining/Waitress.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "game/game/GameSceneFixture.h"
#include "kitchen/CoffeeMachine.h"
#include "kitchen/Dish.h"
#include "kitchen/IcecreamMachine.h"
#include "kitchen/Material.h"
#include "kitchen/SausageMachine.h"
#include "kitchen/SodaMachine.h"
#include "kitchen/Tray.h"
#include "screens/Fail.h"
#include "screens/Victory.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace game_test {

struct PlayFixture : GameSceneFixture {
    using Touch = eng::ui::Widget::TouchEventType;

    // Seat whoever waits at the door whenever a table is free (off while following the tutorial).
    bool autoSeat = true;
    float expectedPay = 0.f;
    float expectedCost = 0.f;
    float paidTips = 0.f;
    std::set<const Guest*> seen;
    // Guests noted are kept alive, so a later guest made at a gone guest's address (which the
    // optimised build's heap does at once) is not taken for one already noted.
    std::vector<eng::RefPtr<Guest>> noted;

    void listenForPayments() {
        events()->addCustomEventListener("getPayFor", [this](eng::EventCustom* event) {
            paidTips += static_cast<const PayRecord*>(event->getUserData())->tip;
        });
    }

    // A touch that begins on `node`, handed to the handler its listener calls, then one frame.
    void touch(eng::Node* node) {
        ASSERT_NE(node, nullptr);
        auto* ref = static_cast<eng::Ref*>(node);
        if (dynamic_cast<Table*>(node))
            game->tableTouchFunc(ref, Touch::BEGAN);
        else if (dynamic_cast<Dish*>(node))
            game->dishTouchFunc(ref, Touch::BEGAN);
        else if (dynamic_cast<Tray*>(node))
            game->trayTouchFunc(ref, Touch::BEGAN);
        else if (dynamic_cast<Material*>(node))
            game->foodTouchFunc(ref, Touch::BEGAN);
        else if (dynamic_cast<SausageMachine*>(node) || dynamic_cast<ProductMachine*>(node))
            game->machineTouchFunc(ref, Touch::BEGAN);
        else
            FAIL() << "not a touchable game item: " << node->getName();
        stage.frame();
    }

    // What the result screen on stage shows: whether there is one, won or failed, the figures.
    struct Outcome {
        bool shown = false;
        bool won = false;
        LevelResult level{};
    };
    Outcome result() const {
        eng::Scene* running = eng::Director::getInstance()->getRunningScene();
        if (!running) return {};
        for (eng::Node* child : running->getChildren()) {
            if (auto* won = dynamic_cast<Victory*>(child)) return {true, true, won->getResult()};
            if (auto* lost = dynamic_cast<Fail*>(child)) return {true, false, lost->getResult()};
        }
        return {};
    }

    static Guest* guestAt(Table* table) {
        return dynamic_cast<Guest*>(table->getChildByName(Guest::NodeName));
    }
    Dish* dish() const {
        for (eng::Node* child : game->getDishPanel()->getChildren())
            if (auto* found = dynamic_cast<Dish*>(child)) return found;
        return nullptr;
    }
    std::vector<Tray*> trays() const {
        std::vector<Tray*> found;
        for (eng::Node* child : game->getFoodPanel()->getChildren())
            if (auto* tray = dynamic_cast<Tray*>(child)) found.push_back(tray);
        return found;
    }
    eng::Node* food(const std::string& name) const { return game->getFoodPanel()->getChildByName(name); }
    eng::Node* drink(const std::string& name) const { return game->getDrinkLayout()->getChildByName(name); }
    SausageMachine* grill() const { return dynamic_cast<SausageMachine*>(food("sausageMachine")); }
    template <class Machine> Machine* machine() const {
        for (eng::Node* child : game->getDrinkLayout()->getChildren())
            if (auto* found = dynamic_cast<Machine*>(child)) return found;
        return nullptr;
    }
    ProductMachine* drinkMachine(const std::string& code) const {
        if (code == "soda") return machine<SodaMachine>();
        if (code == "coffee") return machine<CoffeeMachine>();
        return machine<IcecreamMachine>();
    }

    // What a food costs the kitchen: its ingredients, or the item itself.
    float costOf(const std::string& code) const {
        static const std::map<char, std::string> hamburger = {
            {'1', "hamburger.bread"}, {'2', "bacon"}, {'3', "vege"}, {'4', "cheese"},
            {'5', "tomato"},          {'6', "cuke"},  {'7', "onion"}};
        static const std::map<char, std::string> hotdog = {{'1', "hotdog.bread"}, {'2', "sausage"},
                                                           {'3', "vege"},         {'4', "salad"},
                                                           {'5', "ketchup"},      {'6', "tomato"}};
        auto price = [this](const std::string& key) {
            auto found = game->getPriceMap().find(key);
            return found == game->getPriceMap().end() ? 0.f : found->second;
        };
        float cost = 0.f;
        if (code.rfind("hamburger", 0) == 0) {
            for (char digit : code.substr(9))
                cost += price(hamburger.at(digit));
        } else if (code.rfind("hotdog", 0) == 0) {
            for (char digit : code.substr(6))
                cost += price(hotdog.at(digit));
        } else {
            cost = price(code);
        }
        return cost;
    }

    // A new guest at the door is noted once: what it will pay and what its order costs.
    void noteDoorGuest() {
        Guest* guest = game->getDoorGuest();
        if (!guest || seen.count(guest)) return;
        seen.insert(guest);
        noted.emplace_back(guest);
        for (const std::string& code : guest->getFoodList()) {
            expectedPay += guest->priceOf(code);
            expectedCost += costOf(code);
        }
    }
    void seatDoorGuest() {
        noteDoorGuest();
        Guest* guest = game->getDoorGuest();
        if (!autoSeat || !guest || guest->getState() == Guest::Leaving) return;
        for (Table* table : game->getTables())
            if (table->getTableState() == Table::Free && !guestAt(table)) {
                touch(table);
                return;
            }
    }
    // Steps time in tenths of a second, seating guests as they come, until `done` or `limit`.
    bool waitFor(const std::function<bool()>& done, float limit = 60.f) {
        for (float t = 0.f; t < limit; t += 0.1f) {
            if (result().shown) return false;
            if (done()) return true;
            stage.step(0.1f);
            seatDoorGuest();
        }
        return done();
    }

    void showCounter(bool foodCounter) {
        if ((GameData::FoodVol == 1) == foodCounter) return;
        hud->callback(foodCounter ? static_cast<eng::Ref*>(hud->getFoodBtn()) : hud->getDrinkBtn());
        stage.frame();
    }

    // Builds one food and puts it on the dish; false when the kitchen could not make it.
    bool load(const std::string& code, Dish* target) {
        if (code.rfind("hamburger", 0) == 0 || code.rfind("hotdog", 0) == 0) {
            showCounter(true);
            const bool isHamburger = code[1] == 'a';
            Tray* tray = nullptr;
            if (!waitFor([&] {
                    for (Tray* t : trays())
                        if (t->getTrayState() == Tray::Empty && t->getIsReady()) tray = t;
                    return tray != nullptr;
                }))
                return false;
            static const std::map<char, std::string> hamburgerKeys = {
                {'1', "hamburger.bread"}, {'2', "bacon"}, {'3', "vege"}, {'4', "cheese"},
                {'5', "tomato"},          {'6', "cuke"},  {'7', "onion"}};
            static const std::map<char, std::string> hotdogKeys = {
                {'1', "hotdog.bread"}, {'3', "vege"}, {'4', "salad"}, {'5', "ketchup"}, {'6', "tomato"}};
            for (char digit : code.substr(isHamburger ? 9 : 6)) {
                if (!isHamburger && digit == '2') {
                    if (!waitFor([&] { return grill() && grill()->getIsCooked(); })) return false;
                    touch(grill());
                } else {
                    const std::string key = (isHamburger ? hamburgerKeys : hotdogKeys).at(digit);
                    if (key == "bacon" && !waitFor([&] { return food("bacon") != nullptr; })) return false;
                    // A sauce goes only on a roll that holds its sausage already.
                    if ((key == "salad" || key == "ketchup") && !waitFor([&] { return tray->getIsReady(); }))
                        return false;
                    // A sauce bottle is away while it squeezes.
                    if (!waitFor([&] { return food(key) && food(key)->isVisible(); })) return false;
                    touch(food(key));
                }
                touch(tray);
            }
            if (!waitFor([&] { return tray->getIsReady(); })) return false;
            touch(tray);
        } else if (code == "chips") {
            showCounter(true);
            if (!waitFor([&] { return food("chips") != nullptr; })) return false;
            touch(food("chips"));
        } else if (code.rfind("dessert", 0) == 0) {
            showCounter(false);
            touch(drink(code));
        } else {
            showCounter(false);
            ProductMachine* machine = drinkMachine(code);
            if (!machine ||
                !waitFor([&] { return !machine->getIsWorking() && !machine->getProducts().empty(); }))
                return false;
            touch(machine);
        }
        touch(target);
        return true;
    }

    // Loads what the guest at `table` still wants (five at most) and sends the waitress with it.
    void serveTable(Table* table) {
        Guest* guest = guestAt(table);
        Dish* plate = dish();
        ASSERT_NE(plate, nullptr);
        if (!waitFor([&] { return game->getWaitress()->getWorkState() == Waitress::Idle; })) return;
        if (plate->getContainNum() > 0) {
            // What an earlier guest left goes into the bin.
            if (game->getSelected() != plate) touch(plate);
            hud->callback(hud->getRubbishBtn());
            stage.frame();
        }
        std::vector<std::string> wanted = guest->getFoodList();
        if (wanted.size() > Dish::Capacity) wanted.resize(Dish::Capacity);
        for (const std::string& code : wanted)
            if (!load(code, plate)) return;
        stage.step(0.2f);
        if (game->getSelected() != plate) touch(plate);
        if (guestAt(table) != guest) return;
        touch(table);
        waitFor([&] { return game->getWaitress()->getWorkState() == Waitress::Idle; });
    }

    // Plays until the result screen shows (or `limit` seconds of game time have passed).
    void playToTheEnd(float limit) {
        const double end = stage.time() + limit;
        while (!result().shown && stage.time() < end) {
            seatDoorGuest();
            for (Table* table : game->getTables()) {
                if (result().shown) break;
                Guest* guest = guestAt(table);
                if (table->getTableState() == Table::WaitingForFood && guest &&
                    guest->getState() != Guest::Leaving && !guest->getFoodList().empty())
                    serveTable(table);
            }
            if (!result().shown) stage.step(0.1f);
        }
    }
};

} // namespace game_test
