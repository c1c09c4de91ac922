// The game's pressable picture item: while the finger is down it shrinks to 0.9 of its resting
// scale in 0.1 s and grows back when the finger leaves; on activation it snaps back at once.
// The resting scale is sampled only when no press animation runs, so quick repeated presses
// never shrink the item for good. A disabled item does none of this.
#pragma once

#include "engine/ui/MenuItemImage.h"

#include <string>

class MenuItemImageEx : public eng::MenuItemImage {
public:
    // The tag of the press animation.
    static constexpr int kPressActionTag = 13;

    // Empty, to be given sprite frames afterwards.
    static MenuItemImageEx* create();
    // From a normal and a pressed picture file (no disabled picture). Null when `normal` is empty.
    static MenuItemImageEx* create(const std::string& normal, const std::string& selected,
                                   const eng::MenuCallback& callback = nullptr);

    void activate() override;
    void selected() override;
    void unselected() override;

    float getRestingScale() const { return mRestingScale; }

private:
    float mRestingScale = 1.f;
};
