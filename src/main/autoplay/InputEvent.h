// One input the autoplay tools feed the game, stamped with the frame it goes in before: touches
// in design units, the back key, the application going to the background and back, a window
// resize, and the start of a level the way the level list starts one.
#pragma once

#include <string>

namespace autoplay {

struct InputEvent {
    enum Kind { Down, Move, Up, Back, Background, Foreground, Resize, StartLevel };
    long frame = 0;
    Kind kind = Down;
    int id = 0;
    float x = 0.f;
    float y = 0.f;

    static const char* nameOf(Kind kind);
    // False for a name that is none of the kinds.
    static bool kindFromName(const std::string& name, Kind& kind);
    bool operator==(const InputEvent&) const = default;
};

} // namespace autoplay
