// The level-1 tutorial as the game scene shows it: the finger and the hint box at the node the
// current step points at, and the step the order bubble of a guest brings.
#include "game/GameScene.h"

#include "config/AgentCreater.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "state/GameData.h"

#include <cstdio>

std::string GameScene::hintText(int step) {
    char key[32] = {};
    std::snprintf(key, sizeof key, GameData::IsEnglish ? "hint.text%d" : "hint.text%d.cn", step);
    return AgentCreater::getString(key);
}

void GameScene::showHintStep() {
    mHintTarget = mHintStep >= 0 && static_cast<size_t>(mHintStep) < mHintTargets.size()
                      ? mHintTargets[static_cast<size_t>(mHintStep)]
                      : nullptr;
    // A step whose target has not been made yet (the first bacon slice) is shown when it is.
    if (!mHintTarget || !mFinger || !mHintBox) return;
    const eng::Vec2 at = mHintTarget->getPosition();
    mFinger->setVisible(true);
    mFinger->setPosition(at + eng::Vec2(40.f, -40.f));
    mHintBox->setVisible(true);
    if (mHintLabel) mHintLabel->setString(hintText(mHintStep));
    mHintBox->setPosition(at);
}

void GameScene::orderDish() {
    if (mHintStep != 15) {
        showHintStep();
        return;
    }
    if (mFinger) {
        mFinger->setVisible(true);
        mFinger->setPosition(118.f, 120.f);
    }
    GameData::ForbidUI = false;
    if (mHintBox) {
        mHintBox->setVisible(true);
        if (mHintLabel) mHintLabel->setString(hintText(15));
        mHintBox->setPosition(80.f, 154.f);
    }
}
