// The base of the touchable UI widgets: a node that, when touch enabled, claims the touches that
// start on its content box and tells its listeners how they go (began, moved, ended, cancelled)
// and when a tap completes (the finger lifts inside). A claimed touch is swallowed by default.
#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Picture.h"

#include <functional>

namespace eng {
class EventListenerTouchOneByOne;
class Event;
class Touch;
} // namespace eng

namespace eng::ui {

class Widget : public Node {
public:
    using TextureResType = ui::TextureResType;
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchEventCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;
    // What the widget shows: its normal look, the look while pressed, or the dimmed look.
    enum class DisplayState { Normal, Pressed, Disabled };

    static Widget* create();
    bool init() override;
    ~Widget() override;

    // Touches reach the widget only while it is touch enabled, enabled, running and visible.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return mTouchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return mSwallowTouches; }
    // Disabling also dims the widget (enabling brightens it again).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return mEnabled; }
    // A widget that is not bright shows its disabled look but still takes touches.
    void setBright(bool bright);
    bool isBright() const { return mBright; }
    // True while a claimed touch is down and over the widget.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return mHighlighted; }
    DisplayState getDisplayState() const;

    // Whether a world-space point lies on the content box.
    virtual bool hitTest(const Vec2& world) const;
    // Whether every clipping panel above this widget contains the point.
    bool isClippingParentContainsPoint(const Vec2& world) const;

    // One listener of each kind; a new one replaces the old. Callbacks may remove the widget.
    void addTouchEventListener(TouchEventCallback callback) { mTouchCallback = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { mClickCallback = std::move(callback); }

    // World-space points of the current or last touch.
    const Vec2& getTouchBeganPosition() const { return mTouchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return mTouchMovePosition; }
    const Vec2& getTouchEndPosition() const { return mTouchEndPosition; }

    // A parent that takes the current touch over (a page view starting to drag) calls this: the
    // widget un-highlights, reports CANCELED once, and gives no click for this touch. It still
    // hands the rest of the touch to its parents.
    void cancelPress();
    // Whether claimed touches are also handed to the parent widgets (interceptTouchEvent).
    void setPropagateTouchEvents(bool propagate) { mPropagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return mPropagateTouchEvents; }
    // A child widget's touch, seen by its ancestors; the default passes it further up.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // The nearest widget above this one (plain nodes in between are skipped).
    Widget* getWidgetParent() const;

    void onEnter() override;
    void onExit() override;

    Widget();

protected:
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // Called whenever the display state changes; pictures are chosen at draw time.
    virtual void onPressStateChanged() {}
    // The colour a picture is drawn with for the current state (dimmed when disabled).
    Color4B displayColor(bool hasOwnDisabledLook) const;

private:
    void updateListener();
    void removeListener();
    void propagate(TouchEventType type, Touch* touch);
    void emit(TouchEventType type);
    void changeState(bool highlighted, bool bright);

    bool mTouchEnabled = false;
    bool mSwallowTouches = true;
    bool mEnabled = true;
    bool mBright = true;
    bool mHighlighted = false;
    bool mPropagateTouchEvents = true;
    bool mPressCancelled = false;
    Vec2 mTouchBeganPosition;
    Vec2 mTouchMovePosition;
    Vec2 mTouchEndPosition;
    TouchEventCallback mTouchCallback;
    ClickCallback mClickCallback;
    // Made fresh on each entry (a listener removed during a dispatch stays in the dispatcher's
    // list until the dispatch ends, so it is never registered twice).
    EventListenerTouchOneByOne* mListener = nullptr;
};

} // namespace eng::ui
