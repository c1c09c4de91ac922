// Hotdog assembly: a digit per ingredient and the frame of the whole code.
#include "kitchen/Hotdog.h"

#include "engine/core/Log.h"
#include "kitchen/FoodCode.h"

bool Hotdog::init() {
    if (!eng::Sprite::init()) return false;
    setScale(0.8f);
    return true;
}

void Hotdog::addMaterial(std::string key) {
    char digit = food::hotdogDigit(key);
    if (digit == food::NoDigit) return;
    food::placeHotdogDigit(mCode, digit);
    std::string frame = "hotdog_" + mCode + ".png";
    // Without a picture for this code the hotdog keeps showing the previous one.
    if (!setSpriteFrame(frame)) eng::log("hotdog: no frame %s", frame.c_str());
}

bool Hotdog::checkMaterial(std::string key) const {
    char digit = food::hotdogCheckDigit(key);
    return digit != food::NoDigit && mCode.find(digit) != std::string::npos;
}
