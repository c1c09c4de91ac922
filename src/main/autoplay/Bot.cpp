// The bot's reading of the screen and its choice of the next tap. Each choice is made afresh from
// what the screen shows, so a tap that went wrong or a guest who left only changes the next one.
#include "main/autoplay/Bot.h"

#include "dining/Guest.h"
#include "dining/Table.h"
#include "dining/Waitress.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UIHelper.h"
#include "game/GameScene.h"
#include "game/GameUI.h"
#include "game/LevelTable.h"
#include "kitchen/CoffeeMachine.h"
#include "kitchen/Dish.h"
#include "kitchen/Hamburger.h"
#include "kitchen/Hotdog.h"
#include "kitchen/IcecreamMachine.h"
#include "kitchen/Material.h"
#include "kitchen/SausageMachine.h"
#include "kitchen/SodaMachine.h"
#include "kitchen/Tray.h"
#include "screens/Fail.h"
#include "screens/SelectLevel.h"
#include "screens/Shop.h"
#include "screens/Victory.h"
#include "state/GameData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <typeinfo>

namespace autoplay {

namespace {

// SNACKBAR_BOT_TRACE set: every choice and a summary of the screen go to standard error.
bool tracing() {
    static const bool on = std::getenv("SNACKBAR_BOT_TRACE") != nullptr;
    return on;
}

constexpr long kExpertGap = 15; // 0.25 s of 1/60 s frames
constexpr long kCasualGap = 48; // 0.8 s
constexpr double kWrongTapChance = 0.05;
constexpr float kNearby = 160.f;
// A look at the result while its figures count up.
constexpr long kResultPause = 180;
constexpr int kRetries = 2;

eng::Vec2 centreOf(const eng::Node* node) {
    eng::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

bool shown(const eng::Node* node) {
    for (const eng::Node* at = node; at; at = at->getParent())
        if (!at->isVisible()) return false;
    return node && node->isRunning();
}

std::string ingredientKey(bool hamburger, char digit) {
    switch (digit) {
    case '1':
        return hamburger ? "hamburger.bread" : "hotdog.bread";
    case '2':
        return hamburger ? "bacon" : "sausage";
    case '3':
        return "vege";
    case '4':
        return hamburger ? "cheese" : "salad";
    case '5':
        return hamburger ? "tomato" : "ketchup";
    case '6':
        return hamburger ? "cuke" : "tomato";
    case '7':
        return "onion";
    default:
        return "";
    }
}

bool isSandwich(const std::string& code) {
    return code.rfind("hamburger", 0) == 0 || code.rfind("hotdog", 0) == 0;
}

// The digits of `target` not yet in `have`, in the target's order; false when `have` holds a
// digit the target does not want (the sandwich is spoiled).
bool missingDigits(const std::string& target, const std::string& have, std::string& missing) {
    std::string left = target;
    for (char digit : have) {
        size_t at = left.find(digit);
        if (at == std::string::npos) return false;
        left.erase(at, 1);
    }
    missing = left;
    return true;
}

std::string sandwichCode(Tray* tray) {
    eng::Node* sandwich = GameScene::traySandwich(tray);
    if (auto* hamburger = dynamic_cast<Hamburger*>(sandwich))
        return std::string("hamburger") + hamburger->getCode();
    if (auto* hotdog = dynamic_cast<Hotdog*>(sandwich)) return std::string("hotdog") + hotdog->getCode();
    return "";
}

std::string digitsOf(const std::string& code) {
    return code.substr(code.rfind("hamburger", 0) == 0 ? 9 : 6);
}

} // namespace

const std::vector<std::string>& Bot::shopPriority() {
    // A second dish and table first: one dish and two tables are what hold the expert back. Then
    // the machines that make the commonest orders, and the looks last. A count good stays on
    // offer until the room is full, so its later entries buy the next one.
    static const std::vector<std::string> order = {
        "dish",   "table",  "dish",    "table",   "soda2",     "soda4",     "chips2", "chips4",
        "bacon2", "bacon4", "coffee2", "coffee4", "icecream2", "icecream4", "table2", "tablecloth2"};
    return order;
}

bool Bot::CounterOrder::operator()(const Tray* a, const Tray* b) const {
    const eng::Vec2 pa = a->getPosition();
    const eng::Vec2 pb = b->getPosition();
    if (pa.x != pb.x) return pa.x < pb.x;
    return pa.y < pb.y;
}

Bot::Bot(Kind kind, uint32_t seed, int firstLevel, int lastLevel)
    : mKind(kind), mRandom(seed), mLevel(firstLevel), mLastLevel(lastLevel),
      mTapGap(kind == Expert ? kExpertGap : kCasualGap) {}

void Bot::think(long frame, std::vector<InputEvent>& out) {
    if (mFinished) return;
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    if (!running) return;
    GameScene* game = nullptr;
    GameUI* hud = nullptr;
    Victory* won = nullptr;
    Fail* lost = nullptr;
    // The four are unrelated classes, so a child that is one is none of the others (a failed
    // cast walks the whole class chain; this runs every frame).
    for (eng::Node* child : running->getChildren()) {
        if (!game && (game = dynamic_cast<GameScene*>(child))) continue;
        if (!hud && (hud = dynamic_cast<GameUI*>(child))) continue;
        if (!won && (won = dynamic_cast<Victory*>(child))) continue;
        if (!lost) lost = dynamic_cast<Fail*>(child);
    }
    if (game) {
        if (game != mGame) {
            mGame = game;
            mHud = hud;
            mJobs.clear();
            mReserved.clear();
            mCurrent = LevelStats{};
            mCurrent.level = GameData::CurLevel;
            if (GameData::CurLevel != mLevel) mAttempts = 0;
            mLevel = GameData::CurLevel;
            mLevelStart = frame;
            mResultSince = -1;
            mFloorSpot = nullptr;
        }
        if (!mFloorSpot && frame - mLevelStart > 30) findFloorSpot();
        watch(game);
        if (tracing() && frame % 120 == 0) {
            std::string tables;
            for (Table* table : game->getTables()) {
                Guest* guest = guestAt(table);
                tables += std::to_string(table->getTableState());
                if (guest) {
                    tables += "(";
                    for (auto& c : guest->getFoodList())
                        tables += c + " ";
                    tables += ")";
                }
                tables += " ";
            }
            std::string dishes;
            for (eng::Node* child : game->getDishPanel()->getChildren())
                if (auto* dish = dynamic_cast<Dish*>(child))
                    dishes += std::to_string(dish->getContainNum()) + " ";
            std::fprintf(stderr, "%ld lost %d door %d jobs %zu tables %s dishes %s trays %zu waitress %d\n",
                         frame, game->getLostGuests(), game->getDoorGuest() ? 1 : 0, mJobs.size(),
                         tables.c_str(), dishes.c_str(), trays().size(),
                         game->getWaitress() ? game->getWaitress()->getWorkState() : -1);
        }
        playLevel(frame, out);
        return;
    }
    if (mGame && (won || lost)) {
        const LevelResult& r = won ? won->getResult() : lost->getResult();
        mGame = nullptr;
        mHud = nullptr;
        mCurrent.seconds = static_cast<double>(frame - mLevelStart) / 60.0;
        endLevel(won != nullptr, r.lostGuests, r.guestCount);
        mResultSince = frame;
        mShopDone = false;
        if (mLevel >= mLastLevel && won) {
            mFinished = true;
            return;
        }
    }
    if (mResultSince >= 0 && frame - mResultSince >= kResultPause && frame >= mNextTap)
        if (eng::Node* target = betweenLevels(running, won, lost)) {
            if (tracing())
                std::fprintf(stderr, "%ld between levels: tap '%s' at %.0f,%.0f\n", frame,
                             target->getName().c_str(), centreOf(target).x, centreOf(target).y);
            tap(target, frame, out);
            mNextTap += mSettle;
            mSettle = 0;
        }
}

eng::Node* Bot::betweenLevels(eng::Scene* running, Victory* won, Fail* lost) {
    // The shop first, bought from in the order of shopPriority(); then on to the next level: the
    // victory screen's next button, or from a fail the level list and the next level's button.
    Shop* shop = nullptr;
    SelectLevel* list = nullptr;
    for (eng::Node* child : running->getChildren()) {
        if (!shop) shop = dynamic_cast<Shop*>(child);
        if (!list) list = dynamic_cast<SelectLevel*>(child);
    }
    if (shop) {
        mShopDone = true;
        if (shop->getBuyTip()) return nullptr;
        for (const std::string& good : shopPriority()) {
            if (Shop::offerFor(good) != Shop::Offer::Open) continue;
            eng::ui::Button* button = shop->getGood(good);
            if (!button || !shown(button)) continue;
            if (shop->getSelectedGood() != button) return button;
            if (shop->getBuyButton() && shown(shop->getBuyButton())) return shop->getBuyButton();
        }
        return eng::ui::seekByName(shop, "Button_back");
    }
    if (list) {
        eng::ui::Button* button = list->getLevelButton(mLevel + 1);
        if (!button) return nullptr;
        if (!button->isTouchEnabled()) {
            // Locked: the campaign ends here for this player.
            mStuck = true;
            mFinished = true;
            return nullptr;
        }
        // A button of another page lies outside the page view's window: turn the page first.
        const eng::Node* pages = list->getPageView();
        const eng::Vec2 at = pages ? pages->convertToNodeSpace(centreOf(button)) : eng::Vec2{};
        const bool onThisPage = pages && at.x > 0.f && at.y > 0.f && at.x < pages->getContentSize().width &&
                                at.y < pages->getContentSize().height;
        // The gate comes down before the level starts; the list moves while a page turns.
        mSettle = onThisPage ? 240 : 60;
        if (onThisPage) return button;
        return eng::ui::seekByName(list, "rightBtn");
    }
    eng::Node* screen = won ? static_cast<eng::Node*>(won) : lost;
    if (!screen) return nullptr;
    if (!mShopDone) {
        mShopDone = true;
        if (eng::Node* button = eng::ui::seekByName(screen, "Button_shop"); button && shown(button))
            return button;
    }
    if (won) return eng::ui::seekByName(screen, "Button_next");
    // A failed level is played again, as a player would, with what the shop added; past the
    // retries the level list decides whether the next one is open.
    if (mAttempts < kRetries) {
        if (eng::Node* replay = eng::ui::seekByName(screen, "Button_replay")) {
            ++mAttempts;
            return replay;
        }
    }
    if (mLevel >= mLastLevel) {
        mFinished = true;
        return nullptr;
    }
    return eng::ui::seekByName(screen, "Button_select");
}

void Bot::watch(GameScene* game) {
    mCurrent.takings = game->getTurnover();
    mCurrent.tips = game->getTips();
    mCurrent.cost = game->getCost();
    mCurrent.target = game->getTargetTurnover();
    mCurrent.menuValue = game->getMenuTurnover();
    auto idle = [this](const std::string& name, bool isIdle) {
        if (isIdle)
            mCurrent.idle[name] += 1.0 / 60.0;
        else
            mCurrent.idle.try_emplace(name, 0.0);
    };
    if (eng::Node* layout = game->getDrinkLayout())
        for (eng::Node* child : layout->getChildren())
            if (auto* machine = dynamic_cast<ProductMachine*>(child))
                idle(machine->getMachineName(), !machine->getIsWorking());
    if (auto* grill = dynamic_cast<SausageMachine*>(food("sausageMachine")))
        idle("grill", grill->getIsCooked());
}

void Bot::endLevel(bool won, int lost, int guests) {
    mCurrent.won = won;
    mCurrent.lost = lost;
    mCurrent.arrived = guests;
    mCurrent.served = guests - lost;
    mCurrent.stars =
        GameScene::starsFor(mCurrent.takings + mCurrent.tips, mCurrent.target, mCurrent.menuValue);
    mLevels.push_back(mCurrent);
}

void Bot::playLevel(long frame, std::vector<InputEvent>& out) {
    if (frame < mNextTap) return;
    dropStaleJobs();
    eng::Node* target = decide();
    if (!target) return;
    if (mKind == Casual && std::uniform_real_distribution<double>(0.0, 1.0)(mRandom) < kWrongTapChance)
        if (eng::Node* wrong = nearbyWrong(target)) target = wrong;
    if (tracing())
        std::fprintf(stderr, "%ld tap %s '%s' at %.0f,%.0f selected %s\n", frame, typeid(*target).name(),
                     target->getName().c_str(), centreOf(target).x, centreOf(target).y,
                     mGame->getSelected() ? typeid(*mGame->getSelected()).name() : "-");
    tap(target, frame, out);
}

void Bot::tap(eng::Node* node, long frame, std::vector<InputEvent>& out) {
    const eng::Vec2 at = centreOf(node);
    out.push_back({frame, InputEvent::Down, 0, at.x, at.y});
    out.push_back({frame, InputEvent::Up, 0, at.x, at.y});
    ++mCurrent.taps;
    mNextTap = frame + mTapGap;
}

eng::Node* Bot::decide() {
    if (GameData::ShowHint) return tutorialTarget();
    if (eng::Node* seat = seatTarget()) return seat;
    if (eng::Node* deliver = deliverTarget()) return deliver;
    assignJobs();
    bool wantsOther = false;
    if (eng::Node* work = workTarget(true, wantsOther)) return work;
    if (eng::Node* bin = binTarget()) return bin;
    // Switch counters only for something that can be done there now.
    if (wantsOther) {
        mPretendOther = true;
        bool ignored = false;
        eng::Node* there = workTarget(true, ignored);
        mPretendOther = false;
        if (there) return counterSwitch(!foodShown());
    }
    return nullptr;
}

eng::Node* Bot::tutorialTarget() {
    // The finger shows where to tap; a person waits until what it points at can be used.
    const int step = mGame->getHintStep();
    if (step == 15) return foodShown() ? counterSwitch(false) : nullptr;
    eng::Node* target = mGame->getHintTarget();
    if (!target || !shown(mGame->getFinger())) return nullptr;
    if (mGame->getFinger()->getNumberOfRunningActions() > 0) return nullptr;
    if (auto* grill = dynamic_cast<SausageMachine*>(target); grill && !grill->getIsCooked()) return nullptr;
    if (auto* machine = dynamic_cast<ProductMachine*>(target))
        if (machine->getIsWorking() || machine->getProducts().empty()) return nullptr;
    if (auto* dish = dynamic_cast<Dish*>(target)) {
        for (Tray* tray : trays())
            if (!tray->getIsReady()) return nullptr;
        if (!dish->isVisible()) return nullptr;
    }
    if (dynamic_cast<Table*>(target)) {
        if (mGame->getSelected() && mGame->getSelected()->getObjType() == ImageViewEx::kTypeDish) {
            if (mGame->getWaitress()->getWorkState() != Waitress::Idle) return nullptr;
        } else if (!mGame->getDoorGuest()) {
            return nullptr;
        }
    }
    return target;
}

Guest* Bot::guestAt(Table* table) const {
    return dynamic_cast<Guest*>(table->getChildByName(Guest::NodeName));
}

eng::Node* Bot::seatTarget() {
    Guest* guest = mGame->getDoorGuest();
    if (!guest || guest->getState() == Guest::Leaving) return nullptr;
    if (mKind == Casual)
        for (Table* table : mGame->getTables())
            if (guestAt(table)) return nullptr;
    for (Table* table : mGame->getTables())
        if (table->getTableState() == Table::Free && !guestAt(table)) return table;
    return nullptr;
}

void Bot::dropStaleJobs() {
    std::erase_if(mJobs, [this](const Job& job) {
        return guestAt(job.table) != job.guest || job.guest->getState() == Guest::Leaving ||
               job.table->getTableState() != Table::WaitingForFood;
    });
    for (auto it = mReserved.begin(); it != mReserved.end();) {
        bool kept = std::any_of(mJobs.begin(), mJobs.end(),
                                [&](const Job& job) { return job.table == it->second.table; });
        it = kept ? std::next(it) : mReserved.erase(it);
    }
    // A tray whose sandwich went onto the dish is free again once the order needs no more of it.
    for (const Job& job : mJobs) {
        const std::vector<std::string> missing = missingOn(job);
        for (auto it = mReserved.begin(); it != mReserved.end();) {
            const Reservation& r = it->second;
            if (r.table != job.table || it->first->getTrayState() != Tray::Empty ||
                !it->first->getIsReady()) {
                ++it;
                continue;
            }
            int wanted = 0;
            int held = 0;
            for (const std::string& code : missing)
                wanted += code == r.code ? 1 : 0;
            for (const auto& [tray, other] : mReserved)
                held += other.table == job.table && other.code == r.code ? 1 : 0;
            it = held > wanted ? mReserved.erase(it) : std::next(it);
        }
    }
}

void Bot::assignJobs() {
    // Every order is worked on at once by the expert (sandwiches wait on their trays for a
    // dish); the casual player takes one order at a time.
    const size_t most = mKind == Expert ? std::numeric_limits<size_t>::max() : 1;
    Waitress* waitress = mGame->getWaitress();
    for (Table* table : mGame->getTables()) {
        if (mJobs.size() >= most) break;
        Guest* guest = guestAt(table);
        if (!guest || table->getTableState() != Table::WaitingForFood ||
            guest->getState() == Guest::Leaving || guest->getFoodList().empty())
            continue;
        if (std::any_of(mJobs.begin(), mJobs.end(), [&](const Job& job) { return job.table == table; }))
            continue;
        mJobs.push_back({table, guest, nullptr});
    }
    // Dishes go to the orders seated longest.
    for (Job& job : mJobs) {
        if (job.dish) continue;
        for (eng::Node* child : mGame->getDishPanel()->getChildren()) {
            auto* dish = dynamic_cast<Dish*>(child);
            if (!dish ||
                (waitress && waitress->getHoldDish() == dish && waitress->getWorkState() != Waitress::Idle) ||
                dish->getContainNum() > 0 || mGame->itemsFlyingTo(dish) > 0)
                continue;
            if (std::any_of(mJobs.begin(), mJobs.end(), [&](const Job& other) { return other.dish == dish; }))
                continue;
            job.dish = dish;
            break;
        }
    }
}

std::vector<std::string> Bot::missingOn(const Job& job) const {
    std::vector<std::string> wanted = job.guest->getFoodList();
    if (wanted.size() > Dish::Capacity) wanted.resize(Dish::Capacity);
    if (job.dish)
        for (const std::string& code : job.dish->getFoodList()) {
            auto found = std::find(wanted.begin(), wanted.end(), code);
            if (found != wanted.end()) wanted.erase(found);
        }
    return wanted;
}

eng::Node* Bot::deliverTarget() {
    Waitress* waitress = mGame->getWaitress();
    if (!waitress) return nullptr;
    const int work = waitress->getWorkState();
    // She remembers one trip while busy: the expert lines the next dish up behind the current one.
    const bool free = work == Waitress::Idle || work == Waitress::BackToStart;
    const bool canQueue = mKind == Expert && !free && !mGame->getPendingTable();
    if (!free && !canQueue) return nullptr;
    for (const Job& job : mJobs) {
        if (!job.dish || (waitress->getHoldDish() == job.dish && work != Waitress::Idle)) continue;
        if (job.dish->getContainNum() == 0 || mGame->itemsFlyingTo(job.dish) > 0) continue;
        const bool full = job.dish->getContainNum() >= Dish::Capacity;
        if (!missingOn(job).empty() && !full) continue;
        if (mGame->getSelected() == job.dish) return job.table;
        if (eng::Node* first = selectFirst(job.dish)) return first;
        return job.dish;
    }
    return nullptr;
}

eng::Node* Bot::binTarget() {
    eng::Node* rubbish = mHud ? mHud->getRubbishBtn() : nullptr;
    if (!rubbish || !shown(rubbish)) return nullptr;
    Waitress* waitress = mGame->getWaitress();
    // A dish whose leftovers no job wants, or a job's dish full of what its guest does not want.
    for (eng::Node* child : mGame->getDishPanel()->getChildren()) {
        auto* dish = dynamic_cast<Dish*>(child);
        if (!dish || dish->getContainNum() == 0 || mGame->itemsFlyingTo(dish) > 0) continue;
        if (waitress && waitress->getHoldDish() == dish && waitress->getWorkState() != Waitress::Idle)
            continue;
        auto job = std::find_if(mJobs.begin(), mJobs.end(), [&](const Job& j) { return j.dish == dish; });
        if (job != mJobs.end()) {
            const bool full = dish->getContainNum() >= Dish::Capacity;
            if (!full || missingOn(*job).empty()) continue;
        }
        if (mGame->getSelected() == dish) return rubbish;
        if (eng::Node* first = selectFirst(dish)) return first;
        return dish;
    }
    // A sandwich no reservation covers and none of the jobs can use.
    if (!foodShown()) return nullptr;
    for (Tray* tray : trays()) {
        if (tray->getTrayState() == Tray::Empty || !tray->getIsReady() || mReserved.count(tray)) continue;
        const std::string have = sandwichCode(tray);
        bool usable = false;
        for (const Job& job : mJobs)
            for (const std::string& code : missingOn(job)) {
                std::string rest;
                if (isSandwich(code) && code.compare(0, 6, have, 0, 6) == 0 &&
                    missingDigits(digitsOf(code), digitsOf(have), rest))
                    usable = true;
            }
        if (usable) continue;
        if (mGame->getSelected() == tray) return rubbish;
        if (eng::Node* first = selectFirst(tray)) return first;
        return tray;
    }
    return nullptr;
}

eng::Node* Bot::workTarget(bool onShownCounter, bool& wantsOther) {
    // Orders with a dish first: they are the next to go out.
    for (int pass = 0; pass < 2; ++pass)
        for (const Job& job : mJobs) {
            if ((job.dish != nullptr) != (pass == 0)) continue;
            if (job.dish) {
                Waitress* waitress = mGame->getWaitress();
                if (waitress && waitress->getHoldDish() == job.dish &&
                    waitress->getWorkState() != Waitress::Idle)
                    continue;
                if (mGame->itemsFlyingTo(job.dish) > 0) continue;
                if (job.dish->getContainNum() >= Dish::Capacity) continue;
            }
            for (const std::string& code : missingOn(job))
                if (eng::Node* node = itemTarget(job, code, onShownCounter, wantsOther)) return node;
            // Casual players finish one order before looking at the next.
            if (mKind == Casual) return nullptr;
        }
    return nullptr;
}

eng::Node* Bot::itemTarget(const Job& job, const std::string& code, bool, bool& wantsOther) {
    // The same code twice on one order: a tray already building it counts for one.
    if (isSandwich(code)) {
        if (!foodShown()) {
            wantsOther = true;
            return nullptr;
        }
        return sandwichTarget(job, code, wantsOther);
    }
    if (!job.dish) return nullptr;
    const bool onFoodCounter = code == "chips";
    if (onFoodCounter != foodShown()) {
        wantsOther = true;
        return nullptr;
    }
    eng::Node* source = nullptr;
    if (code == "chips") {
        source = food("chips");
    } else if (code.rfind("dessert", 0) == 0) {
        source = drink(code);
    } else {
        for (eng::Node* child : mGame->getDrinkLayout()->getChildren())
            if (auto* machine = dynamic_cast<ProductMachine*>(child);
                machine && machine->getMachineName() == code) {
                if (!machine->getIsWorking() && !machine->getProducts().empty()) source = machine;
            }
        if (!source) {
            // The machine's own food code may differ from its name: match by what it makes.
            if (code == "soda" || code == "coffee" || code == "icecream")
                for (eng::Node* child : mGame->getDrinkLayout()->getChildren()) {
                    ProductMachine* machine = nullptr;
                    if (code == "soda")
                        machine = dynamic_cast<SodaMachine*>(child);
                    else if (code == "coffee")
                        machine = dynamic_cast<CoffeeMachine*>(child);
                    else
                        machine = dynamic_cast<IcecreamMachine*>(child);
                    if (machine && !machine->getIsWorking() && !machine->getProducts().empty())
                        source = machine;
                }
        }
    }
    if (!source || !usable(source)) return nullptr;
    ImageViewEx* selected = mGame->getSelected();
    if (selected == source ||
        (selected && code == "chips" && selected->getObjType() == ImageViewEx::kTypeReadyMade &&
         selected->getName() == "chips"))
        return job.dish;
    return source;
}

eng::Node* Bot::sandwichTarget(const Job& job, const std::string& code, bool&) {
    const bool hamburger = code.rfind("hamburger", 0) == 0;
    // Trays already reserved for this item of this dish: as many as the order holds of it.
    int wanted = 0;
    for (const std::string& c : missingOn(job))
        wanted += c == code ? 1 : 0;
    std::vector<Tray*> mine;
    for (auto& [tray, reservation] : mReserved)
        if (reservation.table == job.table && reservation.code == code) mine.push_back(tray);
    if (static_cast<int>(mine.size()) < wanted) {
        // A finished sandwich nobody reserved may be reused; else an empty tray is taken.
        Tray* pick = nullptr;
        for (Tray* tray : trays())
            if (!mReserved.count(tray) && tray->getIsReady() && sandwichCode(tray) == code) pick = tray;
        if (!pick)
            for (Tray* tray : trays())
                if (!mReserved.count(tray) && tray->getTrayState() == Tray::Empty && tray->getIsReady()) {
                    pick = tray;
                    break;
                }
        if (pick) {
            mReserved[pick] = {job.table, code};
            mine.push_back(pick);
        }
    }
    for (Tray* tray : mine) {
        if (!tray->getIsReady()) continue;
        const std::string have = sandwichCode(tray);
        std::string rest;
        if (!have.empty() &&
            (have.compare(0, 6, code, 0, 6) != 0 || !missingDigits(digitsOf(code), digitsOf(have), rest))) {
            // Spoiled by a wrong tap: free it for the bin.
            mReserved.erase(tray);
            return nullptr;
        }
        if (have.empty()) rest = digitsOf(code);
        if (rest.empty()) {
            if (!job.dish || mGame->itemsFlyingTo(job.dish) > 0) continue;
            if (mGame->getSelected() == tray) return job.dish;
            if (eng::Node* first = selectFirst(tray)) return first;
            return tray;
        }
        const char digit = rest.front();
        if (!hamburger && digit == '2') {
            auto* grill = dynamic_cast<SausageMachine*>(food("sausageMachine"));
            if (!grill || !grill->getIsCooked()) continue;
            if (mGame->getSelected() == grill) return tray;
            return grill;
        }
        eng::Node* ingredient = food(ingredientKey(hamburger, digit));
        // Sauce goes on only once the sausage is in; a squeezing bottle is away.
        if (!hamburger && (digit == '4' || digit == '5') && have.find('2') == std::string::npos) {
            // The sausage comes first whatever the order's digits say.
            continue;
        }
        if (!ingredient || !usable(ingredient)) continue;
        // Bacon and chips lie out as several buttons of one name: any of them is the one.
        ImageViewEx* selected = mGame->getSelected();
        if (selected == ingredient || (selected && selected->getObjType() == ImageViewEx::kTypeIngredient &&
                                       selected->getName() == ingredient->getName()))
            return tray;
        return ingredient;
    }
    return nullptr;
}

eng::Node* Bot::selectFirst(eng::Node* item) {
    // Tapping a dish moves the selected tray's sandwich, cup or portion onto it; tapping a tray
    // adds the selected ingredient. Clear such a selection before picking `item`.
    ImageViewEx* selected = mGame->getSelected();
    if (!selected || selected == item) return nullptr;
    const int kind = selected->getObjType();
    if (dynamic_cast<Dish*>(item)) {
        if (kind == ImageViewEx::kTypeDish || kind == ImageViewEx::kTypeIngredient ||
            kind == ImageViewEx::kTypeSausageGrill)
            return nullptr;
        if (kind == ImageViewEx::kTypeTray && static_cast<Tray*>(selected)->getTrayState() == Tray::Empty)
            return nullptr;
        return deselect();
    }
    if (dynamic_cast<Tray*>(item)) {
        if (kind == ImageViewEx::kTypeIngredient || kind == ImageViewEx::kTypeSausageGrill) return deselect();
    }
    return nullptr;
}

eng::Node* Bot::deselect() {
    // The bare floor drops whatever is picked.
    return mFloorSpot.get();
}

void Bot::findFloorSpot() {
    // A point of the floor no other touchable widget covers, as a small node the tap aims at.
    std::vector<const eng::ui::Widget*> widgets;
    std::vector<const eng::Node*> stack{eng::Director::getInstance()->getRunningScene()};
    while (!stack.empty()) {
        const eng::Node* node = stack.back();
        stack.pop_back();
        if (!node) continue;
        if (auto* widget = dynamic_cast<const eng::ui::Widget*>(node);
            widget && widget != mGame->getFloorPanel() && widget->isTouchEnabled())
            widgets.push_back(widget);
        for (const eng::Node* child : node->getChildren())
            stack.push_back(child);
    }
    for (float y = 470.f; y > 10.f; y -= 20.f)
        for (float x = 10.f; x < 790.f; x += 20.f) {
            const eng::Vec2 at{x, y};
            if (!mGame->getFloorPanel()->hitTest(at)) continue;
            bool covered = false;
            for (const eng::ui::Widget* widget : widgets)
                if (widget->hitTest(at)) covered = true;
            if (covered) continue;
            // Never added to the scene: only its position is read.
            mFloorSpot = eng::Node::create();
            mFloorSpot->setContentSize({0.f, 0.f});
            mFloorSpot->setPosition(at);
            return;
        }
}

std::vector<eng::Node*> Bot::touchables() const {
    std::vector<eng::Node*> found;
    for (Table* table : mGame->getTables())
        found.push_back(table);
    for (eng::Node* child : mGame->getDishPanel()->getChildren())
        if (dynamic_cast<Dish*>(child)) found.push_back(child);
    eng::Node* counter =
        foodShown() ? static_cast<eng::Node*>(mGame->getFoodPanel()) : mGame->getDrinkLayout();
    if (counter)
        for (eng::Node* child : counter->getChildren())
            if (dynamic_cast<ImageViewEx*>(child) && shown(child)) found.push_back(child);
    return found;
}

eng::Node* Bot::nearbyWrong(eng::Node* meant) {
    const eng::Vec2 at = centreOf(meant);
    std::vector<eng::Node*> near;
    for (eng::Node* node : touchables())
        if (node != meant && centreOf(node).distance(at) < kNearby) near.push_back(node);
    if (near.empty()) return nullptr;
    return near[std::uniform_int_distribution<size_t>(0, near.size() - 1)(mRandom)];
}

bool Bot::foodShown() const {
    if (mPretendOther) return GameData::FoodVol != 1;
    return GameData::FoodVol == 1;
}

bool Bot::usable(const eng::Node* node) const {
    // Looking at the hidden counter in the mind's eye: its items are there, only not shown.
    return mPretendOther ? node->isRunning() : shown(node);
}

eng::Node* Bot::counterSwitch(bool toFood) const {
    if (!mHud) return nullptr;
    eng::Node* button = toFood ? static_cast<eng::Node*>(mHud->getFoodBtn()) : mHud->getDrinkBtn();
    return button && shown(button) ? button : nullptr;
}

std::vector<Tray*> Bot::trays() const {
    std::vector<Tray*> found;
    for (eng::Node* child : mGame->getFoodPanel()->getChildren())
        if (auto* tray = dynamic_cast<Tray*>(child)) found.push_back(tray);
    return found;
}

eng::Node* Bot::food(const std::string& name) const {
    return mGame && mGame->getFoodPanel() ? mGame->getFoodPanel()->getChildByName(name) : nullptr;
}

eng::Node* Bot::drink(const std::string& name) const {
    return mGame && mGame->getDrinkLayout() ? mGame->getDrinkLayout()->getChildByName(name) : nullptr;
}

} // namespace autoplay
