// Ingredient buttons: type 1 for ready-made items (chips, desserts), 0 for sandwich ingredients.
#include "kitchen/Material.h"

#include "config/AgentCreater.h"
#include "kitchen/FoodCode.h"

Material* Material::create(const std::string& name, eng::ui::TextureResType source) {
    return eng::createWith<Material>(name, source);
}

// Keeps the key itself rather than the looked-up picture name, because click() builds its own
// lookup from it: "vege" becomes "vege.sel". A failed picture load returns before any state is
// set.
bool Material::init(const std::string& name, eng::ui::TextureResType source) {
    if (!ImageViewEx::init(AgentCreater::getString(name), source)) return false;
    setTouchEnabled(true);
    mSelected = false;
    mMaterialName = name;
    mObjType = food::isReadyMade(name) ? kTypeReadyMade : kTypeIngredient;
    return true;
}

void Material::click() {
    if (mSelected) return;
    mSelected = true;
    // The swap takes its picture from the loaded sprite sheets, whatever `source` init() was
    // given.
    loadTexture(AgentCreater::getString(mMaterialName + ".sel"), eng::ui::TextureResType::PLIST);
}

void Material::unclick() {
    if (!mSelected) return;
    mSelected = false;
    loadTexture(AgentCreater::getString(mMaterialName), eng::ui::TextureResType::PLIST);
}
