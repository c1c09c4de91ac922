// Scenes and layers: full-screen nodes whose position is their bottom-left corner and which scale
// and turn about their centre. LayerColor fills itself with a colour.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(DrawContext& context, const AffineTransform& world) override;
    void setBlendAdditive(bool additive) { mAdditive = additive; }

private:
    bool mAdditive = false;
};

} // namespace eng
