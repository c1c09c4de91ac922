// The shared parts of the two result screens.
#include "screens/ResultScreen.h"

#include "config/AgentCreater.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "state/GameData.h"

#include <cstdio>
#include <vector>

namespace {

// The board and arms come from the interface sheet; without it they are empty sprites, so the
// message still exists and moves.
eng::Sprite* piece(const char* frame, const char* name) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) sprite = eng::Sprite::create();
    sprite->setName(name);
    return sprite;
}

// Wraps the steps in one sequence that starts over when its last step ends, so moves that do not
// cancel out would drift with each round.
eng::RepeatForever* forever(std::vector<eng::FiniteTimeAction*> steps) {
    return eng::RepeatForever::create(eng::Sequence::create(std::move(steps)));
}

} // namespace

// The payload must point at an int that is still alive during the call.
int ResultScreen::codeOf(void* payload) {
    return payload ? *static_cast<const int*>(payload) : 0;
}

void ResultScreen::playEffect(const char* path) {
    // The volume serves as a switch: any value other than exactly 1 keeps the effect silent.
    if (GameData::EffectVol == 1.f) eng::AudioEngine::getInstance().playEffect(path, false, 1.f, 0.f, 1.f);
}

// Only direct children of the root are searched. The unused node is hidden even when the wanted
// one is missing and null is returned.
eng::Node* ResultScreen::languageNode(eng::Node* root) {
    if (!root) return nullptr;
    eng::Node* english = root->getChildByName("Node_en");
    eng::Node* chinese = root->getChildByName("Node_cn");
    eng::Node* hidden = GameData::IsEnglish ? chinese : english;
    if (hidden) hidden->setVisible(false);
    return GameData::IsEnglish ? english : chinese;
}

std::string ResultScreen::text(const std::string& base) {
    return AgentCreater::getString(base + (GameData::IsEnglish ? ".en" : ".cn"));
}

std::string ResultScreen::money(float money, bool round) {
    char printed[32] = {};
    // The cast drops the fraction, so adding a half first rounds positive amounts: 12.6 becomes
    // 13.1 and prints 13, while without rounding it prints 12.
    std::snprintf(printed, sizeof printed, "%d", static_cast<int>(round ? money + 0.5f : money));
    return printed;
}

void ResultScreen::pulseButton(eng::Node* button, eng::Node* effects, float before, eng::Vec2 burstAt,
                               float after) {
    if (!button) return;
    std::vector<eng::FiniteTimeAction*> steps;
    if (before > 0.f) steps.push_back(eng::DelayTime::create(before));
    // The closure keeps a bare pointer to the effects node and runs in each cycle, so that node
    // must live as long as the button's action.
    steps.push_back(eng::CallFunc::create([effects, burstAt] {
        if (!effects) return;
        if (eng::ParticleSystem* burst = eng::ParticleSystem::create("paricleEffect/btnEffect.plist")) {
            burst->setAutoRemoveOnFinish(true);
            burst->setPosition(burstAt);
            effects->addChild(burst, 1);
        }
    }));
    // These scales are absolute, so from the second cycle on the button swings between 0.6 and 0.7
    // whatever scale its layout gave it. With waits of 1 and 3 seconds a cycle lasts 6.
    steps.push_back(eng::ScaleTo::create(1.f, 0.7f));
    steps.push_back(eng::ScaleTo::create(1.f, 0.6f));
    if (after > 0.f) steps.push_back(eng::DelayTime::create(after));
    button->runAction(forever(std::move(steps)));
}

eng::Label* ResultScreen::showMessageBoard(eng::Node* layer, const std::string& message, float leftArmY,
                                           float fontSize, float boxHeight) {
    // The three cycles must each add up to 8.5 seconds or the pieces fall out of step. The right
    // arm moves in with the board for 2 seconds, from x 1383 to 773, then withdraws.
    eng::Sprite* rightArm = piece("arm_right.png", RightArmName);
    rightArm->setPosition(1383.f, 170.f);
    rightArm->runAction(forever({eng::MoveBy::create(2.f, {-610.f, 0.f}),
                                 eng::MoveBy::create(0.5f, {610.f, 0.f}), eng::DelayTime::create(6.f)}));
    layer->addChild(rightArm, 1);

    eng::Sprite* board = piece("messageBoard.png", BoardName);
    // The board goes from 1010 to 400, rests, and leaves to -210. It never travels back, so Place
    // resets it at the start of each round.
    board->runAction(forever({eng::Place::create({1010.f, 180.f}), eng::MoveBy::create(2.f, {-610.f, 0.f}),
                              eng::DelayTime::create(3.f), eng::MoveBy::create(0.5f, {-610.f, 0.f}),
                              eng::DelayTime::create(3.f)}));
    board->setPosition(1010.f, 180.f);
    layer->addChild(board, 1);

    eng::Sprite* leftArm = piece("arm_left.png", LeftArmName);
    leftArm->setPosition(-610.f, leftArmY);
    // The arm reaches x 0 at 5 seconds, just as the board's 2 second entry and 3 second rest end,
    // and both then move left together.
    leftArm->runAction(forever({eng::DelayTime::create(4.5f), eng::MoveBy::create(0.5f, {610.f, 0.f}),
                                eng::MoveBy::create(0.5f, {-610.f, 0.f}), eng::DelayTime::create(3.f)}));
    layer->addChild(leftArm, 1);

    eng::Label* label = eng::Label::createWithSystemFont(message, "", fontSize, {350.f, boxHeight},
                                                         eng::TextHAlignment::Left, eng::TextVAlignment::Top);
    if (!label) return nullptr;
    // Anchoring the top left corner fixes where the first line starts, whatever the box height.
    label->setAnchorPoint({0.f, 1.f});
    label->setPosition(32.f, 200.f);
    label->setTextColor({0, 0, 0, 255});
    board->addChild(label);
    return label;
}
