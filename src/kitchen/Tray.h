// A work surface on the food counter where one sandwich is assembled. The sandwich is a child
// named "hamburger" (state 1) or "hotdog" (state 2); the kitchen handling adds and moves it.
// A tray is not ready while an ingredient is flying onto it.
#pragma once

#include "config/ImageViewEx.h"

class Tray : public ImageViewEx {
public:
    enum State { Empty = 0, HoldsHamburger = 1, HoldsHotdog = 2 };

    ENG_CREATE_FUNC(Tray)
    bool init() override;

    // Picked: "tray1_sel.png". Each does nothing when the tray is already in that state.
    void click() override;
    void unclick() override;

    virtual int getTrayState() const { return mTrayState; }
    virtual void setTrayState(int state) { mTrayState = state; }
    virtual bool getIsReady() const { return mIsReady; }
    virtual void setIsReady(bool ready) { mIsReady = ready; }

    bool isSelected() const { return mSelected; }

    Tray() = default;

private:
    bool mSelected = false;
    int mTrayState = Empty;
    bool mIsReady = true;
};
