// The loading screen, the first scene after launch. For now an empty layer: the loading of
// skeletons, sheets and pictures and the move to the next screen come with the screen itself.
#pragma once

#include "engine/scene/Scene.h"

class Preload : public eng::Layer {
public:
    ENG_CREATE_FUNC(Preload)
    bool init() override;
};
