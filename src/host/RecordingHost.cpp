// The recording test host.
#include "host/RecordingHost.h"

#include <algorithm>

// Appends each status code and vibration to its own list, so order is kept within a list but not
// between the two.
void RecordingHost::playerStatus(int code) {
    mCodes.push_back(code);
}

void RecordingHost::vibrate(long long ms) {
    mVibrations.push_back(ms);
}

bool RecordingHost::sawStatus(int code) const {
    return std::find(mCodes.begin(), mCodes.end(), code) != mCodes.end();
}

void RecordingHost::clear() {
    mCodes.clear();
    mVibrations.clear();
    mCancels = 0;
}
