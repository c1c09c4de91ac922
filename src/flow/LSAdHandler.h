// The game's side of the host bridge. Outgoing: status codes and vibration, passed to the
// current host (flow/Host.h; nothing happens with none). Incoming: exitGame() and
// delayMessage(), which the host calls on the engine's thread when it wants the game to act.
#pragma once

// The event a host answer arrives as; its payload points to the int code, valid during dispatch.
constexpr const char* kDelayMessageEvent = "delayMessage";

class LSAdHandler {
public:
    // Reports a status code: a screen number, 10000 + it once on stage, or a button's code.
    static void callAndroidFunction(int code);
    // Vibrates for `ms` milliseconds.
    static void vibrateJNI(int ms);
    static void cancelVibrate();
};

// Ends the engine's main loop: the orderly end of the game.
void exitGame();
// Sends the "delayMessage" custom event with a pointer to `code`.
void delayMessage(int code);
