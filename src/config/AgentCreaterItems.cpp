// The layout-driven factory's labels and menu items (placement and plain values are in
// AgentCreater.cpp).
#include "config/AgentCreater.h"

#include "config/MenuItemImageEx.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlSlider.h"
#include "engine/ui/MenuItemImage.h"

#include <cstdint>

// Builds labels, menu items and sliders from the layout. The getters for picture items are thin:
// they choose the item type, the reference size and whether a disabled picture is looked up, then
// hand over to itemFromFiles() or itemFromFrames(), which find the pictures, create the item and
// place it. Overloads with a callback build through the plain overload and attach the callback
// afterwards. A failed build travels up that chain as null, so callers must check the result.
// Labels start from a full set of defaults, which the layout overrides one by one.
eng::Label* AgentCreater::getLabel(const std::string& key) {
    std::string text = "NA";
    mLayout.parse(key, text);
    int32_t size = 12;
    mLayout.parse(key + ".size", size);
    std::string font = "Arial";
    mLayout.parse(key + ".font", font);
    int16_t alignment = 0;
    mLayout.parse(key + ".alignment", alignment);
    int16_t red = 255;
    int16_t green = 255;
    int16_t blue = 255;
    mLayout.parse(key + ".r", red);
    mLayout.parse(key + ".g", green);
    mLayout.parse(key + ".b", blue);

    // A box (and with it the alignment) only when both sides are given.
    eng::Size box;
    eng::TextHAlignment align = eng::TextHAlignment::Left;
    if (mLayout.parse(key + ".width") && mLayout.parse(key + ".height")) {
        box = {floatOr(key + ".width", 0.f), floatOr(key + ".height", 0.f)};
        if (alignment == 1) align = eng::TextHAlignment::Center;
        if (alignment == 2) align = eng::TextHAlignment::Right;
    }
    const float points = static_cast<float>(size);
    eng::Label* label =
        eng::FileUtils::getInstance().isFileExist(font)
            ? eng::Label::createWithTTF(text, font, points, box, align, eng::TextVAlignment::Top)
            : eng::Label::createWithSystemFont(text, font, points, box, align, eng::TextVAlignment::Top);
    if (!label) {
        eng::log("getLabelTTF error, NULL Pointer!");
        return nullptr;
    }
    label->setColor({static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue)});
    setNodeBase(key, label);
    return label;
}

namespace {

// An empty name is turned away before the cache is asked. The check itself loads the picture, so a
// later request for the same file can be met from the cache.
bool pictureLoads(const std::string& file) {
    return !file.empty() && !eng::TextureCache::getInstance().addImage(file)->isStandIn();
}

// An absent key arrives here as an empty name and gives null without a lookup.
eng::SpriteFrame* frameNamed(const std::string& name) {
    return name.empty() ? nullptr : eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
}

void failedItem(const std::string& key) {
    eng::log("Failed to load menu item image : %s", key.c_str());
}

} // namespace

// Only the normal picture is required, and it is checked before anything is built. Item must offer
// create(normal, pressed). The template is defined in this source file, so its callers have to be
// here too.
template <class Item> Item* AgentCreater::itemFromFiles(const std::string& key, const eng::Size& reference) {
    std::string normal = getString(key);
    if (!pictureLoads(normal)) {
        failedItem(key);
        return nullptr;
    }
    std::string pressed = getString(key + ".sel");
    // With the same file in both states the item still works but shows no other picture when
    // pressed.
    if (!pictureLoads(pressed)) pressed = normal;
    Item* item = Item::create(normal, pressed);
    if (!item) {
        failedItem(key);
        return nullptr;
    }
    setNodeBase(key, item, reference);
    return item;
}

// Item must offer create() without arguments and all three frame setters, even where withDisabled
// is false, because the whole body is compiled for each Item.
template <class Item>
Item* AgentCreater::itemFromFrames(const std::string& key, const eng::Size& reference, bool withDisabled) {
    // Frames are looked up by name and no sheet is loaded here, unlike in getAnimationByPlist(),
    // so the sheet must already be in the frame cache.
    eng::SpriteFrame* normal = frameNamed(getString(key));
    // Nothing is created without a normal frame, which lets one branch below handle both a missing
    // frame and a failed creation.
    Item* item = normal ? Item::create() : nullptr;
    if (!item) {
        failedItem(key);
        return nullptr;
    }
    eng::SpriteFrame* pressed = frameNamed(getString(key + ".sel"));
    item->setNormalSpriteFrame(normal);
    item->setSelectedSpriteFrame(pressed ? pressed : normal);
    std::string disabled;
    // withDisabled is tested first, so K.dis is not even read for items that do not use it.
    if (withDisabled && mLayout.parse(key + ".dis", disabled))
        item->setDisabledSpriteFrame(frameNamed(disabled));
    setNodeBase(key, item, reference);
    return item;
}

namespace {
// Being a template, it returns the item's own type, so a getter can pass the result on without a
// cast. Null goes through untouched.
template <class Item> Item* withCallback(Item* item, const eng::MenuCallback& callback) {
    if (item) item->setCallback(callback);
    return item;
}
} // namespace

eng::MenuItemImage* AgentCreater::getMenuItemImage(const std::string& key, const eng::Size& reference) {
    return itemFromFiles<eng::MenuItemImage>(key, reference);
}

eng::MenuItemImage* AgentCreater::getMenuItemImage(const std::string& key) {
    return getMenuItemImage(key, eng::Size(mSizeX, mSizeY));
}

eng::MenuItemImage* AgentCreater::getMenuItemImage(const std::string& key,
                                                   const eng::MenuCallback& callback) {
    return withCallback(getMenuItemImage(key), callback);
}

eng::MenuItemImage* AgentCreater::getMenuItemImageByPlist(const std::string& key,
                                                          const eng::Size& reference) {
    // True asks for the K.dis lookup; the version from files has no disabled picture.
    return itemFromFrames<eng::MenuItemImage>(key, reference, true);
}

eng::MenuItemImage* AgentCreater::getMenuItemImageByPlist(const std::string& key) {
    return getMenuItemImageByPlist(key, eng::Size(mSizeX, mSizeY));
}

eng::MenuItemImage* AgentCreater::getMenuItemImageByPlist(const std::string& key,
                                                          const eng::MenuCallback& callback) {
    return withCallback(getMenuItemImageByPlist(key), callback);
}

MenuItemImageEx* AgentCreater::getMenuItemImageEx(const std::string& key) {
    // There is no overload with a reference size for this item, so its relative coordinates refer
    // to the window.
    return itemFromFiles<MenuItemImageEx>(key, eng::Size(mSizeX, mSizeY));
}

MenuItemImageEx* AgentCreater::getMenuItemImageEx(const std::string& key, const eng::MenuCallback& callback) {
    return withCallback(getMenuItemImageEx(key), callback);
}

MenuItemImageEx* AgentCreater::getMenuItemImageExByPlist(const std::string& key) {
    // False leaves K.dis unread: this item gets just its normal and pressed frames.
    return itemFromFrames<MenuItemImageEx>(key, eng::Size(mSizeX, mSizeY), false);
}

MenuItemImageEx* AgentCreater::getMenuItemImageExByPlist(const std::string& key,
                                                         const eng::MenuCallback& callback) {
    return withCallback(getMenuItemImageExByPlist(key), callback);
}

eng::MenuItemFont* AgentCreater::getMenuItemFont(const std::string& key) {
    std::string text;
    if (!mLayout.parse(key, text)) return nullptr;
    eng::MenuItemFont* item = eng::MenuItemFont::create(text);
    // The item is not checked first because setNodeBase() skips null.
    setNodeBase(key, item);
    return item;
}

eng::MenuItemFont* AgentCreater::getMenuItemFont(const std::string& key, const eng::MenuCallback& callback) {
    return withCallback(getMenuItemFont(key), callback);
}

eng::ControlSlider* AgentCreater::getControlSliderByPlist(const std::string& key) {
    std::string track;
    if (!mLayout.parse(key, track)) return nullptr;
    // K's own frame stands in until K.progress overrides it.
    std::string fill = track;
    mLayout.parse(key + ".progress", fill);
    eng::Sprite* trackSprite = eng::Sprite::createWithSpriteFrameName(track);
    // A second sprite is made even when the fill uses the track's frame, since the slider takes
    // each part as a node of its own.
    eng::Sprite* fillSprite = eng::Sprite::createWithSpriteFrameName(fill);
    // The thumb has no fallback, so a layout without K.thumb yields no slider.
    eng::Sprite* thumbSprite = eng::Sprite::createWithSpriteFrameName(getString(key + ".thumb"));
    if (!trackSprite || !fillSprite || !thumbSprite) return nullptr;
    eng::ControlSlider* slider = eng::ControlSlider::create(trackSprite, fillSprite, thumbSprite);
    if (!slider) return nullptr;
    // The upper end first, so a range wholly above the default one is not cut short.
    slider->setMaximumValue(floatOr(key + ".max", 1.f));
    // For a range of 5 to 10 the maximum is already 10 when the minimum of 5 arrives, so the lower
    // end has room.
    slider->setMinimumValue(floatOr(key + ".min", 0.f));
    setNodeBase(key, slider);
    return slider;
}
