// A coloured full-screen layer that claims and swallows every touch while it is on stage, so
// nothing below it can be pressed: the base of the game's modal overlays. Subclasses pick the
// colour through initWithColor.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Scene.h"

namespace eng {
class EventListenerTouchOneByOne;
}

class LayerEx : public eng::LayerColor {
public:
    ENG_CREATE_FUNC(LayerEx)

    // After the engine's own entry work, registers the blocking listener bound to this layer.
    void onEnter() override;
    // The listener is dropped when the layer leaves the stage and made again on the next entry.
    void onExit() override;
    // Claims the touch; subclasses may look at it but should keep claiming it.
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);

private:
    // Owned by the event dispatcher while registered.
    eng::EventListenerTouchOneByOne* mBlocker = nullptr;
};
