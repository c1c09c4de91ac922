// A hotdog being assembled on a tray: one whole picture per content code ("hotdog_" + code +
// ".png"), shown at 0.8 scale, with no picture until its roll arrives.
#pragma once

#include "engine/scene/Sprite.h"

#include <string>

class Hotdog : public eng::Sprite {
public:
    ENG_CREATE_FUNC(Hotdog)
    bool init() override;

    // Adds one ingredient by material key; a key the hotdog does not know changes nothing.
    void addMaterial(std::string key);
    // Whether the ingredient is already in ("hotdog" asks for the roll; "hotdog.bread" is false).
    bool checkMaterial(std::string key) const;
    // The content code, without the kind word.
    virtual std::string getCode() const { return mCode; }

    Hotdog() = default;

private:
    std::string mCode;
};
