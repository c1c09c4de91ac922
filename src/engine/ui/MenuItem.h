// Menu items: the pressable children of a Menu. The menu calls selected() on touch down,
// unselected() when the finger leaves or lifts, and activate() when it lifts on the item; the
// three are virtual so a game item can add its own press effect (calling the base).
// MenuItemLabel and MenuItemFont show text; the picture items are in MenuItemImage.h.
#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace eng {

class Label;

// Called with the item that was activated.
using MenuCallback = std::function<void(Ref* sender)>;

class MenuItem : public Node {
public:
    static MenuItem* create();
    static MenuItem* create(const MenuCallback& callback);
    bool init() override;
    bool initWithCallback(const MenuCallback& callback);

    // Calls the callback when enabled. The item is kept alive during the call, so the callback
    // may remove it or its menu.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return mEnabled; }
    bool isSelected() const { return mSelected; }
    void setCallback(const MenuCallback& callback) { mCallback = callback; }

    // Whether `worldPoint` is inside the item's content box.
    bool containsWorldPoint(const Vec2& worldPoint) const;

protected:
    MenuCallback mCallback;
    bool mEnabled = true;
    bool mSelected = false;
};

// An item showing any node with a colour (usually a Label), zoomed while pressed and greyed
// while disabled.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, const MenuCallback& callback = nullptr);
    bool initWithLabel(Node* label, const MenuCallback& callback);

    void setLabel(Node* label);
    Node* getLabel() const { return mLabel; }
    // Sets the text when the shown node is a Label, and refits the item to it.
    void setString(const std::string& text);
    void setDisabledColor(const Color3B& color);
    const Color3B& getDisabledColor() const { return mDisabledColor; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    void fitToLabel();

    Node* mLabel = nullptr;
    Color3B mColorBackup;
    Color3B mDisabledColor{126, 126, 126};
    // The item's scale before the press zoom; restored when the press ends.
    float mRestingScale = 1.f;
};

// A text item in the shared default font (the default sans) and size (32), changeable for items
// made later.
class MenuItemFont : public MenuItemLabel {
public:
    static MenuItemFont* create(const std::string& text, const MenuCallback& callback = nullptr);
    bool initWithString(const std::string& text, const MenuCallback& callback);

    static void setFontSize(float size);
    static float getFontSize();
    static void setFontName(const std::string& name);
    static const std::string& getFontName();

    // This item's own font size and name.
    void setFontSizeObj(float size);
    void setFontNameObj(const std::string& name);
};

} // namespace eng
