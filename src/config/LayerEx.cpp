// The touch-blocking layer.
#include "config/LayerEx.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"

void LayerEx::onEnter() {
    eng::LayerColor::onEnter();
    if (mBlocker) return;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
        return onTouchBegan(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    mBlocker = listener;
}

void LayerEx::onExit() {
    if (mBlocker) {
        getEventDispatcher()->removeEventListener(mBlocker);
        // Left set, this pointer would make the next onEnter return early, and the layer would
        // come back without a blocker.
        mBlocker = nullptr;
    }
    eng::LayerColor::onExit();
}

bool LayerEx::onTouchBegan(eng::Touch*, eng::Event*) {
    // With swallowing switched on in onEnter, claiming the touch here keeps it from listeners
    // further down.
    return true;
}
