// The level target banner.
#include "game/Turnover.h"

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/reader/SceneReader.h"
#include "engine/ui/Text.h"
#include "flow/LSAdHandler.h"
#include "game/LevelTable.h"
#include "state/GameData.h"

#include <string>

namespace {

// Looks only among the parent's direct children and does nothing when the name is missing or is
// not a text.
void setText(eng::Node* parent, const char* name, const std::string& text) {
    if (auto* widget = dynamic_cast<eng::ui::Text*>(parent->getChildByName(name))) widget->setString(text);
}

void hide(eng::Node* parent, const char* name) {
    if (eng::Node* node = parent->getChildByName(name)) node->setVisible(false);
}

} // namespace

Turnover* Turnover::create(const eng::Color4B& color) {
    return eng::createWith<Turnover>(color);
}

bool Turnover::init(const eng::Color4B& color) {
    if (!initWithColor(color, 800.f, 480.f)) return false;
    LSAdHandler::callAndroidFunction(5);
    // The setting is passed as the volume, so with effects off the sound is started at 0 rather
    // than skipped.
    eng::AudioEngine::getInstance().playEffectWithVolume("sound/turnoverSound.wav", GameData::EffectVol);

    const int level = GameData::CurLevel;
    eng::Node* root = eng::SceneReader::createNode(SceneFile);
    if (root) {
        addChild(root);
        mBanner = root->getChildByName("turnover_bkg");
    }
    if (mBanner) {
        // Shows the bare target, not the raised menuTurnover(): level 10 reads 125.
        setText(mBanner, "turnover", std::to_string(LevelTable::targetTurnover(level)));
        // The layout holds both languages' titles and numbers, so one set is hidden and the level
        // is written only into the number that stays visible.
        if (GameData::IsEnglish) {
            for (const char* name : {"targetTitle_cn", "levelTitle_cn", "levelnum_cn"})
                hide(mBanner, name);
            setText(mBanner, "levelnum", std::to_string(level));
        } else {
            for (const char* name : {"targetTitle", "levelTitle", "levelnum"})
                hide(mBanner, name);
            setText(mBanner, "levelnum_cn", std::to_string(level));
        }
    }
    // Removes the whole layer, and the touch block with it, so it has to be the last step of
    // either sequence below.
    auto* leave = eng::CallFunc::create([this] { removeFromParentAndCleanup(true); });
    if (mBanner) {
        // 1 + 2 + 1 seconds must add up to ShowTime, which the branch without a banner waits
        // instead. The moves are relative and cancel out, so the layout has to place the banner
        // 300 above its resting place.
        mBanner->runAction(eng::Sequence::create(
            eng::EaseBackOut::create(eng::MoveBy::create(1.f, {0.f, -300.f})), eng::DelayTime::create(2.f),
            eng::EaseBackIn::create(eng::MoveBy::create(1.f, {0.f, 300.f})), leave));
    } else {
        // Without the banner the layer still blocks for the same time.
        runAction(eng::Sequence::create(eng::DelayTime::create(ShowTime), leave));
    }
    return true;
}

void Turnover::onEnterTransitionDidFinish() {
    LayerEx::onEnterTransitionDidFinish();
    LSAdHandler::callAndroidFunction(10005);
}
