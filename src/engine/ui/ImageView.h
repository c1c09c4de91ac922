// A picture widget: shows one file or sprite frame stretched over its content box. Loading a
// picture sets the content size to the picture's real (untrimmed) size, so hit tests match it.
#pragma once

#include "engine/ui/Widget.h"

#include <string>

namespace eng::ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& imageFileName, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    virtual bool init(const std::string& imageFileName, TextureResType type = TextureResType::LOCAL);

    void loadTexture(const std::string& imageFileName, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureName() const { return mPicture.getName(); }
    Texture2D* getTexture() const { return mPicture.getTexture(); }
    // Nine-slice stretching is not drawn: the picture is stretched as a whole. Kept so layouts
    // that ask for it still build.
    void setScale9Enabled(bool enabled) { mScale9 = enabled; }
    bool isScale9Enabled() const { return mScale9; }
    void setCapInsets(const Rect& insets) { mCapInsets = insets; }
    const Rect& getCapInsets() const { return mCapInsets; }
    // The loaded picture's size, whatever the content size is now.
    const Size& getVirtualRendererSize() const { return mPicture.getOriginalSize(); }

    void draw(DrawContext& context, const AffineTransform& world) override;

    ImageView() = default;

private:
    Picture mPicture;
    bool mScale9 = false;
    Rect mCapInsets;
};

} // namespace eng::ui
