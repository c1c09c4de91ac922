// A horizontal pager: panels laid side by side, one page the width of the view, clipped to it.
// Dragging moves the pages with the finger; on release a drag past the threshold turns one page
// (an animated scroll), a shorter one springs back. A tap on a button inside a page still
// reaches the button: the button claims the touch and hands it on to the page view, which takes
// the press over (cancelling the button's) only once the finger has moved past the tap slop.
#pragma once

#include "engine/ui/Panel.h"

#include <functional>
#include <vector>

namespace eng::ui {

class PageView : public Panel {
public:
    enum class EventType { TURNING };
    using PageViewCallback = std::function<void(Ref* sender, EventType type)>;

    // Seconds an animated page turn takes.
    static constexpr float kScrollSeconds = 0.3f;
    // Horizontal movement (design units) up to which a press counts as a tap.
    static constexpr float kDefaultTapSlop = 8.f;

    static PageView* create();
    bool init() override;

    // Pages take the view's size and sit at index x width; the page view owns them as children.
    void addPage(Panel* page);
    // An index past the end appends.
    void insertPage(Panel* page, int index);
    void removePage(Panel* page);
    // Out-of-range indices do nothing.
    void removePageAtIndex(int index);
    void removeAllPages();
    const std::vector<Panel*>& getPages() const { return mPages; }
    const std::vector<Panel*>& getItems() const { return mPages; }
    // Null when out of range.
    Panel* getPage(int index) const;

    // Animated turn to a page (clamped to the pages there are); the current index changes at once.
    void scrollToPage(int index);
    void scrollToItem(int index) { scrollToPage(index); }
    // Jumps without animation and without a turning event.
    void setCurrentPageIndex(int index);
    int getCurrentPageIndex() const { return mCurrent; }
    bool isScrolling() const { return mScrolling; }
    // How far page 0 is moved from its resting place; -index x width when at rest on a page.
    float getScrollOffset() const { return mOffset; }

    // Called once each time the pages come to rest on a page other than the last one they
    // rested on (after a swipe or scrollToPage).
    void addEventListener(PageViewCallback callback) { mEventCallback = std::move(callback); }
    // The drag distance that turns a page; 0 (the default) means a quarter of the view's width.
    void setCustomScrollThreshold(float threshold) { mCustomThreshold = threshold; }
    float getCustomScrollThreshold() const { return mCustomThreshold; }
    void setTapSlop(float slop) { mTapSlop = slop; }
    float getTapSlop() const { return mTapSlop; }

    void setContentSize(const Size& size) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    void update(float dt) override;
    void onExit() override;

    PageView() = default;

protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

private:
    float restingOffset(int index) const { return -static_cast<float>(index) * mContentSize.width; }
    float minOffset() const;
    void setOffset(float offset);
    void layoutPages();
    void settle();
    void handlePress(Touch* touch);
    void handleMove(Touch* touch, Widget* child);
    void handleRelease(Touch* touch, bool cancelled);

    std::vector<Panel*> mPages;
    int mCurrent = 0;
    int mRested = 0;
    float mOffset = 0.f;
    PageViewCallback mEventCallback;
    float mCustomThreshold = 0.f;
    float mTapSlop = kDefaultTapSlop;

    bool mScrolling = false;
    float mScrollFrom = 0.f;
    float mScrollTo = 0.f;
    float mScrollElapsed = 0.f;

    // The touch being followed; moves and ends of other touches are ignored.
    bool mTouching = false;
    int mTouchId = 0;
    bool mDragging = false;
    float mPressX = 0.f;
    float mDragStartOffset = 0.f;
};

} // namespace eng::ui
