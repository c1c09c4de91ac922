// The layer of the game screen: one level of service from set-up to the closed store. It builds
// the floor, tables, dishes, waitress and both counters, prepares every guest's order, brings the
// guests, counts takings and tips, runs the level-1 tutorial and, when the last guest is done,
// stores the result and leaves for the victory or fail screen. One class over several sources:
// set-up, menu, counters, guest flow, hints, kitchen handling, dish loading and routes.
#pragma once

#include "engine/core/Ref.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

#include <functional>

#include <map>
#include <string>
#include <vector>

namespace eng {
class EventCustom;
class EventListenerCustom;
class Label;
class Sprite;
namespace ui {
class Panel;
class Text;
} // namespace ui
} // namespace eng
class BaconMachine;
class ChipsMachine;
class Dish;
class Guest;
class ImageViewEx;
class Material;
struct PayRecord;
class SausageMachine;
class Table;
class Tray;
class Waitress;

class GameScene : public eng::Layer {
public:
    ENG_CREATE_FUNC(GameScene)
    bool init() override;
    ~GameScene() override;

    // Reports 10006, listens to the eight game events and resumes the paused effects.
    void onEnterTransitionDidFinish() override;
    // Pauses the effects, stops the update and drops the eight listeners.
    void onExitTransitionDidStart() override;

    // The tables from the stored table count and style.
    void initTable();
    // The cost table and one order per guest, filled up to the menu value.
    void createMenu();
    // The orders of `guestCount` guests on `level`, filled until their value reaches `target` or
    // no order can take another item; the value reached.
    static float fillOrders(std::vector<std::vector<std::string>>& orders, int level, int guestCount,
                            float target);
    // How often `code` occurs in `order`.
    static int checkListNum(const std::string& code, const std::vector<std::string>& order);
    // The two counters from the level's layout files.
    void initFoodLayer();
    void initDrinkLayer();

    // Brings one guest to the door; the time it receives plays no part.
    void guestAppear(float dt);
    // "guestLost" and "guestServed".
    void guestLeave(eng::EventCustom* event);
    // "clickBtn", "newBacon", "newChips", "closeStore", "getPayFor" and "orderDish".
    void listenFunc(eng::EventCustom* event);
    // Shakes the play field for 0.4 s and vibrates the device for 500 ms.
    void shakeScreen();
    // The next arrival once, after a delay drawn from [low, high] seconds; nothing while one is
    // already due or no guest is left to come.
    void scheduleGuest(float low, float high);

    // The bacon grill's and the fryer's batches laid out on the counter.
    void newBacon(int slices);
    void newChips(int portions);

    // Stars for takings plus tips `sum` against the pass mark and the menu value.
    static int starsFor(float sum, int target, float menuTurnover);

    // Touch handlers. The kitchen's act when a touch begins on the widget.
    void touchFunc(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void tableTouchFunc(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void foodTouchFunc(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void machineTouchFunc(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void trayTouchFunc(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void dishTouchFunc(eng::Ref* sender, eng::ui::Widget::TouchEventType type);

    // The waitress's legs; each ends by starting the next one.
    void startToDish(Table* table);
    void toTableX(Table* table);
    void toTableY(Table* table);
    void serve(Table* table);
    void tableToTable(Table* table);
    void func1(Table* table);
    void backToDishY(Table* table);
    void backToDishX();
    void dishToStart();
    void afterServe(Dish* dish, Table* table);
    void atCounter(Dish* dish);
    void atStart();

    // The tutorial: shows the step in mHintStep at its target.
    void showHintStep();
    // The hint text of a step in the current language.
    static std::string hintText(int step);

    // A tray's sandwich ("hamburger" for state 1, else "hotdog"), or null.
    static eng::Node* traySandwich(Tray* tray);
    // Whether `sandwich` is still the one on `tray`: a flight that lands after its sandwich went
    // into the dustbin is dropped, never added to what the tray holds now.
    static bool sandwichStillOn(Tray* tray, eng::Node* sandwich);

    // Read-outs for the HUD, the tools and the tests.
    int getGuestsToCome() const { return mGuestsToCome; }
    int getGuestsLeft() const { return mGuestsLeft; }
    int getTargetTurnover() const { return mTargetTurnover; }
    float getMenuTurnover() const { return mMenuTurnover; }
    float getGuestInterval() const { return mGuestInterval; }
    int getLostGuests() const { return mLostGuests; }
    float getMoney() const { return mMoney; }
    float getTurnover() const { return mTurnover; }
    float getTips() const { return mTips; }
    float getCost() const { return mCost; }
    bool isClosing() const { return mClosing; }
    bool isFirstVisit() const { return mFirstVisit; }
    const std::vector<Table*>& getTables() const { return mTables; }
    const std::vector<std::vector<std::string>>& getOrderList() const { return mOrderList; }
    const std::map<std::string, float>& getPriceMap() const { return mPriceMap; }
    const std::vector<int>& getGuestTypes() const { return mGuestTypes; }
    const std::vector<eng::Node*>& getHintTargets() const { return mHintTargets; }
    int getHintStep() const { return mHintStep; }
    void setHintStep(int step) { mHintStep = step; }
    eng::Node* getHintTarget() const { return mHintTarget; }
    eng::Sprite* getFinger() const { return mFinger; }
    eng::Sprite* getHintBox() const { return mHintBox; }
    eng::Label* getHintLabel() const { return mHintLabel; }
    eng::Node* getGridNode() const { return mGridNode; }
    eng::ui::Panel* getFloorPanel() const { return mFloorPanel; }
    eng::ui::Panel* getFoodPanel() const { return mFoodPanel; }
    eng::Layer* getKitchenLayer() const { return mKitchenLayer; }
    eng::Layer* getFoodLayer() const { return mFoodLayer; }
    eng::Layer* getDrinkLayer() const { return mDrinkLayer; }
    eng::Node* getFoodLayout() const { return mFoodLayout; }
    eng::Node* getDrinkLayout() const { return mDrinkLayout; }
    eng::ui::Text* getCustomerText() const { return mCustomerText; }
    eng::ui::Text* getTurnoverText() const { return mTurnoverText; }
    eng::Sprite* getOpenSign() const { return mOpenSign; }
    eng::ui::Panel* getDishPanel() const { return mDishPanel; }
    ImageViewEx* getSelected() const { return mSelected; }
    void setSelected(ImageViewEx* item) { mSelected = item; }
    Guest* getDoorGuest() const { return mDoorGuest; }
    Dish* getPendingDish() const { return mPendingDish; }
    Table* getPendingTable() const { return mPendingTable; }
    int getBaconNum() const { return mBaconNum; }
    int getChipsNum() const { return mChipsNum; }
    Waitress* getWaitress() const { return mWaitress; }
    BaconMachine* getBaconMachine() const { return mBaconMachine; }
    ChipsMachine* getChipsMachine() const { return mChipsMachine; }
    eng::Node* getMenuBoard() const { return mMenuBoard; }

    // Seconds from set-up to the first guest on an ordinary start, and the counter item's wait
    // and fade on a first visit.
    static constexpr float FirstGuestDelay = 4.f;
    static constexpr float IntroWait = 9.5f;
    static constexpr float IntroFade = 1.f;
    static constexpr int HintSteps = 21;
    // The waitress's walking speed in units per second, the y of the corridor along the counter,
    // and the x where she leaves the room for her start.
    static constexpr float WalkSpeed = 200.f;
    static constexpr float CorridorY = 120.f;
    static constexpr float ExitX = 675.f;
    // Tag of her current leg, so a new trip can cut it short.
    static constexpr int WalkTag = 0x57a1;

    // Items on their way to `dish`, already counted against its five places.
    int itemsFlyingTo(const Dish* dish) const;

    GameScene() = default;

private:
    // Set-up pieces.
    void initDishes();
    void startIntroduction();
    // The counter item's introduction; the item is shown transparent until it has faded in.
    void introduceItem(eng::Node* item, eng::Layer* counter, bool machine);
    void upgradeEffect(eng::Node* item, eng::Layer* counter);
    void firstVisitEnd();
    void setHintTarget(int step, eng::Node* target);
    // Takes the placeholder `name` out of `layout`: its position, or false when it is absent.
    static bool takePlaceholder(eng::Node* layout, const std::string& name, eng::Vec2& position);
    // The sprite of a sheet frame; a blank sprite (and one log line) when the frame is missing.
    static eng::Sprite* frameSprite(const std::string& frame);

    // The kitchen's tutorial gate: false when the touch is to be ignored; on the hint target the
    // step advances and the finger moves over `fingerTime` seconds.
    bool passHintGate(eng::Node* touched, float fingerTime, bool showBox);
    void addIngredient(Tray* tray, Material* button);
    void addToHamburger(Tray* tray, Material* button);
    void addSausage(Tray* tray, SausageMachine* grill);
    void squeezeSauce(Tray* tray, Material* bottle);
    // A picture flying from `from` (food-layer units) onto the tray's sandwich; `land` runs when it
    // arrives and the sandwich is still on the tray.
    void flyToTray(eng::Sprite* picture, eng::Vec2 from, Tray* tray, eng::Node* sandwich,
                   const std::string& key, float seconds, std::function<void()> land);
    bool isFlyingTo(const eng::Node* sandwich, const std::string& key) const;
    void landOnTray(int flight);
    // Moves `item` (already on `layer`) onto the dish in 0.1 s and puts it there at `scale`.
    void flyToDish(eng::Node* item, eng::Layer* layer, Dish* dish, const std::string& code, float scale);
    void kitchenSound(const char* path, float factor);
    // `node`'s position in the space of `space`.
    static eng::Vec2 positionIn(const eng::Node* node, const eng::Node* space);
    // One leg of the waitress: a straight walk to `to` at WalkSpeed, then `next`. A leg of no
    // length goes on at once.
    void walkTo(eng::Vec2 to, std::function<void()> next);
    // Sideways facing: mirrored when the move goes right.
    void faceMove(float dx);

    // Event branches.
    void clickBtn(int tag);
    void throwAway();
    void getPayFor(const PayRecord& record);
    void closeStore();
    void orderDish();
    void startClosing();
    void doorGuestLost();

    eng::Node* mGridNode = nullptr;
    eng::ui::Panel* mFloorPanel = nullptr;
    eng::ui::Panel* mFoodPanel = nullptr;
    eng::Layer* mKitchenLayer = nullptr;
    eng::Layer* mFoodLayer = nullptr;
    eng::Layer* mDrinkLayer = nullptr;
    eng::ui::Text* mCustomerText = nullptr;
    eng::ui::Text* mTurnoverText = nullptr;
    eng::Sprite* mOpenSign = nullptr;
    eng::Node* mFoodLayout = nullptr;
    ImageViewEx* mSelected = nullptr;
    Guest* mDoorGuest = nullptr;
    Dish* mPendingDish = nullptr;
    Table* mPendingTable = nullptr;
    std::vector<Table*> mTables;
    std::map<std::string, float> mPriceMap;
    std::vector<std::vector<std::string>> mOrderList;
    std::vector<int> mGuestTypes;
    std::vector<eng::Node*> mHintTargets;
    int mHintStep = 0;
    eng::Node* mHintTarget = nullptr;
    eng::Sprite* mHintBox = nullptr;
    eng::Label* mHintLabel = nullptr;
    Waitress* mWaitress = nullptr;
    BaconMachine* mBaconMachine = nullptr;
    ChipsMachine* mChipsMachine = nullptr;
    eng::Sprite* mFinger = nullptr;
    int mBaconNum = 0;
    int mChipsNum = 0;
    float mGuestInterval = 0.f;
    int mGuestsToCome = 0;
    int mGuestsLeft = 0;
    int mTargetTurnover = 0;
    float mMenuTurnover = 0.f;
    int mLostGuests = 0;
    float mMoney = 0.f;
    float mTurnover = 0.f;
    float mTips = 0.f;
    float mCost = 0.f;
    bool mClosing = false;
    bool mFirstVisit = false;

    // Beside the level's own state: the drink counter's layout, the dish panel, the menu board
    // while it shows, and whether a counter item carries this level's introduction.
    eng::Node* mDrinkLayout = nullptr;
    eng::ui::Panel* mDishPanel = nullptr;
    eng::Node* mMenuBoard = nullptr;
    bool mCounterIntro = false;

    // What is on its way to a tray or a dish: a tray is ready only when nothing flies to it, an
    // ingredient the sandwich may hold once counts while it flies, and a dish counts its items
    // in flight against its five places.
    struct TrayFlight {
        int id = 0;
        Tray* tray = nullptr;
        eng::RefPtr<eng::Node> sandwich;
        std::string key;
    };
    std::vector<TrayFlight> mTrayFlights;
    int mNextFlight = 0;
    std::map<const Dish*, int> mDishFlights;

    // The scene's own event listeners, held so that exactly these are dropped: on leaving, and
    // at the latest when the scene goes (a transition cut short by another never lets it leave),
    // without touching a newer game scene's listeners of the same names.
    std::vector<eng::RefPtr<eng::EventListenerCustom>> mListeners;
    void dropListeners();
};
