// The press effect of the game's picture item.
#include "config/MenuItemImageEx.h"

#include "engine/action/Actions.h"

#include <new>

namespace {

constexpr float kPressSeconds = 0.1f;
constexpr float kPressedFactor = 0.9f;

eng::Action* pressScale(float scale) {
    eng::Action* action = eng::ScaleTo::create(kPressSeconds, scale);
    // Growing back carries the same tag as shrinking, so a press that lands during either finds it
    // running.
    action->setTag(MenuItemImageEx::kPressActionTag);
    return action;
}

} // namespace

MenuItemImageEx* MenuItemImageEx::create() {
    return eng::createWith<MenuItemImageEx>();
}

MenuItemImageEx* MenuItemImageEx::create(const std::string& normal, const std::string& selected,
                                         const eng::MenuCallback& callback) {
    auto* item = new (std::nothrow) MenuItemImageEx();
    if (item && item->initWithNormalImage(normal, selected, "", callback)) {
        item->autorelease();
        return item;
    }
    // Covers a failed allocation too, since deleting null does nothing.
    delete item;
    return nullptr;
}

void MenuItemImageEx::selected() {
    if (!isEnabled()) return;
    eng::MenuItemImage::selected();
    // With a resting scale of 1.0, a press at 0.95 during regrowth still aims for 0.9; sampling
    // there would give 0.855.
    if (getActionByTag(kPressActionTag))
        stopActionByTag(kPressActionTag);
    else
        mRestingScale = getScale();
    runAction(pressScale(kPressedFactor * mRestingScale));
}

void MenuItemImageEx::unselected() {
    if (!isEnabled()) return;
    eng::MenuItemImage::unselected();
    // A shrink still running would otherwise compete with the growth over the scale.
    stopActionByTag(kPressActionTag);
    runAction(pressScale(mRestingScale));
}

void MenuItemImageEx::activate() {
    if (!isEnabled()) return;
    // Stops untagged actions too, so nothing already running can alter the scale set next.
    stopAllActions();
    setScale(mRestingScale);
    eng::MenuItemImage::activate();
}
