// MenuItemToggle: the sub-items are retained by the toggle; only the shown one is a child.
#include "engine/ui/MenuItemToggle.h"

namespace eng {

// Builds a menu item that cycles through alternatives. Creation adds the sub-items and shows the
// first; after that, activation and setSelectedIndex both go through showSubItem, which keeps the
// index, the attached child and the toggle's size in step. Presses are forwarded through the shown
// pointer, while enabling reaches the whole list.
MenuItemToggle* MenuItemToggle::createWithCallback(const MenuCallback& callback,
                                                   const std::vector<MenuItem*>& items) {
    MenuItemToggle* toggle = new (std::nothrow) MenuItemToggle();
    if (toggle && toggle->initWithCallback(callback, items)) {
        toggle->autorelease();
        return toggle;
    }
    delete toggle;
    return nullptr;
}

MenuItemToggle* MenuItemToggle::create(MenuItem* item) {
    return createWithCallback(nullptr, {item});
}

bool MenuItemToggle::initWithCallback(const MenuCallback& callback, const std::vector<MenuItem*>& items) {
    MenuItem::initWithCallback(callback);
    for (MenuItem* item : items)
        addSubItem(item);
    if (mSubItems.empty()) return false;
    showSubItem(0);
    return true;
}

MenuItemToggle::~MenuItemToggle() {
    for (MenuItem* item : mSubItems)
        item->release();
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    // This reference keeps a hidden sub-item alive once removeChild detaches it; the destructor
    // gives it back.
    item->retain();
    mSubItems.push_back(item);
    item->setEnabled(mEnabled);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return mSelectedIndex < mSubItems.size() ? mSubItems[mSelectedIndex] : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= mSubItems.size()) return;
    showSubItem(index);
}

void MenuItemToggle::showSubItem(unsigned index) {
    mSelectedIndex = index;
    MenuItem* item = mSubItems[index];
    // The same item may be listed twice in a row; then just the index moves and the child stays
    // attached.
    if (item == mShown) return;
    // Without clean-up: a sub-item keeps its actions for when it is shown again.
    if (mShown) removeChild(mShown, false);
    mShown = item;
    addChild(item);
    Size size = item->getContentSize();
    setContentSize(size);
    item->setPosition({size.width * 0.5f, size.height * 0.5f});
}

void MenuItemToggle::activate() {
    if (!mEnabled) return;
    // The callback may drop the last outside reference to the toggle, so it is held until the base
    // call returns.
    RefPtr<MenuItemToggle> keepAlive(this);
    // With three sub-items, index 2 steps to (2 + 1) % 3 = 0.
    if (!mSubItems.empty()) setSelectedIndex((mSelectedIndex + 1) % static_cast<unsigned>(mSubItems.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (mShown) mShown->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (mShown) mShown->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (MenuItem* item : mSubItems)
        item->setEnabled(enabled);
}

} // namespace eng
