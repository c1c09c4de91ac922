// The back key's binding to a screen's button.
#include "flow/BackButton.h"

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {
// Apart from the mouse's touch 0, so a held mouse button does not swallow the press.
constexpr int kBackTouchId = 7;
} // namespace

void BackButton::bind(eng::Node* button) {
    if (!button) return;
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    dispatcher->removeCustomEventListeners(eng::kBackKeyEvent);
    dispatcher->addCustomEventListener(eng::kBackKeyEvent, [button](eng::EventCustom*) { press(button); });
}

void BackButton::release() {
    eng::Director::getInstance()->getEventDispatcher()->removeCustomEventListeners(eng::kBackKeyEvent);
}

void BackButton::press(eng::Node* button) {
    if (!button || !button->isRunning()) return;
    for (const eng::Node* node = button; node; node = node->getParent())
        if (!node->isVisible()) return;
    const eng::Size size = button->getContentSize();
    const eng::Vec2 centre = button->convertToWorldSpace({size.width / 2.f, size.height / 2.f});
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    dispatcher->touchBegan(kBackTouchId, centre);
    dispatcher->touchEnded(kBackTouchId, centre);
}
