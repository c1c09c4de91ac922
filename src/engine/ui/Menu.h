// A layer of menu items that turns touches into presses. It claims (and swallows) a touch that
// starts on an enabled, visible item: that item is selected; when the finger moves off it, it is
// unselected (and an item the finger moves onto is selected); when the finger lifts on the
// selected item, it is unselected and activated. A menu sits at (0, 0) with the window's size.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"

#include <vector>

namespace eng {

class EventListenerTouchOneByOne;
class Touch;
class Event;

class Menu : public Layer {
public:
    static Menu* create();
    template <class... Items> static Menu* create(MenuItem* first, Items*... more) {
        return createWithArray(std::vector<MenuItem*>{first, more...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);
    bool init() override;
    // Null items are skipped.
    bool initWithArray(const std::vector<MenuItem*>& items);

    // A disabled menu claims no touches (its items keep their own state).
    void setEnabled(bool enabled) { mEnabled = enabled; }
    bool isEnabled() const { return mEnabled; }

    // Stack the items in a column (top to bottom, in child order) or a row (left to right), with
    // `padding` between their boxes, centred on the middle of the menu's box.
    void alignItemsVertically(float padding = 5.f);
    void alignItemsHorizontally(float padding = 5.f);

    // The topmost enabled, visible item whose box holds the point (world space), or null.
    MenuItem* getItemForLocation(const Vec2& worldPoint) const;
    // The item under the finger of the touch being tracked, or null.
    MenuItem* getSelectedItem() const { return mSelectedItem.get(); }
    bool isTrackingTouch() const { return mTracking; }

    // Leaving the stage mid-press ends the press without activating.
    void onExit() override;

private:
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);
    void endPress();

    EventListenerTouchOneByOne* mListener = nullptr;
    RefPtr<MenuItem> mSelectedItem;
    bool mTracking = false;
    bool mEnabled = true;
};

} // namespace eng
