// The host of the desktop and headless builds. It stands in for the phone's host activity: the
// codes that screens wait on are answered with delayMessage() on the next frame, every other code
// is only logged. There is no motor to vibrate. Logging (status codes and vibrations) happens only
// when verbose, so normal play prints nothing. Main thread only.
#pragma once

#include "flow/Host.h"

class DesktopHost : public Host {
public:
    explicit DesktopHost(bool verbose = false) : mVerbose(verbose) {}

    void playerStatus(int code) override;
    void vibrate(long long ms) override;
    void cancelVibrate() override;

    void setVerbose(bool verbose) { mVerbose = verbose; }
    bool isVerbose() const { return mVerbose; }

    // The codes a screen waits for the host to send back: title play and shop, pause level
    // select, victory and fail level select and shop.
    static bool answers(int code);

private:
    bool mVerbose = false;
    // Makes each answer's timer key unique, so answers asked in one frame all run.
    unsigned mAnswerCount = 0;
};
