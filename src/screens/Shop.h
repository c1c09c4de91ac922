// The shop, pushed over the title or a result screen: fourteen goods (more dishes and tables,
// a better table and tablecloth, bigger and faster machines) bought with the stored money. It
// only writes the stored keys a purchase changes; the next level reads them. Leaving pops it.
#pragma once

#include "engine/scene/Scene.h"

#include <array>
#include <map>
#include <string>

namespace eng {
class Ref;
class Sprite;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace eng

class Shop : public eng::Layer {
public:
    static constexpr const char* SceneFile = "shop/shop.csb";
    static constexpr const char* TipFile = "shop/BuyTip.csb";
    static constexpr int ScreenCode = 10;
    static constexpr int BackCode = 1001;
    static constexpr int BuyCode = 1002;
    static constexpr int SelectCodeBase = 1010;
    // More dishes or tables than this cannot be bought.
    static constexpr int MaxCount = 4;

    struct Good {
        const char* name;
        // Stored "limitLevel" must have reached this.
        int unlockLevel;
        // A count good raises a stored count; any other sets a stored upgrade to its series number.
        bool count;
    };
    static constexpr std::array<Good, 14> Catalogue = {{{"dish", 1, true},
                                                        {"table", 1, true},
                                                        {"table2", 1, false},
                                                        {"tablecloth2", 1, false},
                                                        {"coffee2", 10, false},
                                                        {"coffee4", 10, false},
                                                        {"icecream2", 18, false},
                                                        {"icecream4", 18, false},
                                                        {"soda2", 1, false},
                                                        {"soda4", 1, false},
                                                        {"bacon2", 1, false},
                                                        {"bacon4", 1, false},
                                                        {"chips2", 2, false},
                                                        {"chips4", 2, false}}};

    // Whether a good can be bought now, from the stored keys and the layout.
    enum class Offer { Open, Locked, TooDear, Owned };
    static Offer offerFor(const std::string& good);
    // The sprite frame that pictures a good.
    static std::string pictureOf(const std::string& good);

    ENG_CREATE_FUNC(Shop)
    ~Shop() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    bool init() override;

    void clickFunc(eng::Ref* sender);
    void buyClick(eng::Ref* sender);
    void backClick(eng::Ref* sender);

    eng::ui::Button* getSelectedGood() const { return mSelectedGood; }
    eng::ui::Button* getBuyButton() const { return mBuyBtn; }
    // The goods button of that name; null when the scene file lacks it.
    eng::ui::Button* getGood(const std::string& name) const;
    eng::Sprite* getImage() const { return mImage; }
    eng::ui::Text* getNameText() const { return mNameText; }
    eng::ui::Text* getMoneyText() const { return mMoneyText; }
    eng::ui::Text* getPriceText() const { return mPriceText; }
    eng::ui::Text* getNumText() const { return mNumText; }
    eng::ui::Text* getTimeText() const { return mTimeText; }
    eng::ui::Text* getTipsText() const { return mTipsText; }
    eng::Node* getDataNode() const { return mDataNode; }
    eng::Node* getTitleNode() const { return mTitleNode; }
    // The latest purchase's confirmation while it shows, else null.
    eng::Node* getBuyTip() const;
    static constexpr const char* TipName = "BuyTip";

    Shop() = default;

private:
    void setUsable(eng::ui::Button* button, bool usable);
    void showTips();
    void showMoney();
    void confirm(const std::string& good);

    eng::ui::Button* mSelectedGood = nullptr;
    eng::ui::Button* mBuyBtn = nullptr;
    eng::ui::Button* mFirstGood = nullptr;
    eng::Sprite* mImage = nullptr;
    eng::ui::Text* mNameText = nullptr;
    eng::ui::Text* mNumText = nullptr;
    eng::ui::Text* mTimeText = nullptr;
    eng::ui::Text* mMoneyText = nullptr;
    eng::ui::Text* mPriceText = nullptr;
    eng::ui::Text* mTipsText = nullptr;
    eng::Node* mDataNode = nullptr;
    eng::Node* mTitleNode = nullptr;
    std::map<std::string, int> mUnlockLevels;
    std::map<std::string, eng::ui::Button*> mGoods;
    // Set once the shop has asked to be popped: a second press in the same frame (a tap and the
    // back key together) would pop the screen below as well, and with it the whole game.
    bool mLeaving = false;
};
