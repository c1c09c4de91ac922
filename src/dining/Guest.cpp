// A guest's visit: creation from its layout keys, the patience clock at the door and at the
// table, sitting and waving, the order bubble, meals, the bill and tip, and both ways of leaving.
#include "dining/Guest.h"

#include "config/AgentCreater.h"
#include "dining/Table.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/ProgressTimer.h"
#include "state/GameData.h"
#include "state/StoredKeys.h"

#include <algorithm>
#include <string>

// "guestLost" promises listeners a one-byte flag.
static_assert(sizeof(bool) == 1);

namespace {

// Copied into every guest's mPrices by init(). A code missing here can still be ordered and eaten,
// but priceOf() gives 0 for it. An order of hotdog12 and soda comes to 4 + 3 = 7.
constexpr std::pair<const char*, float> PriceList[] = {
    {"hotdog12", 4.0f},       {"hamburger12", 5.0f},    {"dessert1", 3.0f},      {"soda", 3.0f},
    {"chips", 3.0f},          {"dessert2", 3.0f},       {"hotdog123", 4.5f},     {"hamburger123", 5.5f},
    {"coffee", 4.5f},         {"hotdog124", 4.0f},      {"hotdog1234", 4.5f},    {"hotdog125", 4.0f},
    {"hotdog1235", 4.5f},     {"dessert3", 3.0f},       {"hamburger124", 6.0f},  {"hamburger1234", 6.5f},
    {"icecream", 3.0f},       {"hamburger122", 6.0f},   {"hamburger1223", 6.5f}, {"hotdog126", 4.5f},
    {"hotdog1236", 5.0f},     {"hotdog1256", 4.5f},     {"hotdog12346", 5.0f},   {"hotdog1246", 4.5f},
    {"hotdog12356", 5.0f},    {"hamburger125", 5.5f},   {"hamburger1235", 6.0f}, {"hamburger1256", 6.0f},
    {"hamburger12357", 6.0f}, {"hamburger12467", 6.0f},
};

// Door and table share the base time a quarter to three quarters.
constexpr float StandShare = 0.25f;
// The two shares add up to 1, so the door and table patience together equal the base time, and
// that sum is what pay() measures the visit against.
constexpr float SitShare = 0.75f;

// Plays nothing and takes no time: a missing animation's place in a sequence.
eng::FiniteTimeAction* nothing() {
    return eng::CallFunc::create([] {});
}

// Never returns null: a missing animation becomes an empty step, so a sequence built with it still
// reaches the callback behind it and the visit goes on.
eng::FiniteTimeAction* playTimes(eng::Animation* animation, unsigned times) {
    if (!animation) return nothing();
    eng::Animate* animate = eng::Animate::create(animation);
    return times == 1 ? static_cast<eng::FiniteTimeAction*>(animate) : eng::Repeat::create(animate, times);
}

// Does nothing for a null person or animation, which lets callers pass the second person of a
// group or a missing animation unchecked.
void loop(eng::Sprite* person, eng::Animation* animation) {
    if (person && animation) person->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
}

} // namespace

Guest* Guest::create(int guestType) {
    return eng::createWith<Guest>(guestType);
}

// Returns null after logging when the key has no animation; loop() and playTimes() both accept
// that null.
eng::Animation* Guest::loadAnimation(const std::string& key) {
    eng::Animation* animation = AgentCreater::getAnimationByPlist(key);
    if (!animation) eng::log("guest: no animation %s", key.c_str());
    return animation;
}

bool Guest::init(int guestType) {
    if (!eng::Sprite::init()) return false;
    mGuestType = guestType;
    // From here on the code tells a pair from a single guest by mExBody, which is created only
    // when this number is 2.
    mGuestNum = guestType == 3 || guestType == 4 ? 2 : 1;
    mKeyPrefix = "guest" + std::to_string(guestType);

    const std::string& k = mKeyPrefix;
    mEatAnim = loadAnimation(k + ".eat");
    mSitAnim = loadAnimation(k + ".sit");
    mStandAnim = loadAnimation(k + ".stand");
    mWaveAnim = loadAnimation(k + ".wave");
    mReadyAnim = loadAnimation(k + ".ready");
    mAngryAnim = loadAnimation(k + ".angry");
    mVanishAnim = loadAnimation("dispear.anim");
    mMarkAnim = loadAnimation("effect1");
    mBody = eng::Sprite::create();
    mBody->setAnchorPoint({0.5f, 0.f});
    addChild(mBody);

    if (mGuestNum == 2) {
        const std::string k2 = k + ".ex";
        mExEatAnim = loadAnimation(k2 + ".eat");
        mExSitAnim = loadAnimation(k2 + ".sit");
        mExStandAnim = loadAnimation(k2 + ".stand");
        mExReadyAnim = loadAnimation(k2 + ".ready");
        mExAngryAnim = loadAnimation(k2 + ".angry");
        mExBody = eng::Sprite::create();
        mExBody->setAnchorPoint({0.5f, 0.f});
        addChild(mExBody);
        // The second person stands at random on either side, 35 to the right or left, with the
        // first person at the mirrored offset.
        bool exOnRight = eng::Random::intBetween(0, 1) == 1;
        mExBody->setPosition(exOnRight ? 35.f : -35.f, 0.f);
        mBody->setPosition(exOnRight ? -35.f : 35.f, 0.f);
        loop(mExBody, mExStandAnim.get());
    }
    loop(mBody, mStandAnim.get());

    buildDialog();
    for (const auto& [code, price] : PriceList)
        mPrices[code] = price;

    // The base time drops by 5 s for every five levels. The division is done on integers before
    // the cast, so levels 1 to 5 lose nothing and levels 6 to 10 lose 5 s. A stored 60 s on level
    // 12 gives 60 - 5 * 2 = 50, split into 12.5 s at the door and 37.5 s at the table.
    float base = stored::guestWaitT() - 5.f * static_cast<float>((GameData::CurLevel - 1) / 5);
    if (base > 0.f) {
        mStandPatience = StandShare * base;
        mSitPatience = SitShare * base;
    } else {
        eng::log("guest: a base patience of %g s leaves none on level %d; %g s is used",
                 static_cast<double>(base), GameData::CurLevel, static_cast<double>(MinPatience));
        mStandPatience = MinPatience;
        mSitPatience = MinPatience;
    }
    return true;
}

// Must run before setFoodList(), update() and getBarPercent(), which use mDialog or mBar without a
// null check. Both nodes exist after this even when their pictures are missing.
void Guest::buildDialog() {
    mDialog = AgentCreater::getSpriteByPlist("dialog");
    if (!mDialog) {
        // Without its picture the bubble still holds the icons serving looks for.
        mDialog = eng::Sprite::create();
        mDialog->setVisible(false);
    }
    addChild(mDialog);

    mBar = eng::Node::create();
    mBar->setPosition(AgentCreater::getPoint("guest.bar"));
    mBar->setScaleY(0.5f);
    mDialog->addChild(mBar);
    if (eng::Sprite* background = AgentCreater::getSpriteByPlist("bar.bkg")) mBar->addChild(background);
    if (eng::Sprite* content = AgentCreater::getSpriteByPlist("bar.content")) {
        if (eng::ProgressTimer* display = eng::ProgressTimer::create(content)) {
            // The display holds the sprite but takes none of its placement.
            display->setPosition(content->getPosition());
            display->setAnchorPoint(content->getAnchorPoint());
            display->setType(eng::ProgressTimer::Type::Bar);
            // The midpoint at the left edge and a change rate along x alone make the bar shrink
            // sideways towards its left end as the percentage falls.
            display->setMidpoint({0.f, 0.5f});
            display->setBarChangeRate({1.f, 0.f});
            display->setPercentage(100.f);
            mBar->addChild(display, 0, BarTag);
        }
    }
}

void Guest::setFoodList(const std::vector<std::string>& foods) {
    mFoodList = foods;
    const float count = static_cast<float>(foods.size());
    for (size_t i = 0; i < foods.size(); ++i) {
        const std::string& code = foods[i];
        eng::Sprite* icon = AgentCreater::getSpriteByPlist(code + ".icon");
        // A blank icon still lets the food be served.
        if (!icon) icon = eng::Sprite::create();
        icon->setScale(0.7f);
        // Spaces the icons 30 apart, from right to left, centred on x = 60 whatever their number:
        // three icons land at 90, 60 and 30, two at 75 and 45.
        icon->setPosition(45.f + 15.f * count - 30.f * static_cast<float>(i), 45.f);
        // The food code is the icon's node name; ready() finds and removes the icon by it. A code
        // ordered twice gets two icons with the same name.
        mDialog->addChild(icon, 0, code);
    }
}

float Guest::priceOf(const std::string& code) const {
    auto found = mPrices.find(code);
    return found == mPrices.end() ? 0.f : found->second;
}

// The upper bounds are inclusive, so a ratio of exactly 0.1 still earns 10 percent. A negative
// ratio, possible because meals take time off the total, also falls into the best band.
float Guest::tipRate(float ratio) {
    if (ratio <= 0.1f) return 0.10f;
    if (ratio <= 0.2f) return 0.08f;
    if (ratio <= 0.3f) return 0.05f;
    if (ratio <= 0.4f) return 0.02f;
    return 0.f;
}

float Guest::getBarPercent() const {
    auto* display = dynamic_cast<eng::ProgressTimer*>(mBar->getChildByTag(BarTag));
    return display ? display->getPercentage() : 100.f;
}

// Looks at the current parent on each call, so it gives null until the guest has been put under a
// table and again once it has been removed.
Table* Guest::table() const {
    return dynamic_cast<Table*>(getParent());
}

// Tilts between -1 and 1 degree, 2 s each way, without end. The person can be stopped at any
// angle, so callers set the rotation back to 0 when the sway ends or restarts.
void Guest::sway(eng::Sprite* person) {
    if (!person) return;
    person->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::RotateTo::create(2.f, -1.f), eng::RotateTo::create(2.f, 1.f))));
}

void Guest::stand() {
    mState = AtDoor;
    scheduleUpdate();
    sway(mBody);
    sway(mExBody);
}

// The mark is a child of the person, so clearing the person's children in sit(), eat() or
// sitLeave() takes it away. It copies the person's flip at this moment and does not follow later
// ones.
void Guest::addAngerMark(eng::Sprite* person, const std::string& pointKey, float scale) {
    eng::Sprite* mark = eng::Sprite::create();
    mark->setScale(scale);
    mark->setPosition(AgentCreater::getPoint(pointKey));
    mark->setFlippedX(person->isFlippedX());
    loop(mark, mMarkAnim.get());
    person->addChild(mark);
}

// Freezes the person on a single picture. The same key is read twice: as a string for the frame
// name and as a point for the mark's position.
void Guest::showAngerFrame(eng::Sprite* person, const std::string& key) {
    person->stopAllActions();
    std::string frame = AgentCreater::getString(key);
    if (!person->setSpriteFrame(frame)) eng::log("guest: no frame %s for %s", frame.c_str(), key.c_str());
    addAngerMark(person, key, 0.3f);
}

// Runs from stand() until sit() or leaving, and again from dishFunc() on. The limits are tested
// from the longest wait down, and the state checks keep a mood change from being repeated on every
// frame. With 12.5 s of door patience the guest turns impatient at 6.25 s, angry at 10 s and
// leaves at 12.5 s.
void Guest::update(float dt) {
    mWaitTime += dt;
    mTotalTime += dt;
    // The tutorial never makes a guest impatient; the clocks still count.
    if (GameData::ShowHint) return;

    const float waited = mWaitTime;
    if (!mSeated) {
        const float patience = mStandPatience;
        if (waited >= patience) {
            standLeave();
        } else if (waited >= 0.8f * patience) {
            if (mState != Angry) {
                mState = Angry;
                addAngerMark(mBody, mKeyPrefix + ".angry", 0.4f);
                if (mExBody) addAngerMark(mExBody, mKeyPrefix + ".angry", 0.4f);
            }
        } else if (waited >= 0.5f * patience && mState != Impatient) {
            mState = Impatient;
            for (auto [person, angry] :
                 {std::pair{mBody, mAngryAnim.get()}, std::pair{mExBody, mExAngryAnim.get()}}) {
                if (!person) continue;
                // Stopping the actions also ends the sway from stand(), which is why the rotation
                // is reset and the sway started anew beside the angry loop.
                person->stopAllActions();
                loop(person, angry);
                person->setRotation(0.f);
                sway(person);
            }
        }
        return;
    }

    const float patience = mSitPatience;
    // With 37.5 s of patience and 15 s waited the bar shows (37.5 - 15) / 37.5 = 60 percent.
    // init() keeps the patience above 0, so the division holds.
    if (auto* display = dynamic_cast<eng::ProgressTimer*>(mBar->getChildByTag(BarTag)))
        display->setPercentage((patience - waited) / patience * 100.f);
    if (waited >= patience) {
        sitLeave();
    } else if (waited >= 0.7f * patience && mState != Angry) {
        mState = Angry;
        showAngerFrame(mBody, mKeyPrefix + ".anger");
        if (mExBody) showAngerFrame(mExBody, mKeyPrefix + ".ex.anger");
    }
}

// Stops the clock and restarts the table wait from 0, but leaves mTotalTime alone, so time spent
// at the door still counts against the tip. The clock stays off through the pause and the waving
// until dishFunc() starts it again.
int Guest::sit() {
    setScale(1.f);
    stopAllActions();
    unscheduleUpdate();
    mWaitTime = 0.f;
    mState = Seated;
    mSeated = true;

    mBody->stopAllActions();
    mBody->setRotation(0.f);
    loop(mBody, mSitAnim.get());
    // Runs beside the sitting loop, and has to be started after stopAllActions() above, which
    // would cancel it. This is the step that leads to the order: waveStep(), then dishFunc(), then
    // orderDish().
    mBody->runAction(eng::Sequence::create(eng::DelayTime::create(eng::Random::realBetween(1.f, 4.f)),
                                           eng::CallFunc::create([this] { waveStep(); })));
    mBody->removeAllChildren();

    // A single guest picks a side at random. In both cases, and for pairs below, the person on the
    // left is mirrored, and the returned code must match the side taken.
    if (!mExBody) {
        if (eng::Random::intBetween(1, 2) == 1) {
            mBody->setFlippedX(true);
            mBody->setPosition(-85.f, 15.f);
            return Table::LeftSeat;
        }
        mBody->setFlippedX(false);
        mBody->setPosition(85.f, 15.f);
        return Table::RightSeat;
    }

    mExBody->removeAllChildren();
    mExBody->stopAllActions();
    mExBody->setRotation(0.f);
    loop(mExBody, mExSitAnim.get());
    const bool bodyLeft = eng::Random::intBetween(1, 2) == 1;
    eng::Sprite* left = bodyLeft ? mBody : mExBody;
    eng::Sprite* right = bodyLeft ? mExBody : mBody;
    left->setFlippedX(true);
    left->setPosition(-85.f, 15.f);
    right->setFlippedX(false);
    right->setPosition(85.f, 15.f);
    return Table::BothSeats;
}

// Ends the sitting loop so that it does not play over the wave. Only the first person waves; the
// second one of a pair keeps sitting.
void Guest::waveStep() {
    if (GameData::EffectVol == 1.f)
        eng::AudioEngine::getInstance().playEffect("sound/hand_snap.mp3", false, 1.f, 0.f, 1.f);
    mBody->stopAllActions();
    mBody->runAction(
        eng::Sequence::create(playTimes(mWaveAnim.get(), 2), eng::CallFunc::create([this] { dishFunc(); })));
}

// Restarts the patience clock at the moment the order appears, so the guest does not lose patience
// over an order nobody could see yet.
void Guest::dishFunc() {
    scheduleUpdate();
    orderDish();
    mBody->stopAllActions();
    loop(mBody, mSitAnim.get());
}

void Guest::orderDish() {
    mDialog->setVisible(true);
    if (Table* seat = table()) seat->setTableState(Table::WaitingForFood);
    if (GameData::ShowHint) getEventDispatcher()->dispatchCustomEvent("orderDish", nullptr);
}

// Matches each served code against both the bubble's icons and mFoodList and strikes off one entry
// per match. For an order of hotdog12 and soda, a dish with soda and chips adds 3 to the bill and
// leaves hotdog12 wanted. Several matches on one dish still start a single meal.
void Guest::ready(const std::vector<std::string>& served) {
    // A vanishing guest eats nothing: a meal would cancel its exit and keep it at the table.
    if (mVisitOver) return;
    bool matched = false;
    for (const std::string& code : served) {
        if (!mDialog->getChildByName(code)) continue;
        auto wanted = std::find(mFoodList.begin(), mFoodList.end(), code);
        if (wanted != mFoodList.end()) {
            mPay += priceOf(code);
            mFoodList.erase(wanted);
            matched = true;
        }
        mDialog->removeChildByName(code);
    }
    if (matched) eat();
}

void Guest::eat() {
    // The table wait stops at 0 while the visit's total may go below it: after 3 s at the table
    // and 10 s in all, a meal leaves 0 and 5.
    mWaitTime = std::max(0.f, mWaitTime - MealGiveBack);
    mTotalTime -= MealGiveBack;
    if (mFoodList.empty()) mDialog->setVisible(false);
    if (Table* seat = table()) seat->showCutlery();

    mBody->removeAllChildren();
    mBody->stopAllActions();
    // Stopping the actions first drops any earlier meal's sequence, so its callback cannot run as
    // well. The first person's callback decides how the visit goes on; the second person's only
    // handles its own animation.
    mBody->runAction(eng::Sequence::create(playTimes(mReadyAnim.get(), 1), playTimes(mEatAnim.get(), 2),
                                           eng::CallFunc::create([this] { bodyAfterMeal(); })));
    if (mExBody) {
        mExBody->removeAllChildren();
        mExBody->stopAllActions();
        mExBody->runAction(eng::Sequence::create(playTimes(mExReadyAnim.get(), 1),
                                                 playTimes(mExEatAnim.get(), 2),
                                                 eng::CallFunc::create([this] { exBodyAfterMeal(); })));
    }
}

void Guest::bodyAfterMeal() {
    if (!mFoodList.empty()) {
        // Leaving the Angry state lets update() show the anger again if the guest runs short of
        // patience while waiting for the rest of its order.
        mState = Seated;
        mBody->stopAllActions();
        loop(mBody, mSitAnim.get());
        return;
    }
    // The visit is closed before the vanishing starts, so ready() refuses food during it; stopping
    // the clock keeps sitLeave() from cutting it short. Payment waits for leaveFunc(), after the
    // puff.
    if (!endVisit()) return;
    sendServed();
    unscheduleUpdate();
    mBody->stopAllActions();
    vanish(mBody, eng::CallFunc::create([this] { leaveFunc(); }));
}

// Mirrors the first person's choice between sitting on and vanishing, but reports and pays
// nothing, since bodyAfterMeal() does that once for the group.
void Guest::exBodyAfterMeal() {
    mExBody->stopAllActions();
    if (mFoodList.empty())
        vanish(mExBody, nullptr);
    else
        loop(mExBody, mExSitAnim.get());
}

// Callers stop the person's actions beforehand; a sitting or eating loop left running would keep
// changing the picture during the puff. With the animation missing, `then` still runs.
void Guest::vanish(eng::Sprite* person, eng::FiniteTimeAction* then) {
    person->setScale(0.3f);
    if (then)
        person->runAction(eng::Sequence::create(playTimes(mVanishAnim.get(), 1), then));
    else
        person->runAction(playTimes(mVanishAnim.get(), 1));
}

// Sets the tip afresh from the bill so far. With 12 s waited out of 50 the ratio is 0.24 and the
// rate 5 percent, so a bill of 7 earns a tip of 0.35.
void Guest::pay() {
    mTip = tipRate(mTotalTime / (mStandPatience + mSitPatience)) * mPay;
}

// The table must be paid before the removal, because table() works through the parent. The removal
// comes last since it may destroy the guest.
void Guest::leaveFunc() {
    pay();
    if (Table* seat = table()) seat->setPayAndTips(mPay, mTip);
    removeFromParentAndCleanup(true);
}

// Stopping the clock first means "guestLost" is sent once. The guest is not removed here and its
// visit is not marked as over.
void Guest::standLeave() {
    unscheduleUpdate();
    mState = Leaving;
    mBody->setFlippedX(true);
    if (mExBody) mExBody->setFlippedX(true);
    sendLost(true);
}

void Guest::sitLeave() {
    unscheduleUpdate();
    // Goes no further if a finished meal has already closed the visit, so the guest cannot pay or
    // report twice.
    if (!endVisit()) return;
    mState = Leaving;
    pay();
    Table* seat = table();
    // A guest that ate part of its order pays for that part and counts as served. One with nothing
    // on its bill sends "guestServed" and then "guestLost", and its table is freed at once. Food
    // without a price leaves the bill at 0 and so takes the second way.
    if (mPay > 0.f) {
        if (seat) seat->setPayAndTips(mPay, mTip);
        sendServed();
    } else {
        sendServed();
        sendLost(false);
        if (seat) {
            seat->hideMenu();
            seat->setTableState(Table::Free);
        }
    }

    mDialog->setVisible(false);
    mBody->removeAllChildren();
    mBody->stopAllActions();
    // The first person's callback removes the whole guest, and the second person goes with it as
    // its child, so that one needs no callback.
    vanish(mBody, eng::CallFunc::create([this] { removeFromParentAndCleanup(true); }));
    if (mExBody) {
        mExBody->removeAllChildren();
        mExBody->stopAllActions();
        vanish(mExBody, nullptr);
    }
}

// Both endings at the table, bodyAfterMeal() and sitLeave(), pass through here, and the one that
// gets true carries out the reporting and payment.
bool Guest::endVisit() {
    if (mVisitOver) return false;
    mVisitOver = true;
    setName("");
    return true;
}

// Listeners receive a pointer to the guest's own int, so they must read it as an int and not keep
// it beyond the guest's life.
void Guest::sendServed() {
    getEventDispatcher()->dispatchCustomEvent("guestServed", &mGuestType);
}

// The flag is a local variable: a listener has to copy the value during the dispatch, as the
// pointer is no longer valid once this method returns.
void Guest::sendLost(bool atDoor) {
    bool flag = atDoor;
    getEventDispatcher()->dispatchCustomEvent("guestLost", &flag);
}
