// A menu item with states: it shows one of its sub-items at a time and steps to the next (wrapping)
// each time it is activated, before its callback runs, so the callback reads the new index.
// Presses and enabling are passed to the shown sub-item; the sub-items' own callbacks are not used.
#pragma once

#include "engine/ui/MenuItem.h"

#include <vector>

namespace eng {

class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* createWithCallback(const MenuCallback& callback,
                                              const std::vector<MenuItem*>& items);
    template <class... Items>
    static MenuItemToggle* createWithCallback(const MenuCallback& callback, MenuItem* first, Items*... more) {
        return createWithCallback(callback, std::vector<MenuItem*>{first, more...});
    }
    // One sub-item and no callback; more can be added.
    static MenuItemToggle* create(MenuItem* item);
    // Null sub-items are skipped; at least one is needed.
    bool initWithCallback(const MenuCallback& callback, const std::vector<MenuItem*>& items);
    ~MenuItemToggle() override;

    void addSubItem(MenuItem* item);
    const std::vector<MenuItem*>& getSubItems() const { return mSubItems; }
    // Out-of-range indices are ignored.
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return mSelectedIndex; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void showSubItem(unsigned index);

    std::vector<MenuItem*> mSubItems;
    unsigned mSelectedIndex = 0;
    MenuItem* mShown = nullptr;
};

} // namespace eng
