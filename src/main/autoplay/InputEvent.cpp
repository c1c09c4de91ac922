// The names input kinds have in a replay file.
#include "main/autoplay/InputEvent.h"

#include <array>

namespace autoplay {

namespace {
// nameOf uses a Kind's value as the index here, so the names must keep the enum's order:
// StartLevel is 7 and gives "level".
constexpr std::array<const char*, 8> kNames = {"down",       "move",       "up",     "back",
                                               "background", "foreground", "resize", "level"};
}

const char* InputEvent::nameOf(Kind kind) {
    return kNames[static_cast<size_t>(kind)];
}

// When no name matches, kind keeps the value the caller gave it.
bool InputEvent::kindFromName(const std::string& name, Kind& kind) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) {
            kind = static_cast<Kind>(i);
            return true;
        }
    return false;
}

} // namespace autoplay
