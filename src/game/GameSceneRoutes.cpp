// The dining room by touch: seating the guest from the door, sending the waitress with the
// selected dish, the one trip remembered while she is busy, and her legs between the counter and
// the tables, each a straight walk at constant speed whose end starts the next.
#include "game/GameScene.h"

#include "config/AgentCreater.h"
#include "dining/Guest.h"
#include "dining/Table.h"
#include "dining/Waitress.h"
#include "engine/action/Actions.h"
#include "engine/ui/Panel.h"
#include "kitchen/Dish.h"
#include "state/GameData.h"

#include <cmath>

namespace {

using TouchType = eng::ui::Widget::TouchEventType;

// How long she stands at the table before afterServe() picks her next leg.
constexpr float kServeTime = 0.6f;
// Relative to the table, because the guest becomes its child when seated.
const eng::Vec2 kSeatInTable{70.f, -15.f};
// The service spot in front of a table, reached from below.
constexpr float kSpotDx = 10.f;
constexpr float kSpotDy = -100.f;

} // namespace

// A tap on a free table seats the guest at the door; on a table waiting for food it sends the
// waitress or changes her remembered trip. Tables in other states ignore it.
void GameScene::tableTouchFunc(eng::Ref* sender, TouchType type) {
    if (type != TouchType::BEGAN) return;
    auto* table = dynamic_cast<Table*>(sender);
    if (!table) return;
    // While hints show, only the current target table reacts. Clearing the target makes further
    // taps do nothing until another one is set.
    if (GameData::ShowHint) {
        if (table != mHintTarget) return;
        ++mHintStep;
        if (mFinger) mFinger->setVisible(false);
        if (mHintBox) mHintBox->setVisible(false);
        mHintTarget = nullptr;
    }

    if (table->getTableState() == Table::Free) {
        Guest* guest = mDoorGuest;
        if (!guest || guest->getState() == Guest::Leaving) return;
        table->setTableState(Table::Seated);
        // The extra reference keeps the guest alive between leaving the old parent and joining the
        // table, when no parent holds it.
        guest->retain();
        guest->removeFromParentAndCleanup(false);
        table->addChild(guest, 1, Guest::NodeName);
        guest->setPosition(kSeatInTable);
        guest->release();
        table->setGuestSitType(guest->sit());
        // The door has to be free before the next guest is scheduled.
        mDoorGuest = nullptr;
        table->showMenu();
        // The next guest is tied to this seating, not to a fixed clock: it comes within one unit
        // either side of the level's interval.
        if (mGuestsToCome > 0 && !GameData::ShowHint)
            scheduleGuest(mGuestInterval - 1.f, mGuestInterval + 1.f);
        return;
    }
    if (table->getTableState() != Table::WaitingForFood || !mWaitress) return;

    const int work = mWaitress->getWorkState();
    Dish* dish = mSelected && mSelected->getObjType() == ImageViewEx::kTypeDish
                     ? dynamic_cast<Dish*>(mSelected)
                     : nullptr;
    // Without a selected dish, a tap can only alter the trip in progress. On the way back to the
    // counter it cancels the remembered trip; on the way to a table it remembers this table for
    // the dish she already carries.
    if (!dish) {
        if (work == Waitress::BackToCounter) {
            mPendingDish = nullptr;
            mPendingTable = nullptr;
        } else if (work == Waitress::ToTable) {
            mPendingDish = nullptr;
            mPendingTable = table;
        }
        return;
    }
    // An empty dish starts no trip and leaves the remembered one as it was.
    if (dish->getContainNum() < 1) return;
    // From rest she first has to be put on the corridor line and at walking size, since atStart()
    // leaves her at her resting place with scale 1.
    if (work == Waitress::Idle) {
        mWaitress->setHoldDish(dish);
        mWaitress->setPositionY(CorridorY);
        mWaitress->setScale(Waitress::WalkScale);
        startToDish(table);
    } else if (work == Waitress::BackToStart) {
        // Her last trip is over: any dish, the one she brought back too, starts a new one from
        // where she stands.
        mWaitress->stopActionByTag(WalkTag);
        mWaitress->setHoldDish(dish);
        mPendingDish = nullptr;
        mPendingTable = nullptr;
        startToDish(table);
    } else if (dish == mWaitress->getHoldDish()) {
        // A table remembered without a dish means "go on with the one in hand", and afterServe()
        // relies on this to walk straight from table to table.
        mPendingDish = nullptr;
        mPendingTable = table;
    } else {
        // Another dish has to be fetched first, so both are remembered and atCounter() starts the
        // trip. There is one slot: a later tap replaces the earlier choice.
        mPendingTable = table;
        mPendingDish = dish;
    }
}

// A positive scale faces her left, so a move to the right mirrors her. A move of zero counts as
// left.
void GameScene::faceMove(float dx) {
    mWaitress->setScaleX(dx > 0.f ? -Waitress::WalkScale : Waitress::WalkScale);
}

// Walks, and the serving pause, share WalkTag, so a new leg replaces the running one, whose
// callback then never fires. Duration is distance divided by WalkSpeed, which keeps the pace equal
// on short and long legs.
void GameScene::walkTo(eng::Vec2 to, std::function<void()> next) {
    mWaitress->stopActionByTag(WalkTag);
    const eng::Vec2 from = mWaitress->getPosition();
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    // Already there: the next step runs at once, inside this call, so callers must have finished
    // their own changes before calling walkTo().
    if (distance <= 0.f) {
        next();
        return;
    }
    eng::Sequence* leg = eng::Sequence::create(eng::MoveTo::create(distance / WalkSpeed, to),
                                               eng::CallFunc::create(std::move(next)));
    leg->setTag(WalkTag);
    mWaitress->runAction(leg);
}

// First leg of a trip: along her present height to the dish. The dish hangs under another panel,
// so its position is converted to her parent's coordinates before the two are compared. Without a
// dish she stays at her own x.
void GameScene::startToDish(Table* table) {
    mWaitress->setWorkState(Waitress::ToTable);
    mWaitress->sideRun();
    Dish* dish = mWaitress->getHoldDish();
    const eng::Vec2 at = mWaitress->getPosition();
    const float x = dish ? positionIn(dish, mWaitress->getParent()).x : at.x;
    faceMove(x - at.x);
    walkTo({x, at.y}, [this, table] { toTableX(table); });
}

void GameScene::toTableX(Table* table) {
    // The dish vanishes from the counter while she carries it; atCounter() shows it again.
    if (Dish* dish = mWaitress->getHoldDish()) dish->setVisible(false);
    mWaitress->dishRun();
    const eng::Vec2 at = mWaitress->getPosition();
    const float x = table->getPositionX() + kSpotDx;
    faceMove(x - at.x);
    walkTo({x, at.y}, [this, table] { toTableY(table); });
}

// Last leg, straight up or down to the spot below the table: a table at y 300 is served from y
// 200. Taking the table's z order draws her in the same layer as that row.
void GameScene::toTableY(Table* table) {
    mWaitress->backRun();
    mWaitress->setLocalZOrder(table->getLocalZOrder());
    walkTo({mWaitress->getPositionX(), table->getPositionY() + kSpotDy}, [this, table] { serve(table); });
}

// Hands over food only if the table is still waiting and the guest is still there, since either
// can change while she walks. Otherwise she just pauses and moves on.
void GameScene::serve(Table* table) {
    Dish* dish = mWaitress->getHoldDish();
    if (table->getTableState() == Table::WaitingForFood && dish) {
        if (auto* guest = dynamic_cast<Guest*>(table->getChildByName(Guest::NodeName))) {
            mWaitress->serve();
            // Copied before ready() is called, so takeFood() works from the order as it stood
            // before the guest was served.
            const std::vector<std::string> wanted = guest->getFoodList();
            guest->ready(dish->getFoodList());
            dish->takeFood(wanted);
        }
    }
    eng::Sequence* pause =
        eng::Sequence::create(eng::DelayTime::create(kServeTime),
                              eng::CallFunc::create([this, dish, table] { afterServe(dish, table); }));
    // The shared tag lets walkTo() stop the pause like any other leg.
    pause->setTag(WalkTag);
    mWaitress->runAction(pause);
}

// Goes directly to a remembered table only if no other dish is wanted and this one still has food.
// In all other cases she returns to the counter, where a remembered dish is picked up.
void GameScene::afterServe(Dish* dish, Table* table) {
    if (mPendingTable && !mPendingDish && dish && dish->getContainNum() > 0) {
        Table* next = mPendingTable;
        mPendingTable = nullptr;
        tableToTable(next);
        return;
    }
    backToDishY(table);
}

// She stands below the table just served, so the comparison is with her own height. From y 200, a
// table at y 300 is reached by the usual two legs, while one at y 150 makes her walk down first
// and then across.
void GameScene::tableToTable(Table* table) {
    const eng::Vec2 at = mWaitress->getPosition();
    if (table->getPositionY() > at.y) {
        toTableX(table);
    } else if (table->getPositionY() < at.y) {
        mWaitress->frontRun();
        mWaitress->setLocalZOrder(table->getLocalZOrder());
        walkTo({at.x, table->getPositionY()}, [this, table] { func1(table); });
    } else {
        func1(table);
    }
}

void GameScene::func1(Table* table) {
    mWaitress->dishRun();
    const eng::Vec2 at = mWaitress->getPosition();
    if (table->getPositionX() > at.x) mWaitress->setScaleX(-Waitress::WalkScale);
    walkTo({table->getPositionX(), at.y}, [this, table] { serve(table); });
}

// The new state changes what a tap without a dish does: from here on it cancels the remembered
// trip. She goes down to the corridor first, so that the walk to the dish is purely sideways.
void GameScene::backToDishY(Table*) {
    mWaitress->setWorkState(Waitress::BackToCounter);
    mWaitress->setLocalZOrder(1);
    mWaitress->frontRun();
    walkTo({mWaitress->getPositionX(), CorridorY}, [this] { backToDishX(); });
}

void GameScene::backToDishX() {
    mWaitress->dishRun();
    Dish* dish = mWaitress->getHoldDish();
    const eng::Vec2 at = mWaitress->getPosition();
    const float x = dish ? positionIn(dish, mWaitress->getParent()).x : at.x;
    faceMove(x - at.x);
    walkTo({x, at.y}, [this, dish] { atCounter(dish); });
}

void GameScene::atCounter(Dish* dish) {
    // Must come before setHoldDish(), after which the dish she brought back could no longer be
    // reached through her.
    if (dish) dish->setVisible(true);
    // Both parts are taken and cleared before the new trip starts, so the same trip cannot run
    // twice.
    if (mPendingDish && mPendingTable) {
        Table* table = mPendingTable;
        mWaitress->setHoldDish(mPendingDish);
        mPendingDish = nullptr;
        mPendingTable = nullptr;
        startToDish(table);
        return;
    }
    dishToStart();
}

// In this state she can be called back: tableTouchFunc() stops the walk and starts a new trip from
// where she is.
void GameScene::dishToStart() {
    mWaitress->setWorkState(Waitress::BackToStart);
    mWaitress->sideRun();
    const eng::Vec2 at = mWaitress->getPosition();
    faceMove(ExitX - at.x);
    walkTo({ExitX, at.y}, [this] { atStart(); });
}

// Undoes the walking scale and corridor height. Idle is set last, once she is back at her resting
// place.
void GameScene::atStart() {
    mWaitress->setScale(1.f);
    mWaitress->setPosition(AgentCreater::getPoint("waitress.pos"));
    mWaitress->idle();
    mWaitress->setWorkState(Waitress::Idle);
}
