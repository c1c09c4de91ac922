// Dish contents: adding at the next slot, taking a guest's foods and closing up, emptying.
#include "kitchen/Dish.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

namespace {
// Holds the plate's items as child nodes, with their codes in mFoodList and their number in
// mContainNum. addFoodDrink(), takeFood() and clear() have to change all three together, because
// the count picks the next slot and the child order decides where the items go when they close up.
constexpr std::array<eng::Vec2, Dish::Capacity> SlotPositions = {
    {{30.f, 44.f}, {80.f, 44.f}, {55.f, 38.f}, {25.f, 25.f}, {85.f, 25.f}}};
} // namespace

eng::Vec2 Dish::slotPosition(int slot) {
    assert(slot >= 0 && slot < Capacity);
    return SlotPositions[static_cast<size_t>(slot)];
}

Dish* Dish::create(int number, eng::ui::TextureResType source) {
    return eng::createWith<Dish>(number, source);
}

bool Dish::init(int number, eng::ui::TextureResType source) {
    char name[32] = {};
    std::snprintf(name, sizeof name, "dish_0%d.png", number);
    mNormalPicture = name;
    std::snprintf(name, sizeof name, "dish_0%d_sel.png", number);
    mSelectedPicture = name;
    if (!ImageViewEx::init(mNormalPicture, source)) return false;
    setTouchEnabled(true);
    mObjType = kTypeDish;
    mSelected = false;
    mContainNum = 0;
    mSlots = SlotPositions;
    return true;
}

void Dish::click() {
    if (mSelected) return;
    mSelected = true;
    loadTexture(mSelectedPicture, eng::ui::TextureResType::PLIST);
}

void Dish::unclick() {
    if (!mSelected) return;
    mSelected = false;
    loadTexture(mNormalPicture, eng::ui::TextureResType::PLIST);
}

bool Dish::addFoodDrink(eng::Node* item, std::string code) {
    assert(item);
    // The count can be overwritten from outside, so the food list is checked as well.
    if (!item || mContainNum < 0 || mContainNum >= Capacity || mFoodList.size() >= Capacity) return false;
    // The count before the increment is the slot index, so the third item goes to slot 2 at (55,
    // 38).
    item->setPosition(mSlots[static_cast<size_t>(mContainNum)]);
    addChild(item, 0, code);
    // The code is moved only now, because addChild() above still needs it as the node name.
    mFoodList.push_back(std::move(code));
    ++mContainNum;
    return true;
}

void Dish::takeFood(std::vector<std::string> codes) {
    // A code listed twice takes two items of that name if both are there; a code with no matching
    // child is skipped and leaves list and count alone.
    for (const std::string& code : codes) {
        eng::Node* item = getChildByName(code);
        if (!item) continue;
        removeChild(item, true);
        auto listed = std::find(mFoodList.begin(), mFoodList.end(), code);
        if (listed != mFoodList.end()) mFoodList.erase(listed);
        --mContainNum;
    }
    if (mFoodList.empty()) return;
    const std::vector<eng::Node*>& left = getChildren();
    // Taking the second of three items leaves two children, and the former third moves from slot 2
    // to slot 1, from (55, 38) to (80, 44).
    for (size_t i = 0; i < left.size() && i < mSlots.size(); ++i)
        left[i]->setPosition(mSlots[i]);
}

void Dish::clear() {
    mFoodList.clear();
    removeAllChildrenWithCleanup(true);
    // This also discards a count set from outside through setContainNum().
    mContainNum = 0;
}
