// The layout-driven factory's labels and menu items (placement and plain values are in
// AgentCreater.cpp).
#include "config/AgentCreater.h"

#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/scene/Label.h"

#include <cstdint>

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
    eng::Label* label = eng::FileUtils::getInstance().isFileExist(font)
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
