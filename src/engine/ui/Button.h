// A push button: a normal picture, a pressed picture shown while a finger holds it, a disabled
// picture shown when it is disabled or not bright, and an optional title centred on it. The
// content size is the normal picture's; every picture is stretched over the content box.
#pragma once

#include "engine/ui/Widget.h"

#include <string>

namespace eng {
class Label;
}

namespace eng::ui {

class Button : public Widget {
public:
    static Button* create();
    // Empty names leave that state without a picture of its own (the normal one stands in).
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;
    virtual bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type);

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalTextureName() const { return mNormal.getName(); }
    const std::string& getPressedTextureName() const { return mPressed.getName(); }
    const std::string& getDisabledTextureName() const { return mDisabled.getName(); }
    // The picture the current state shows (null when the button has none).
    Texture2D* getShownTexture() const;
    // Nine-slice stretching is not drawn; kept so layouts that ask for it still build.
    void setScale9Enabled(bool enabled) { mScale9 = enabled; }
    bool isScale9Enabled() const { return mScale9; }

    // The title is made on first use, in the default sans at size 14, white.
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleFontName(const std::string& name);
    std::string getTitleFontName() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    // Null until a title has been set.
    Label* getTitleRenderer() const { return mTitle; }

    void setContentSize(const Size& size) override;
    void draw(DrawContext& context, const AffineTransform& world) override;

    Button() = default;

private:
    Label* title();
    const Picture& shownPicture() const;

    Picture mNormal;
    Picture mPressed;
    Picture mDisabled;
    Label* mTitle = nullptr;
    bool mScale9 = false;
};

} // namespace eng::ui
