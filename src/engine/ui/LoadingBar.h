// A progress bar widget: one picture of which only the filled part is drawn, a percentage of
// its width measured from the left (Direction::LEFT) or from the right end (Direction::RIGHT).
// The filled part is the same picture cropped, not squeezed: texture coordinates are cut to match.
#pragma once

#include "engine/ui/Widget.h"

#include <string>

namespace eng::ui {

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& textureName, float percentage = 0.f);
    static LoadingBar* create(const std::string& textureName, TextureResType type, float percentage = 0.f);
    bool init() override;
    virtual bool init(const std::string& textureName, TextureResType type, float percentage);

    void loadTexture(const std::string& textureName, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureName() const { return mPicture.getName(); }
    // Clamped to [0, 100].
    void setPercent(float percent);
    float getPercent() const { return mPercent; }
    void setDirection(Direction direction) { mDirection = direction; }
    Direction getDirection() const { return mDirection; }
    // Nine-slice stretching is not drawn; kept so layouts that ask for it still build.
    void setScale9Enabled(bool enabled) { mScale9 = enabled; }
    bool isScale9Enabled() const { return mScale9; }

    void draw(DrawContext& context, const AffineTransform& world) override;

    LoadingBar() = default;

private:
    Picture mPicture;
    float mPercent = 0.f;
    Direction mDirection = Direction::LEFT;
    bool mScale9 = false;
};

} // namespace eng::ui
