// The back key (Esc on the desktop) presses the running screen's own pause, back or return
// button. A screen that has one binds it when its entrance has finished and releases it when its
// exit starts, as it does with its other listeners; the key then taps the button at its centre,
// so it goes the same way as a finger would. A screen that binds nothing ignores the key.
#pragma once

namespace eng {
class Node;
}

class BackButton {
public:
    BackButton() = delete;

    // Until release(), the back key taps `button` (not owned; it must outlive the binding).
    static void bind(eng::Node* button);
    static void release();
    // A touch down and up at the centre of the button, when it is shown on stage.
    static void press(eng::Node* button);
};
