// A stage for the guest tests: in-memory frames and layout lines for a single guest (type 0) and a
// pair (type 3), a table to seat them at, and recorders for the three guest events and payments.
#pragma once

#include "dining/Guest.h"
#include "dining/PayRecord.h"
#include "dining/Table.h"

#include "engine/event/Event.h"

#include "game/kitchen/KitchenFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace guest_test {

struct GuestFixture : kitchen_test::KitchenFixture {
    // Frame delays in the test layout: a meal is ready (2 x 0.1 s) then two eats (4 x 1.5 s).
    static constexpr float EatDelay = 1.5f;
    static constexpr float MealTime = 0.2f + 2.f * 2.f * EatDelay;

    GuestFixture() {
        frames({"table_01.png",   "chair_01.png", "tablecloth_01.png", "cutlery.png",    "plate.png",
                "menu.png",       "gold_few.png", "gold_more.png",     "tip_few.png",    "tip_more.png",
                "dialog.png",     "bar_bkg.png",  "bar_content.png",   "anger_1.png",    "anger_2.png",
                "puff_1.png",     "puff_2.png",   "soda_icon.png",     "chips_icon.png", "hotdog12_icon.png",
                "coffee_icon.png"});
        person("guest0", "man", true);
        person("guest3", "lover", true);
        person("guest3.ex", "girl", false);
        for (const char* line :
             {"dispear.anim = puff", "dispear.anim.plist = guest-test.plist", "dispear.anim.num = 2",
              "dispear.anim.delay = 0.1", "effect1 = anger", "effect1.plist = guest-test.plist",
              "effect1.num = 2", "effect1.delay = 0.1", "dialog = dialog.png", "dialog.invisible = 1",
              "dialog.y = 110", "guest.bar.x = 60", "guest.bar.y = 14", "bar.bkg = bar_bkg.png",
              "bar.content = bar_content.png", "soda.icon = soda_icon.png", "chips.icon = chips_icon.png",
              "hotdog12.icon = hotdog12_icon.png", "coffee.icon = coffee_icon.png"})
            AgentCreater::mLayout.add_line(line);
        GameData::CurLevel = 1;
        listen("guestServed",
               [this](eng::EventCustom* e) { served.push_back(*static_cast<int*>(e->getUserData())); });
        listen("guestLost",
               [this](eng::EventCustom* e) { lost.push_back(*static_cast<bool*>(e->getUserData())); });
        listen("orderDish", [this](eng::EventCustom*) { ++orders; });
        listen("getPayFor", [this](eng::EventCustom* e) {
            payments.push_back(*static_cast<PayRecord*>(e->getUserData()));
        });
    }
    ~GuestFixture() override {
        for (const char* name : {"guestServed", "guestLost", "orderDish", "getPayFor"})
            events()->removeCustomEventListeners(name);
    }

    // The animation keys of one person: <prefix>_<anim>_1/2.png, two frames each.
    void person(const std::string& key, const std::string& prefix, bool waves) {
        for (const char* anim : {"stand", "sit", "wave", "ready", "eat", "angry"}) {
            if (!waves && std::string(anim) == "wave") continue;
            const std::string k = key + "." + anim;
            const std::string frame = prefix + "_" + anim;
            frames({frame + "_1.png", frame + "_2.png"});
            float delay = std::string(anim) == "eat" ? EatDelay : 0.1f;
            for (const std::string& line : {k + " = " + frame, k + ".plist = guest-test.plist",
                                            k + ".num = 2", k + ".delay = " + std::to_string(delay)})
                AgentCreater::mLayout.add_line(line);
        }
        frames({prefix + "_anger.png"});
        for (const std::string& line : {key + ".anger = " + prefix + "_anger.png", key + ".anger.x = 46",
                                        key + ".anger.y = 82", key + ".angry.x = 44", key + ".angry.y = 104"})
            AgentCreater::mLayout.add_line(line);
    }
    void listen(const char* name, std::function<void(eng::EventCustom*)> fn) {
        events()->addCustomEventListener(name, std::move(fn));
    }

    // A guest at the door of the running scene.
    Guest* doorGuest(int type, const std::vector<std::string>& order = {"soda"}) {
        eng::Scene* running = scene();
        Guest* guest = Guest::create(type);
        guest->setFoodList(order);
        running->addChild(guest);
        guest->stand();
        return guest;
    }
    Table* newTable() {
        eng::Scene* running = scene();
        Table* t = Table::create(1);
        t->setPosition(200.f, 100.f);
        running->addChild(t);
        return t;
    }
    // Seats a guest at `t` the way the game scene does and waits until its order shows.
    Guest* seatedGuest(int type, const std::vector<std::string>& order, Table* t = nullptr) {
        if (!t) t = newTable();
        Guest* guest = Guest::create(type);
        guest->setFoodList(order);
        t->addChild(guest, 1, Guest::NodeName);
        t->setTableState(Table::Seated);
        t->setGuestSitType(guest->sit());
        t->showMenu();
        // At most 4 s before waving, and two waves of 0.2 s.
        for (int i = 0; i < 300 && t->getTableState() != Table::WaitingForFood; ++i)
            stage.frame();
        return guest;
    }

    std::vector<int> served;
    std::vector<bool> lost;
    int orders = 0;
    std::vector<PayRecord> payments;
};

} // namespace guest_test
