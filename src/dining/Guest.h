// One customer group, a single person or a pair: waits at the door, sits at a table, waves, shows
// its order with a patience bar, eats what the waitress brings that it ordered, and pays with a
// tip for a short wait, or gives up. It reports through "orderDish" (tutorial only), "guestLost"
// (a one-byte bool: true at the door) and "guestServed" (the guest type as an int).
// Seated, the guest is a child of its Table named "guest".
#pragma once

#include "engine/action/Animation.h"
#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"

#include <map>
#include <string>
#include <vector>

namespace eng {
class FiniteTimeAction;
}
class Table;

class Guest : public eng::Sprite {
public:
    enum State { AtDoor = 0, Impatient = 1, Seated = 2, Angry = 3, Leaving = 4 };
    // The node name the game scene gives a seated guest under its table. A leaving guest drops it.
    static constexpr const char* NodeName = "guest";
    // The patience bar's display under the bar holder.
    static constexpr int BarTag = 100;
    // Seconds of table patience each meal gives back; also taken off the whole visit's time.
    static constexpr float MealGiveBack = 5.f;
    // Door and table patience when the stored base time leaves none on this level (a base of
    // 35 s or less, set outside the game): a patience of 0 would divide the bar by zero.
    static constexpr float MinPatience = 1.f;

    // Guest type 0..6; types 3 and 4 are pairs. Missing pictures or animations leave those pieces
    // blank (one log line each); the guest behaves the same.
    static Guest* create(int guestType);
    using eng::Sprite::init;
    bool init(int guestType);

    virtual int getGuestType() const { return mGuestType; }
    virtual int getGuestNum() const { return mGuestNum; }
    virtual std::vector<std::string> getFoodList() const { return mFoodList; }
    virtual int getState() const { return mState; }

    // The order, one icon per code in the bubble. Called once, right after creation.
    void setFoodList(const std::vector<std::string>& foods);
    // Starts waiting at the door: the patience clock runs and the persons sway.
    void stand();
    // Sits down (the caller has made the guest a child of the table): the seat code for the
    // table, 1 left, 2 right, 3 both (pairs). Waves after 1 to 4 s, then shows the order.
    int sit();
    // The end of the waving: the patience clock runs again and the order shows.
    void dishFunc();
    // Shows the bubble, marks the table as waiting for food, and in the tutorial sends "orderDish".
    void orderDish();
    // The waitress brings a dish with these codes: each one still wanted (and shown) is paid for
    // and struck off; any match starts a meal. The caller takes the foods off its dish. A guest
    // that has started to vanish takes nothing.
    void ready(const std::vector<std::string>& served);
    // A meal: 5 s of patience back, the table's place settings, the eating animations; the last
    // one ends the visit ("guestServed", vanish, payment).
    void eat();
    // The tip from the whole visit's waiting time against the guest's total patience.
    void pay();
    // After the satisfied vanish: pays at the table and leaves it.
    void leaveFunc();
    // Gives up at the door: faces away and sends "guestLost" (true); the game scene walks it out.
    void standLeave();
    // Gives up at the table: pays for what it had (or frees the table unpaid and counts as lost)
    // and vanishes.
    void sitLeave();

    // The price the guest pays for a food code; 0 for a code not on the price list.
    float priceOf(const std::string& code) const;
    // The tip rate for a waiting time that is `ratio` of the total patience.
    static float tipRate(float ratio);

    float getStandPatience() const { return mStandPatience; }
    float getSitPatience() const { return mSitPatience; }
    float getWaitTime() const { return mWaitTime; }
    float getTotalTime() const { return mTotalTime; }
    float getPay() const { return mPay; }
    float getTip() const { return mTip; }
    bool isSeated() const { return mSeated; }
    eng::Sprite* getBody() const { return mBody; }
    eng::Sprite* getExBody() const { return mExBody; }
    eng::Sprite* getDialog() const { return mDialog; }
    eng::Node* getBar() const { return mBar; }
    // The bar's fill in percent (100 when there is no bar picture).
    float getBarPercent() const;

    // The per-frame patience step, while the guest waits.
    void update(float dt) override;

    Guest() = default;

private:
    eng::Animation* loadAnimation(const std::string& key);
    void buildDialog();
    void sway(eng::Sprite* person);
    void addAngerMark(eng::Sprite* person, const std::string& pointKey, float scale);
    void showAngerFrame(eng::Sprite* person, const std::string& key);
    void waveStep();
    void bodyAfterMeal();
    void exBodyAfterMeal();
    // Shrinks a person and plays the vanishing puff; `then` (may be null) runs when it has played.
    void vanish(eng::Sprite* person, eng::FiniteTimeAction* then);
    // The table the guest sits at, or null.
    Table* table() const;
    void sendServed();
    void sendLost(bool atDoor);
    // Ends the visit once: serving no longer finds the guest under its table (a new guest may
    // sit there while this one vanishes). False when the visit was already over.
    bool endVisit();

    int mGuestType = 0;
    int mGuestNum = 1;
    std::vector<std::string> mFoodList;
    int mState = AtDoor;
    eng::RefPtr<eng::Animation> mEatAnim;
    eng::RefPtr<eng::Animation> mExEatAnim;
    eng::RefPtr<eng::Animation> mSitAnim;
    eng::RefPtr<eng::Animation> mExSitAnim;
    eng::RefPtr<eng::Animation> mWaveAnim;
    eng::RefPtr<eng::Animation> mStandAnim;
    eng::RefPtr<eng::Animation> mExStandAnim;
    eng::RefPtr<eng::Animation> mReadyAnim;
    eng::RefPtr<eng::Animation> mExReadyAnim;
    eng::RefPtr<eng::Animation> mAngryAnim;
    eng::RefPtr<eng::Animation> mExAngryAnim;
    eng::RefPtr<eng::Animation> mVanishAnim;
    eng::Sprite* mBody = nullptr;
    eng::Sprite* mExBody = nullptr;
    eng::Sprite* mDialog = nullptr;
    eng::Node* mBar = nullptr;
    bool mSeated = false;
    float mStandPatience = 0.f;
    float mSitPatience = 0.f;
    float mWaitTime = 0.f;
    float mTotalTime = 0.f;
    float mPay = 0.f;
    float mTip = 0.f;
    std::string mKeyPrefix;
    std::map<std::string, float> mPrices;
    // The anger mark's loop.
    eng::RefPtr<eng::Animation> mMarkAnim;
    // Set when the guest starts to vanish, so it pays and reports once.
    bool mVisitOver = false;
};
