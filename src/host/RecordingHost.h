// A host for tests: remembers every status code and vibration the game sent, in order. It
// answers nothing; a test that needs answers uses the desktop host.
#pragma once

#include "flow/Host.h"

#include <vector>

class RecordingHost : public Host {
public:
    void playerStatus(int code) override;
    void vibrate(long long ms) override;
    void cancelVibrate() override { ++mCancels; }

    const std::vector<int>& statusCodes() const { return mCodes; }
    const std::vector<long long>& vibrations() const { return mVibrations; }
    int cancelCount() const { return mCancels; }
    bool sawStatus(int code) const;
    void clear();

private:
    std::vector<int> mCodes;
    std::vector<long long> mVibrations;
    int mCancels = 0;
};
