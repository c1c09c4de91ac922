// The bare result screen.
#include "screens/PlainResult.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "flow/SceneFactory.h"
#include "state/GameData.h"

#include <cstdio>

// Builds a full-screen coloured panel with one centred text from a won flag and a copied level
// result. The text is formatted once, and a tap on the panel fades to a fresh game scene.
PlainResult* PlainResult::create(bool won, const void* result) {
    return eng::createWith<PlainResult>(won, result);
}

bool PlainResult::init(bool won, const void* result) {
    if (!eng::Layer::init()) return false;
    mWon = won;
    // The untyped pointer is cast without a check, so a caller must pass a LevelResult or null;
    // null keeps the default member.
    if (result) mResult = *static_cast<const LevelResult*>(result);

    char text[512] = {};
    const bool english = GameData::IsEnglish;
    // Both formats take the same seven arguments in the same order, so a number added to one
    // language must be added to the other. Text beyond 511 bytes is cut off.
    std::snprintf(text, sizeof text,
                  english
                      ? "%s\nturnover %d\ntips %d\ncost %d\nlost guests %d\nguests %d\nshort of the target %d"
                      : "%s\n营业额 %d\n小费 %d\n成本 %d\n流失顾客 %d\n顾客 %d\n距目标 %d",
                  english ? (won ? "Level won" : "Level failed") : (won ? "过关" : "失败"), mResult.turnover,
                  mResult.tips, mResult.cost, mResult.lostGuests, mResult.guestCount, mResult.shortfall);
    mText = text;

    // A full-screen panel takes the tap that plays the level again.
    auto* panel = eng::ui::Panel::create();
    panel->setContentSize({800.f, 480.f});
    panel->setBackGroundColor(won ? eng::Color3B{40, 90, 40} : eng::Color3B{90, 40, 40});
    panel->setTouchEnabled(true);
    panel->addClickEventListener(
        [](eng::Ref*) { SceneFactory::replaceWithFade(SceneFactory::sceneGameScene()); });
    addChild(panel);

    auto* label = eng::ui::Text::create(mText, "", 24);
    label->setTextHorizontalAlignment(eng::TextHAlignment::Center);
    label->setPosition(400.f, 240.f);
    panel->addChild(label);
    return true;
}
