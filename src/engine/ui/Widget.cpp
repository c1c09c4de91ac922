// Widget touch handling. The listener exists only while the widget is running and touch
// enabled; every handler keeps the widget alive while user callbacks run, since a callback may
// remove it from the tree.
#include "engine/ui/Widget.h"

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Panel.h"

namespace eng::ui {

// Turns the touches its listener delivers into a display state, touch events and clicks.
// onTouchBegan() decides whether a touch is claimed, and the other handlers follow that touch to
// its end. Each event is offered to the widget ancestors before the widget's own callback, so an
// ancestor can call cancelPress() in time to suppress it. mPressCancelled carries that decision
// through the rest of the touch, until the next claimed one resets it.
Widget::Widget() = default;

Widget* Widget::create() {
    return createWith<Widget>();
}

bool Widget::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

Widget::~Widget() {
    removeListener();
}

void Widget::setTouchEnabled(bool enabled) {
    if (mTouchEnabled == enabled) return;
    mTouchEnabled = enabled;
    updateListener();
}

void Widget::setSwallowTouches(bool swallow) {
    mSwallowTouches = swallow;
    if (mListener) mListener->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
    mEnabled = enabled;
    changeState(mHighlighted, enabled);
}

void Widget::setBright(bool bright) {
    changeState(mHighlighted, bright);
}

void Widget::setHighlighted(bool highlighted) {
    changeState(highlighted, mBright);
}

Widget::DisplayState Widget::getDisplayState() const {
    if (!mBright || !mEnabled) return DisplayState::Disabled;
    return mHighlighted ? DisplayState::Pressed : DisplayState::Normal;
}

void Widget::changeState(bool highlighted, bool bright) {
    DisplayState before = getDisplayState();
    mHighlighted = highlighted;
    mBright = bright;
    // Looks are compared, not flags: highlighting a widget that is not bright goes from Disabled
    // to Disabled and notifies nobody.
    if (getDisplayState() != before) onPressStateChanged();
}

Color4B Widget::displayColor(bool hasOwnDisabledLook) const {
    Color4B color(mDisplayedColor, mDisplayedOpacity);
    if (getDisplayState() == DisplayState::Disabled && !hasOwnDisabledLook) {
        // No picture of its own for the disabled look: the normal one, half as bright.
        color.r = static_cast<uint8_t>(color.r / 2);
        // Integer halving rounds down, so 255 becomes 127. Alpha is left alone, so the widget
        // stays as opaque as before.
        color.g = static_cast<uint8_t>(color.g / 2);
        color.b = static_cast<uint8_t>(color.b / 2);
    }
    return color;
}

bool Widget::hitTest(const Vec2& world) const {
    Vec2 local = convertToNodeSpace(world);
    return Rect({}, mContentSize).containsPoint(local);
}

bool Widget::isClippingParentContainsPoint(const Vec2& world) const {
    for (const Node* node = getParent(); node; node = node->getParent()) {
        const auto* panel = dynamic_cast<const Panel*>(node);
        // One clipping panel that misses the point is enough to refuse it, since the widget is not
        // drawn there.
        if (panel && panel->isClippingEnabled() && !panel->hitTest(world)) return false;
    }
    return true;
}

void Widget::onEnter() {
    Node::onEnter();
    // The base call comes first because updateListener() registers nothing until isRunning() is
    // true.
    updateListener();
}

void Widget::onExit() {
    removeListener();
    // A press cut short by leaving the stage ends without events.
    changeState(false, mBright);
    Node::onExit();
}

void Widget::updateListener() {
    if (!mTouchEnabled || !isRunning()) {
        removeListener();
        return;
    }
    if (mListener) return;
    mListener = EventListenerTouchOneByOne::create();
    // This reference is the widget's own, given back in removeListener(), so mListener stays valid
    // even after the dispatcher lets go of it.
    mListener->retain();
    mListener->setSwallowTouches(mSwallowTouches);
    // The lambdas hold a bare this, so the listener must be removed before the widget is gone; the
    // destructor sees to it.
    mListener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    mListener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    mListener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    mListener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(mListener, this);
}

void Widget::removeListener() {
    if (!mListener) return;
    // At shutdown the director may be gone already; then only the widget's own reference is
    // released.
    if (Director* director = Director::getInstanceIfAlive())
        director->getEventDispatcher()->removeEventListener(mListener);
    mListener->release();
    mListener = nullptr;
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    Vec2 location = touch->getLocation();
    if (!mEnabled || !mTouchEnabled || !isVisibleInTree() || !hitTest(location) ||
        !isClippingParentContainsPoint(location))
        return false;
    RefPtr<Widget> keep(this);
    mTouchBeganPosition = mTouchMovePosition = location;
    // Reset before propagate(), because an ancestor may call cancelPress() while it handles BEGAN.
    mPressCancelled = false;
    setHighlighted(true);
    propagate(TouchEventType::BEGAN, touch);
    if (!mPressCancelled) emit(TouchEventType::BEGAN);
    // The touch stays claimed even if the press was just cancelled, so its later events still
    // reach the ancestors.
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    mTouchMovePosition = touch->getLocation();
    // Sliding off drops the highlight and sliding back restores it, which later decides between a
    // click and a cancel.
    if (!mPressCancelled)
        setHighlighted(hitTest(mTouchMovePosition) && isClippingParentContainsPoint(mTouchMovePosition));
    propagate(TouchEventType::MOVED, touch);
    if (!mPressCancelled) emit(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    mTouchEndPosition = touch->getLocation();
    propagate(TouchEventType::ENDED, touch);
    if (mPressCancelled) return;
    // The release point is not tested again: the highlight left by the press or the last move
    // counts, and it must be read before it is cleared.
    bool inside = mHighlighted;
    setHighlighted(false);
    if (!inside) {
        emit(TouchEventType::CANCELED);
        return;
    }
    emit(TouchEventType::ENDED);
    if (mClickCallback) {
        // Copied so that the callback may replace mClickCallback while it runs. The member is read
        // after ENDED was reported, so a change made there already applies.
        ClickCallback callback = mClickCallback;
        callback(this);
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    mTouchEndPosition = touch->getLocation();
    propagate(TouchEventType::CANCELED, touch);
    // cancelPress() has already cleared the highlight and reported CANCELED.
    if (mPressCancelled) return;
    setHighlighted(false);
    emit(TouchEventType::CANCELED);
}

void Widget::cancelPress() {
    if (mPressCancelled) return;
    // Set before the callback runs, so calling cancelPress() again from inside it gives no second
    // CANCELED.
    mPressCancelled = true;
    setHighlighted(false);
    emit(TouchEventType::CANCELED);
}

Widget* Widget::getWidgetParent() const {
    for (Node* node = getParent(); node; node = node->getParent())
        if (auto* widget = dynamic_cast<Widget*>(node)) return widget;
    return nullptr;
}

void Widget::propagate(TouchEventType type, Touch* touch) {
    if (!mPropagateTouchEvents) return;
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, this, touch);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // The sender stays the widget that was touched, and only its propagate flag counts; this
    // widget's own flag is not consulted on the way up.
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::emit(TouchEventType type) {
    if (!mTouchCallback) return;
    // A copy, so the callback may replace the listener (or drop the widget) while it runs.
    TouchEventCallback callback = mTouchCallback;
    callback(this, type);
}

} // namespace eng::ui
