// Outgoing calls go to the current host; incoming ones go to the director.
#include "flow/LSAdHandler.h"

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "flow/Host.h"

void LSAdHandler::callAndroidFunction(int code) {
    if (Host* host = Host::current()) host->playerStatus(code);
}

void LSAdHandler::vibrateJNI(int ms) {
    if (Host* host = Host::current()) host->vibrate(static_cast<long long>(ms));
}

void LSAdHandler::cancelVibrate() {
    if (Host* host = Host::current()) host->cancelVibrate();
}

void exitGame() {
    eng::Director::getInstance()->end();
}

void delayMessage(int code) {
    // The listeners read the code during the dispatch only, so a local is enough.
    int value = code;
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kDelayMessageEvent, &value);
}
