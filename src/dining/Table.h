// One dining table: cloth, two chairs, two menu cards and two place settings around a touchable
// table picture. It records whether it is free, seated or waiting for food and which seats its
// guest uses, and shows the coins when the guest pays; 0.5 s later it reports the money with
// "getPayFor" (a PayRecord). The seated guest is a child named "guest", added by the game scene.
#pragma once

#include "config/ImageViewEx.h"

namespace eng {
class Sprite;
}

class Table : public ImageViewEx {
public:
    enum SitType { LeftSeat = 1, RightSeat = 2, BothSeats = 3 };
    enum TableState { Free = 0, Seated = 1, WaitingForFood = 2 };
    // Children tagged on the table itself while a payment shows.
    static constexpr int CoinsTag = 1;
    static constexpr int TipTag = 2;
    // Seconds between the payment and "getPayFor".
    static constexpr float PayDelay = 0.5f;

    // Table style `style` ("table_0<style>.png", "chair_0<style>.png"); the cloth style comes from
    // the stored "tablecloth.s". Null when the table picture is not among the loaded frames.
    static Table* create(int style);
    using ImageViewEx::init;
    bool init(int style);

    virtual int getGuestSitType() const { return mGuestSitType; }
    virtual void setGuestSitType(int sitType) { mGuestSitType = sitType; }
    virtual int getTableState() const { return mTableState; }
    virtual void setTableState(int state) { mTableState = state; }

    // The card(s) of the occupied seat(s): both for a pair, the right one for seat 2, else the left.
    void showMenu();
    void hideMenu();
    // The meal starts: menus away, the place setting(s) shown, each playing "foodAnim" once.
    void showCutlery();
    // The guest pays: the table is free at once, the coins (and tip) show, and after PayDelay the
    // table clears and sends "getPayFor".
    void setPayAndTips(float pay, float tip);
    // Hides the place settings and removes the coins and the tip.
    void clean();

    eng::Sprite* getLeftMenu() const { return mLeftMenu; }
    eng::Sprite* getRightMenu() const { return mRightMenu; }
    eng::Node* getLeftSetting() const { return mLeftSetting; }
    eng::Node* getRightSetting() const { return mRightSetting; }

    Table() = default;

private:
    eng::Node* makeSetting(const eng::Vec2& position);
    void playFood(eng::Node* setting);

    int mGuestSitType = LeftSeat;
    int mTableState = Free;
    eng::Sprite* mCloth = nullptr;
    eng::Sprite* mLeftChair = nullptr;
    eng::Sprite* mRightChair = nullptr;
    eng::Sprite* mLeftMenu = nullptr;
    eng::Sprite* mRightMenu = nullptr;
    eng::Node* mLeftSetting = nullptr;
    eng::Node* mRightSetting = nullptr;
};
