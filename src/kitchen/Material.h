// An ingredient, chips or dessert button on a counter. The player taps it, then a tray or a dish;
// the handlers read the material key back through the node name. Its look comes from the layout:
// the value of the key names the normal frame, key + ".sel" the picked one.
#pragma once

#include "config/ImageViewEx.h"

#include <string>

class Material : public ImageViewEx {
public:
    // `name` is the material key ("vege", "hotdog.bread", "chips", "dessert2", ...); the picture
    // is the layout value of that key, looked up in `source`. Null when the widget cannot start.
    static Material* create(const std::string& name, eng::ui::TextureResType source);
    using ImageViewEx::init;
    bool init(const std::string& name, eng::ui::TextureResType source) override;

    // Picked: the ".sel" picture. Each does nothing when the button is already in that state.
    void click() override;
    void unclick() override;

    bool isSelected() const { return mSelected; }
    const std::string& getMaterialName() const { return mMaterialName; }

    Material() = default;

private:
    bool mSelected = false;
    std::string mMaterialName;
};
