// A serving plate at the pass: up to five food items for one guest, drawn at five fixed slots.
// Each item is a child whose node name is its food code; the food list keeps the codes in the
// order the items were put on, matching the children.
#pragma once

#include "config/ImageViewEx.h"
#include "engine/core/Math.h"

#include <array>
#include <string>
#include <vector>

class Dish : public ImageViewEx {
public:
    static constexpr int Capacity = 5;

    // Dish `number` shows "dish_0<number>.png", and "dish_0<number>_sel.png" while picked.
    static Dish* create(int number, eng::ui::TextureResType source);
    using ImageViewEx::init;
    bool init(int number, eng::ui::TextureResType source);

    void click() override;
    void unclick() override;

    virtual int getContainNum() const { return mContainNum; }
    virtual void setContainNum(int count) { mContainNum = count; }
    virtual std::vector<std::string> getFoodList() const { return mFoodList; }

    // Puts `item` (the food's display node) at the next free slot under the name `code`. A full
    // dish refuses it and stays as it was: false, and the item is not added.
    bool addFoodDrink(eng::Node* item, std::string code);
    // Removes, for each code in turn, the first item of that name if there is one; the items left
    // then close up towards the first slots.
    void takeFood(std::vector<std::string> codes);
    // Removes every item.
    void clear();

    bool isSelected() const { return mSelected; }
    // In the dish's own coordinates; slot i holds the i-th item.
    static eng::Vec2 slotPosition(int slot);

    Dish() = default;

private:
    bool mSelected = false;
    int mContainNum = 0;
    std::vector<std::string> mFoodList;
    std::array<eng::Vec2, Capacity> mSlots{};
    std::string mNormalPicture;
    std::string mSelectedPicture;
};
