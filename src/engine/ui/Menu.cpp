// Menu: press tracking for one finger. The menu and the pressed item are kept alive across every
// item call, so an item's callback may remove either (or both) from the tree.
#include "engine/ui/Menu.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"

namespace eng {

// Follows one touch over a set of child items and reports it to them as selected, unselected and
// activate calls. The listener's handlers share mTracking, which says a press is under way, and
// mSelectedItem, which is null while the finger is off the items. Both are updated before an item
// is called, because that call may re-enter the menu, for instance by removing it and so running
// onExit. The align methods are separate and place the children once, when called.
Menu* Menu::create() {
    return createWith<Menu>();
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    Menu* menu = new (std::nothrow) Menu();
    if (menu && menu->initWithArray(items)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

Menu* Menu::createWithItem(MenuItem* item) {
    return createWithArray({item});
}

bool Menu::init() {
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    Layer::init();
    setPosition({0.f, 0.f});
    // The index becomes the z-order, so later items lie above earlier ones.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]) addChild(items[i], static_cast<int>(i));

    mListener = EventListenerTouchOneByOne::create();
    if (!mListener) return false;
    mListener->setSwallowTouches(true);
    mListener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    mListener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    mListener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    mListener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(mListener, this);
    return true;
}

MenuItem* Menu::getItemForLocation(const Vec2& worldPoint) const {
    const std::vector<Node*>& children = getChildren();
    // Runs from the last child to the first, so the item on top wins where two overlap. Testing i
    // before the decrement keeps the unsigned index from wrapping, also with no children.
    for (size_t i = children.size(); i-- > 0;) {
        auto* item = dynamic_cast<MenuItem*>(children[i]);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // Refusing while mTracking is set keeps a second finger from taking over the press.
    if (!mEnabled || mTracking || !isVisibleInTree()) return false;
    MenuItem* item = getItemForLocation(touch->getLocation());
    if (!item) return false;
    RefPtr<Menu> keepAlive(this);
    mTracking = true;
    mSelectedItem.reset(item);
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!mTracking) return;
    MenuItem* under = getItemForLocation(touch->getLocation());
    // Also covers a finger still off the items, where both sides are null.
    if (under == mSelectedItem.get()) return;
    RefPtr<Menu> keepAlive(this);
    RefPtr<MenuItem> left = mSelectedItem;
    mSelectedItem.reset(under);
    if (left) left->unselected();
    // The call to unselected() may have ended the press or changed the selection, so the new item
    // is told only if it is still the selected one.
    if (under && mSelectedItem.get() == under) under->selected();
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (!mTracking) return;
    RefPtr<Menu> keepAlive(this);
    RefPtr<MenuItem> item = mSelectedItem;
    // Tested before unselected(), while a label item still has its pressed zoom, so lifting over
    // the enlarged edge counts. An item disabled or hidden during the press fails the test and is
    // not activated.
    bool onItem = item && getItemForLocation(touch->getLocation()) == item.get();
    // The press is over before the item hears of it, so a callback sees an idle menu.
    mTracking = false;
    mSelectedItem.reset();
    if (!item) return;
    item->unselected();
    if (onItem) item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    endPress();
}

void Menu::endPress() {
    if (!mTracking) return;
    RefPtr<Menu> keepAlive(this);
    RefPtr<MenuItem> item = mSelectedItem;
    mTracking = false;
    mSelectedItem.reset();
    if (item) item->unselected();
}

void Menu::onExit() {
    // Done first, so the item drops its pressed look and the menu can take a new touch if it is
    // shown again.
    endPress();
    Layer::onExit();
}

void Menu::alignItemsVertically(float padding) {
    const std::vector<Node*>& children = getChildren();
    if (children.empty()) return;
    // The empty case has returned already; size() - 1 would wrap round there. Each child takes up
    // room, even a hidden one or one that is not a MenuItem.
    float total = padding * static_cast<float>(children.size() - 1);
    for (const Node* child : children)
        total += child->getContentSize().height * child->getScaleY();
    Vec2 centre{mContentSize.width * 0.5f, mContentSize.height * 0.5f};
    float top = centre.y + total * 0.5f;
    for (Node* child : children) {
        Size size = child->getContentSize();
        float w = size.width * child->getScaleX();
        float h = size.height * child->getScaleY();
        Vec2 anchor = child->getAnchorPoint();
        // The anchor terms place the child's box, not its anchor point, in the column. Heights 40
        // and 60 with padding 5 total 105, so around a centre at y = 300 the top is 352.5; with
        // middle anchors the items land at 332.5 and 277.5.
        child->setPosition({centre.x + (anchor.x - 0.5f) * w, top - (1.f - anchor.y) * h});
        top -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    const std::vector<Node*>& children = getChildren();
    if (children.empty()) return;
    float total = padding * static_cast<float>(children.size() - 1);
    for (const Node* child : children)
        total += child->getContentSize().width * child->getScaleX();
    Vec2 centre{mContentSize.width * 0.5f, mContentSize.height * 0.5f};
    float left = centre.x - total * 0.5f;
    for (Node* child : children) {
        Size size = child->getContentSize();
        float w = size.width * child->getScaleX();
        float h = size.height * child->getScaleY();
        Vec2 anchor = child->getAnchorPoint();
        // Widths 100 and 50 with padding 10 total 160, so the row starts 80 left of the centre;
        // middle anchors land at -30 and +55 from it.
        child->setPosition({left + anchor.x * w, centre.y + (anchor.y - 0.5f) * h});
        left += w + padding;
    }
}

} // namespace eng
