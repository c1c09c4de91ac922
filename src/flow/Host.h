// What the game asks of the program that hosts it: status reports and vibration. The game owns
// this interface and src/host implements it, so the game never includes a host; it stands with
// the game-wide state so that every game folder may report. The game expects no answer from a
// call; a host that wants the game to act sends a number back through
// delayMessage() (LSAdHandler.h). One current host, set by the program at start-up; with none
// set, the game's calls do nothing. Main thread only.
#pragma once

class Host {
public:
    virtual ~Host() = default;
    virtual void playerStatus(int code) = 0;
    // Duration in milliseconds.
    virtual void vibrate(long long ms) = 0;
    virtual void cancelVibrate() = 0;

    // Not owned; the program keeps the host alive while it is current. Null means none.
    static Host* current();
    static void setCurrent(Host* host);
};

// Makes a host current while alive, then puts back the one that was current before.
class ScopedHost {
public:
    explicit ScopedHost(Host* host) : mPrevious(Host::current()) { Host::setCurrent(host); }
    ~ScopedHost() { Host::setCurrent(mPrevious); }
    ScopedHost(const ScopedHost&) = delete;
    ScopedHost& operator=(const ScopedHost&) = delete;

private:
    Host* mPrevious = nullptr;
};
