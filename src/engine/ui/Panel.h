// A panel: a sized container widget with an optional background (a solid colour and/or a
// picture stretched over it). It can clip what its children draw to its own box, and it takes
// touches only when asked to. Its anchor is its bottom-left corner.
#pragma once

#include "engine/ui/Widget.h"

#include <string>

namespace eng::ui {

class Panel : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };

    static Panel* create();
    bool init() override;

    void setBackGroundColorType(BackGroundColorType type) { mColorType = type; }
    BackGroundColorType getBackGroundColorType() const { return mColorType; }
    // Setting a colour also turns the solid background on.
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return mBackColor; }
    void setBackGroundColorOpacity(uint8_t opacity) { mBackOpacity = opacity; }
    uint8_t getBackGroundColorOpacity() const { return mBackOpacity; }
    // An empty name removes the picture.
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void removeBackGroundImage() { mBackImage.clear(); }
    const std::string& getBackGroundImageName() const { return mBackImage.getName(); }

    // While on, children's quads are cut to this panel's content box and touches outside the box
    // do not reach the widgets inside. Children turned against the panel are kept or dropped
    // whole (by their bounding box).
    void setClippingEnabled(bool enabled) { mClipping = enabled; }
    bool isClippingEnabled() const { return mClipping; }

    void visit(DrawContext& context, const AffineTransform& parentTransform, bool parentDirty) override;
    void draw(DrawContext& context, const AffineTransform& world) override;

    Panel() = default;

private:
    BackGroundColorType mColorType = BackGroundColorType::NONE;
    Color3B mBackColor;
    uint8_t mBackOpacity = 255;
    Picture mBackImage;
    bool mClipping = false;
    // Quads of the subtree while clipping; kept between frames so steady frames do not allocate.
    DrawList mClipped;
};

} // namespace eng::ui
