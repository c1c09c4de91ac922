// Scene, Layer and LayerColor.
#include "engine/scene/Scene.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {
// Gives scenes and layers the director's window size and lets a colour layer add one filled quad
// to the draw list. The size is read when a node is initialised, so nothing here adjusts existing
// nodes if it changes later. LayerColor::init() and the sized create() both end in
// initWithColor(), and draw() works from whatever size and displayed colour the layer has at that
// moment.
void makeFullScreen(Node* node) {
    node->setIgnoreAnchorPointForPosition(true);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setContentSize(Director::getInstance()->getWinSize());
}
} // namespace

Scene* Scene::create() {
    return createWith<Scene>();
}

bool Scene::init() {
    makeFullScreen(this);
    return true;
}

Layer* Layer::create() {
    return createWith<Layer>();
}

bool Layer::init() {
    makeFullScreen(this);
    return true;
}

LayerColor* LayerColor::create() {
    return createWith<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = new (std::nothrow) LayerColor();
    if (layer && layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::init() {
    Size win = Director::getInstance()->getWinSize();
    // Zero alpha means draw() adds nothing until the layer is given an opacity.
    return initWithColor({0, 0, 0, 0}, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // This has to come first: it sets the window size, which would otherwise overwrite the width
    // and height asked for.
    Layer::init();
    // The colour and opacity are the fill's: a dimming layer must not dim the board shown on it.
    setCascadeColorEnabled(false);
    setCascadeOpacityEnabled(false);
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(DrawContext& context, const AffineTransform& world) {
    if (mDisplayedOpacity == 0) return;
    DrawQuad quad;
    // The corners run bottom left, bottom right, top left, top right, the same order
    // Sprite::draw() uses. Transforming each one lets the fill turn and scale with the layer.
    quad.corners[0] = world.apply({0.f, 0.f});
    quad.corners[1] = world.apply({mContentSize.width, 0.f});
    quad.corners[2] = world.apply({0.f, mContentSize.height});
    quad.corners[3] = world.apply({mContentSize.width, mContentSize.height});
    quad.color = {mDisplayedColor, mDisplayedOpacity};
    quad.blend = mAdditive ? BlendMode::Additive : BlendMode::Alpha;
    quad.owner = this;
    context.list.add(quad);
}

} // namespace eng
