// What the result screen on stage shows, whichever of the two it is, for the tests that play a
// level to its end and only care how it ended.
#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/LevelResult.h"
#include "screens/Fail.h"
#include "screens/Victory.h"

#include <optional>

struct ResultShown {
    bool won = false;
    LevelResult figures;
    bool isWon() const { return won; }
    const LevelResult& getResult() const { return figures; }

    // The running scene's result screen, or none.
    static std::optional<ResultShown> onStage() {
        eng::Scene* running = eng::Director::getInstance()->getRunningScene();
        if (!running) return std::nullopt;
        for (eng::Node* child : running->getChildren()) {
            if (auto* won = dynamic_cast<Victory*>(child)) return ResultShown{true, won->getResult()};
            if (auto* lost = dynamic_cast<Fail*>(child)) return ResultShown{false, lost->getResult()};
        }
        return std::nullopt;
    }
};
