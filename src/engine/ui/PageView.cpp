// PageView: page placement, the drag that follows one touch (its own or a child's handed up),
// and the eased scroll run by the per-frame update.
#include "engine/ui/PageView.h"

#include "engine/event/Event.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

PageView* PageView::create() {
    return createWith<PageView>();
}

bool PageView::init() {
    if (!Panel::init()) return false;
    setClippingEnabled(true);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

void PageView::addPage(Panel* page) {
    insertPage(page, static_cast<int>(mPages.size()));
}

void PageView::insertPage(Panel* page, int index) {
    if (!page) return;
    index = std::clamp(index, 0, static_cast<int>(mPages.size()));
    page->setAnchorPoint({0.f, 0.f});
    mPages.insert(mPages.begin() + index, page);
    addChild(page);
    // Keep showing the same page when one is inserted before it.
    if (mPages.size() > 1 && index <= mCurrent)
        setCurrentPageIndex(mCurrent + 1);
    else
        layoutPages();
}

void PageView::removePage(Panel* page) {
    auto it = std::find(mPages.begin(), mPages.end(), page);
    if (it != mPages.end()) removePageAtIndex(static_cast<int>(it - mPages.begin()));
}

void PageView::removePageAtIndex(int index) {
    if (index < 0 || index >= static_cast<int>(mPages.size())) return;
    removeChild(mPages[static_cast<size_t>(index)]);
}

void PageView::removeAllPages() {
    while (!mPages.empty())
        removeChild(mPages.back());
}

Panel* PageView::getPage(int index) const {
    if (index < 0 || index >= static_cast<int>(mPages.size())) return nullptr;
    return mPages[static_cast<size_t>(index)];
}

void PageView::removeChild(Node* child, bool cleanup) {
    auto it = std::find(mPages.begin(), mPages.end(), child);
    if (it == mPages.end()) {
        Panel::removeChild(child, cleanup);
        return;
    }
    int index = static_cast<int>(it - mPages.begin());
    mPages.erase(it);
    Panel::removeChild(child, cleanup);
    int current = index < mCurrent ? mCurrent - 1 : mCurrent;
    setCurrentPageIndex(std::min(current, static_cast<int>(mPages.size()) - 1));
}

void PageView::removeAllChildrenWithCleanup(bool cleanup) {
    mPages.clear();
    Panel::removeAllChildrenWithCleanup(cleanup);
    setCurrentPageIndex(0);
}

void PageView::setContentSize(const Size& size) {
    Panel::setContentSize(size);
    // Stay on the current page at the new width.
    setCurrentPageIndex(mCurrent);
}

float PageView::minOffset() const {
    return mPages.empty() ? 0.f : restingOffset(static_cast<int>(mPages.size()) - 1);
}

void PageView::setOffset(float offset) {
    mOffset = offset;
    layoutPages();
}

void PageView::layoutPages() {
    for (size_t i = 0; i < mPages.size(); ++i) {
        Panel* page = mPages[i];
        if (page->getContentSize() != mContentSize) page->setContentSize(mContentSize);
        Vec2 position(static_cast<float>(i) * mContentSize.width + mOffset, 0.f);
        if (page->getPosition() != position) page->setPosition(position);
    }
}

void PageView::scrollToPage(int index) {
    if (mPages.empty()) return;
    mCurrent = std::clamp(index, 0, static_cast<int>(mPages.size()) - 1);
    mScrollFrom = mOffset;
    mScrollTo = restingOffset(mCurrent);
    mScrollElapsed = 0.f;
    mScrolling = mScrollFrom != mScrollTo;
    if (!mScrolling) settle();
}

void PageView::setCurrentPageIndex(int index) {
    int last = std::max(0, static_cast<int>(mPages.size()) - 1);
    mCurrent = mRested = std::clamp(index, 0, last);
    mScrolling = false;
    setOffset(restingOffset(mCurrent));
}

void PageView::onExit() {
    // A drag cut short springs back once the view runs again.
    if (mTouching) {
        mTouching = false;
        mDragging = false;
        scrollToPage(mCurrent);
    }
    Panel::onExit();
}

void PageView::update(float dt) {
    if (!mScrolling) return;
    mScrollElapsed += dt;
    float t = std::min(1.f, mScrollElapsed / kScrollSeconds);
    // Eased out: quick at first, slowing into the resting place.
    float eased = 1.f - (1.f - t) * (1.f - t);
    setOffset(t >= 1.f ? mScrollTo : mScrollFrom + (mScrollTo - mScrollFrom) * eased);
    if (t >= 1.f) {
        mScrolling = false;
        settle();
    }
}

void PageView::settle() {
    if (mCurrent == mRested) return;
    mRested = mCurrent;
    if (!mEventCallback) return;
    RefPtr<PageView> keep(this);
    PageViewCallback callback = mEventCallback;
    callback(this, EventType::TURNING);
}

void PageView::handlePress(Touch* touch) {
    // Every press starts afresh: a touch whose end never came (its child left the stage) is
    // forgotten, and the same press heard twice (from a child and directly) changes nothing.
    mTouching = true;
    mTouchId = touch->getId();
    mDragging = false;
    mPressX = touch->getLocation().x;
    // A press during a turn stops the pages where they are; the drag goes on from there.
    mScrolling = false;
    mDragStartOffset = mOffset;
}

void PageView::handleMove(Touch* touch, Widget* child) {
    if (!mTouching || touch->getId() != mTouchId) return;
    float dx = touch->getLocation().x - mPressX;
    if (!mDragging && std::fabs(dx) > mTapSlop) {
        mDragging = true;
        if (child) child->cancelPress();
    }
    if (mDragging) setOffset(std::clamp(mDragStartOffset + dx, minOffset(), 0.f));
}

void PageView::handleRelease(Touch* touch, bool cancelled) {
    if (!mTouching || touch->getId() != mTouchId) return;
    mTouching = false;
    bool dragged = mDragging;
    mDragging = false;
    int target = mCurrent;
    if (dragged && !cancelled) {
        float moved = mOffset - restingOffset(mCurrent);
        float threshold = mCustomThreshold > 0.f ? mCustomThreshold : mContentSize.width * 0.25f;
        if (moved <= -threshold)
            target = mCurrent + 1;
        else if (moved >= threshold)
            target = mCurrent - 1;
    }
    // Also resumes a turn a tap interrupted, and springs back a short or cancelled drag.
    scrollToPage(target);
}

void PageView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
    case TouchEventType::BEGAN:
        handlePress(touch);
        break;
    case TouchEventType::MOVED:
        handleMove(touch, sender);
        break;
    case TouchEventType::ENDED:
        handleRelease(touch, false);
        break;
    case TouchEventType::CANCELED:
        handleRelease(touch, true);
        break;
    }
}

bool PageView::onTouchBegan(Touch* touch, Event* event) {
    // The base's callbacks may drop the page view from the tree.
    RefPtr<PageView> keep(this);
    if (!Panel::onTouchBegan(touch, event)) return false;
    handlePress(touch);
    return true;
}

void PageView::onTouchMoved(Touch* touch, Event* event) {
    RefPtr<PageView> keep(this);
    Panel::onTouchMoved(touch, event);
    handleMove(touch, nullptr);
}

void PageView::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<PageView> keep(this);
    Panel::onTouchEnded(touch, event);
    handleRelease(touch, false);
}

void PageView::onTouchCancelled(Touch* touch, Event* event) {
    RefPtr<PageView> keep(this);
    Panel::onTouchCancelled(touch, event);
    handleRelease(touch, true);
}

} // namespace eng::ui
