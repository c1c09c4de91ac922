// The level selection.
#include "screens/SelectLevel.h"

#include "config/AgentCreater.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/reader/SceneReader.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/UIHelper.h"
#include "flow/BackButton.h"
#include "flow/LSAdHandler.h"
#include "flow/SceneFactory.h"
#include "game/CutScene.h"
#include "screens/ResultScreen.h"
#include "state/GameData.h"
#include "state/StoredKeys.h"

#include <algorithm>
#include <string>

namespace {
// Lays out the level buttons page by page and turns a press into a scene change. init() reads the
// highest unlocked level, which decides which buttons get a listener, number and stars. The level
// travels as the button's tag: clickFunc() copies it to GameData::CurLevel, while callback() uses
// the highest unlocked level for the play button. Both then call startLevel(), which waits before
// switching scene. mLeaving lets just one of these presses through; paging does not consult it.
constexpr int OnStageOffset = 10000;
constexpr int MaxStars = 3;
// Above the pages and buttons, so the gate covers them and takes every touch.
constexpr int GateZOrder = 100;
} // namespace

SelectLevel::~SelectLevel() = default;

// The divisor -6 gives 0 for buttons 1 to 5 and -1 for 6 to 10. Button 7 sits at x 1 * 105 + 56 =
// 161 and y 174 - 117 = 57.
eng::Vec2 SelectLevel::buttonPosition(int i) {
    // Two rows of five, the first on top.
    return {static_cast<float>((i - 1) % 5 * 105 + 56), static_cast<float>(174 + 117 * (i / -6))};
}

bool SelectLevel::init() {
    if (!eng::Layer::init()) return false;
    LSAdHandler::callAndroidFunction(ScreenCode);
    const int stored = stored::limitLevel();
    // A stored 0 or negative number still opens level 1, and a number that is too large opens the
    // last level. The store itself is not corrected.
    mUnlockedLevel = std::clamp(stored, 1, keys::LevelCount);
    if (mUnlockedLevel != stored)
        eng::log("SelectLevel: stored limitLevel %d read as %d", stored, mUnlockedLevel);

    eng::Node* root = eng::SceneReader::createNode(SceneFile);
    // An empty root keeps the lookups below valid; they find nothing, and each result is tested
    // before use.
    if (!root) root = eng::Node::create();
    addChild(root);

    mPageView = eng::ui::PageView::create();
    mPageView->setTouchEnabled(true);
    mPageView->setContentSize({530.f, 232.f});
    mPageView->setPosition(145.f, 128.f);
    addChild(mPageView);
    for (int p = 0; p < Pages; ++p) {
        eng::ui::Panel* page = eng::ui::Panel::create();
        page->setContentSize(mPageView->getContentSize());
        for (int i = 1; i <= PerPage; ++i) {
            // Page indices start at 0 and buttons at 1, so button 4 of page 2 is level 24.
            const int level = PerPage * p + i;
            eng::ui::Button* button = eng::ui::Button::create(
                "select_level.png", "select_level.png", "select_lock.png", eng::ui::TextureResType::PLIST);
            button->setPosition(buttonPosition(i));
            // A locked button gets no listener, number or stars, only the look of its third
            // picture.
            if (level > mUnlockedLevel) {
                button->setTouchEnabled(false);
                button->setBright(false);
            } else {
                button->addClickEventListener([this](eng::Ref* sender) { clickFunc(sender); });
                expendLevelBtn(button, level);
            }
            // The level doubles as the tag, which clickFunc() and getLevelButton() depend on.
            page->addChild(button, 0, level);
        }
        mPageView->addPage(page);
    }

    // One handler serves both buttons. Their tags are not set here, so the scene file must give
    // the return button ReturnTag; callback() takes any other tag as play.
    auto onButton = [this](eng::Ref* sender) { callback(sender); };
    auto* back = dynamic_cast<eng::ui::Button*>(eng::ui::Helper::seekWidgetByName(root, "returnBtn"));
    auto* start = dynamic_cast<eng::ui::Button*>(eng::ui::Helper::seekWidgetByName(root, "startBtn"));
    if (back) back->addClickEventListener(onButton);
    if (start) start->addClickEventListener(onButton);
    // The scene file's own pictures stay for English; just the Chinese ones are swapped in.
    if (!GameData::IsEnglish) {
        if (back)
            back->loadTextures("select_back_cn.png", "select_back_cn_sel.png", "",
                               eng::ui::TextureResType::PLIST);
        if (start)
            start->loadTextures("select_play_cn.png", "select_play_cn_sel.png", "",
                                eng::ui::TextureResType::PLIST);
    }

    auto onScroll = [this](eng::Ref* sender) { scrollCallback(sender); };
    if (eng::ui::Widget* left = eng::ui::Helper::seekWidgetByName(root, "leftBtn")) {
        // The arrows get their tags in code, unlike the two buttons above, since scrollCallback()
        // tells them apart by LeftTag alone.
        left->setTag(LeftTag);
        left->addClickEventListener(onScroll);
    }
    if (eng::ui::Widget* right = eng::ui::Helper::seekWidgetByName(root, "rightBtn")) {
        right->setTag(RightTag);
        right->addClickEventListener(onScroll);
    }
    return true;
}

void SelectLevel::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    LSAdHandler::callAndroidFunction(OnStageOffset + ScreenCode);
    // Esc goes back the way the button does.
    BackButton::bind(eng::ui::seekByName(this, "returnBtn"));
}

void SelectLevel::onExitTransitionDidStart() {
    // The back key is bound only while the screen is fully entered, so it is let go before the
    // exit transition runs.
    BackButton::release();
    eng::Layer::onExitTransitionDidStart();
}

eng::ui::Button* SelectLevel::getLevelButton(int level) const {
    if (!mPageView || level < 1 || level > Pages * PerPage) return nullptr;
    // Subtracting one first keeps level 10 on page 0 and puts level 11 on page 1.
    eng::ui::Panel* page = mPageView->getPage((level - 1) / PerPage);
    return page ? dynamic_cast<eng::ui::Button*>(page->getChildByTag(level)) : nullptr;
}

void SelectLevel::expendLevelBtn(eng::ui::Button* button, int level) {
    if (!button) return;
    // The number and each star are optional: a missing layout entry leaves the button usable
    // without it.
    if (eng::Label* number = AgentCreater::getLabel("levelnum")) {
        number->setString(std::to_string(level));
        button->addChild(number);
    }
    const int stars = stored::levelStar(level);
    // A hand-edited store may hold any number here; a button has room for three.
    const int shown = std::clamp(stars, 0, MaxStars);
    if (shown != stars)
        eng::log("SelectLevel: level %d has %d stars stored, shown as %d", level, stars, shown);
    for (int c = 1; c <= shown; ++c) {
        eng::Sprite* star = AgentCreater::getSpriteByPlist("select.star");
        if (!star) continue;
        // Each star has its own point in the layout, so two stars use select.star1 and
        // select.star2.
        star->setPosition(AgentCreater::getPoint("select.star" + std::to_string(c)));
        button->addChild(star);
    }
}

void SelectLevel::startLevel() {
    // The level starts even when no gate can be created. The game scene is made only after the
    // delay, so callers must set GameData::CurLevel before or right with this call.
    if (CutScene* gate = CutScene::create(CutScene::Opening)) addChild(gate, GateZOrder);
    runAction(eng::Sequence::create(eng::DelayTime::create(StartDelay), eng::CallFunc::create([] {
                                        SceneFactory::replaceWithFade(SceneFactory::sceneGameScene());
                                    })));
}

void SelectLevel::clickFunc(eng::Ref* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    // The flag is set only after the sender proves to be a node, so a bad sender does not block
    // the screen.
    if (!button || mLeaving) return;
    mLeaving = true;
    ResultScreen::playEffect("sound/clickSound.mp3");
    GameData::CurLevel = button->getTag();
    startLevel();
    // The host gets the level added to the base: level 7 reports 237.
    LSAdHandler::callAndroidFunction(LevelCodeBase + GameData::CurLevel);
}

void SelectLevel::callback(eng::Ref* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button || mLeaving) return;
    mLeaving = true;
    ResultScreen::playEffect("sound/clickSound.mp3");
    if (button->getTag() == ReturnTag) {
        LSAdHandler::callAndroidFunction(ReturnCode);
        SceneFactory::replaceWithFade(SceneFactory::sceneGameStart());
        return;
    }
    LSAdHandler::callAndroidFunction(StartCode);
    // Play ignores the page being shown and takes the highest unlocked level.
    GameData::CurLevel = mUnlockedLevel;
    startLevel();
}

void SelectLevel::scrollCallback(eng::Ref* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button || !mPageView) return;
    ResultScreen::playEffect("sound/clickSound.mp3");
    const int current = mPageView->getCurrentPageIndex();
    // The press is reported even at the first or last page, where no scrolling follows. With 4
    // pages, index 3 is the last that stays put on a right press.
    if (button->getTag() == LeftTag) {
        LSAdHandler::callAndroidFunction(LeftCode);
        if (current - 1 >= 0) mPageView->scrollToPage(current - 1);
    } else {
        LSAdHandler::callAndroidFunction(RightCode);
        if (current + 1 < static_cast<int>(mPageView->getPages().size()))
            mPageView->scrollToPage(current + 1);
    }
}
