// What the victory and fail screens share: the language nodes, the click and figure sounds, the
// pulsing buttons with their bursts, and the message board the two arms slide across the screen.
// Holder of statics; main thread only.
#pragma once

#include "engine/core/Math.h"

#include <string>

namespace eng {
class Label;
class Node;
} // namespace eng

class ResultScreen {
public:
    ResultScreen() = delete;

    // The "delayMessage" payload's code, or 0 when there is none.
    static int codeOf(void* payload);

    // Plays `path` once while sound effects are on.
    static void playEffect(const char* path);
    // Hides the language node not in use ("Node_en" / "Node_cn" under `root`) and returns the
    // one shown; null when the scene file has none.
    static eng::Node* languageNode(eng::Node* root);
    // The layout text `base` + ".en" or ".cn"; empty when the layout lacks it.
    static std::string text(const std::string& base);
    // Money as the screens print it: "%d" of `money`, rounded to the nearest when `round`, else
    // truncated.
    static std::string money(float money, bool round);

    // An endless cycle on `button`: wait `before`, a burst at `burstAt` in `effects`, scale to 0.7
    // then 0.6 over a second each, wait `after`. A null button is skipped.
    static void pulseButton(eng::Node* button, eng::Node* effects, float before, eng::Vec2 burstAt,
                            float after);

    // The message board and the two arms, added to `layer` at z-order 1 and cycling every 8.5 s;
    // the board carries `message` in black, `fontSize` points, in a 350 x `boxHeight` box. The
    // left arm waits at height `leftArmY`. Returns the label.
    static eng::Label* showMessageBoard(eng::Node* layer, const std::string& message, float leftArmY,
                                        float fontSize, float boxHeight);

    // Node names the message board's pieces get, for looking them up.
    static constexpr const char* BoardName = "messageBoard";
    static constexpr const char* RightArmName = "arm_right";
    static constexpr const char* LeftArmName = "arm_left";
};
