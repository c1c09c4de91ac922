// The recording backend: a call log and the state those calls would leave in a real mixer.
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {
// An empty suffix matches any text. The size test must come first, as the unsigned subtraction
// would wrap for a suffix longer than the text.
bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
} // namespace

std::string AudioCall::toString() const {
    char numbers[160];
    // Only the numbers go through the fixed buffer, where snprintf cuts off any excess; the path
    // is joined as a string, so its length does not matter.
    std::snprintf(numbers, sizeof numbers, " id=%u volume=%.3f loop=%d pitch=%.3f pan=%.3f release=%d", id,
                  volume, loop ? 1 : 0, pitch, pan, release ? 1 : 0);
    return op + (path.empty() ? std::string() : " '" + path + "'") + numbers;
}

std::ostream& operator<<(std::ostream& out, const AudioCall& call) {
    return out << call.toString();
}

size_t RecordingAudioBackend::countCalls(const std::string& op, const std::string& pathSuffix) const {
    return static_cast<size_t>(std::count_if(mCalls.begin(), mCalls.end(), [&](const AudioCall& c) {
        return c.op == op && endsWith(c.path, pathSuffix);
    }));
}

const AudioCall* RecordingAudioBackend::lastCall(const std::string& op) const {
    // Searches from the newest call back. The pointer leads into mCalls, so it holds only until
    // another call is recorded or the log is cleared.
    for (auto it = mCalls.rbegin(); it != mCalls.rend(); ++it)
        if (it->op == op) return &*it;
    return nullptr;
}

const RecordingAudioBackend::Voice* RecordingAudioBackend::voice(unsigned id) const {
    return const_cast<RecordingAudioBackend*>(this)->findVoice(id);
}

RecordingAudioBackend::Voice* RecordingAudioBackend::findVoice(unsigned id) {
    for (Voice& v : mVoices)
        if (v.id == id) return &v;
    return nullptr;
}

size_t RecordingAudioBackend::countVoices(const std::string& pathSuffix) const {
    return static_cast<size_t>(std::count_if(mVoices.begin(), mVoices.end(),
                                             [&](const Voice& v) { return endsWith(v.path, pathSuffix); }));
}

// Not written to the call log, since no AudioBackend call was made. The voice is gone from the
// state at once, while its id waits in mPendingEnded, so the service still lists the effect until
// its next update().
void RecordingAudioBackend::finishEffect(unsigned id) {
    endVoices([id](const Voice& v) { return v.id == id; });
}

// The path stays, so later music calls are still recorded against this track.
void RecordingAudioBackend::finishMusic() {
    mMusic.playing = false;
    mMusic.paused = false;
}

void RecordingAudioBackend::setEffectDuration(const std::string& path, float seconds) {
    // The key is the exact path the backend receives, after resolving, unlike the suffix matching
    // of the count methods. update() looks it up afresh, so a new duration also applies to voices
    // already playing.
    mDurations[path] = seconds;
}

void RecordingAudioBackend::setFileCheck(std::function<bool(const std::string& path)> exists) {
    mExists = std::move(exists);
}

// The caller fills in further fields through the returned reference, which must be done before the
// next record() because growing mCalls can move its elements.
AudioCall& RecordingAudioBackend::record(const char* op, const std::string& path, unsigned id) {
    AudioCall& call = mCalls.emplace_back();
    call.op = op;
    call.path = path;
    call.id = id;
    return call;
}

bool RecordingAudioBackend::exists(const std::string& path, const char* what) {
    if (!mExists || mExists(path)) return true;
    // insert() reports true only for a path not yet in the set, which limits the log to one line
    // per file. Unloading the effect or shutting down removes the mark, so the next failure is
    // logged again.
    if (mMissingLogged.insert(path).second)
        log("audio: cannot load %s '%s': no such file", what, path.c_str());
    return false;
}

void RecordingAudioBackend::endVoices(const std::function<bool(const Voice&)>& which) {
    // The ids are collected before the erase, which destroys the voices they are read from.
    for (const Voice& v : mVoices)
        if (which(v)) mPendingEnded.push_back(v.id);
    std::erase_if(mVoices, which);
}

bool RecordingAudioBackend::preloadEffect(const std::string& path) {
    // Recorded before the file check, so failed attempts appear in the log too; the other loading
    // and playing methods do the same.
    record("preloadEffect", path);
    if (!exists(path, "effect")) return false;
    mLoadedEffects.insert(path);
    return true;
}

void RecordingAudioBackend::unloadEffect(const std::string& path) {
    record("unloadEffect", path);
    endVoices([&path](const Voice& v) { return v.path == path; });
    mLoadedEffects.erase(path);
    mMissingLogged.erase(path);
}

void RecordingAudioBackend::unloadAllEffects() {
    record("unloadAllEffects");
    endVoices([](const Voice&) { return true; });
    mLoadedEffects.clear();
    mMissingLogged.clear();
}

unsigned RecordingAudioBackend::playEffect(const std::string& path, const EffectParams& params) {
    AudioCall& call = record("playEffect", path);
    call.volume = params.volume;
    call.loop = params.loop;
    call.pitch = params.pitch;
    call.pan = params.pan;
    // On failure the recorded call keeps id 0, and no voice is created. The reference is still
    // good afterwards because exists() adds no call.
    if (!exists(path, "effect")) return 0;
    // The counter only rises, and shutdown() does not reset it, so ids stay unique even when the
    // backend is used again.
    call.id = mNextId++;
    mLoadedEffects.insert(path);
    mVoices.push_back(Voice{call.id, path, params, false, 0.0f});
    return call.id;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    record("stopEffect", {}, id);
    // Removed without going through endVoices, so a stopped voice is not reported as ended.
    std::erase_if(mVoices, [id](const Voice& v) { return v.id == id; });
}

void RecordingAudioBackend::pauseEffect(unsigned id) {
    record("pauseEffect", {}, id);
    if (Voice* v = findVoice(id)) v->paused = true;
}

void RecordingAudioBackend::resumeEffect(unsigned id) {
    record("resumeEffect", {}, id);
    if (Voice* v = findVoice(id)) v->paused = false;
}

void RecordingAudioBackend::setEffectVolume(unsigned id, float volume) {
    record("setEffectVolume", {}, id).volume = volume;
    if (Voice* v = findVoice(id)) v->params.volume = volume;
}

bool RecordingAudioBackend::preloadMusic(const std::string& path) {
    record("preloadMusic", path);
    if (!exists(path, "music")) return false;
    mLoadedMusic.insert(path);
    return true;
}

bool RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    record("playMusic", path).loop = loop;
    // A missing file leaves the previous track's state as it was, including whether it is playing.
    if (!exists(path, "music")) return false;
    mLoadedMusic.insert(path);
    mMusic.path = path;
    mMusic.loop = loop;
    mMusic.playing = true;
    mMusic.paused = false;
    return true;
}

void RecordingAudioBackend::stopMusic(bool releaseData) {
    record("stopMusic", mMusic.path).release = releaseData;
    // The path outlives the track, so the data can still be released after the music has finished
    // or been stopped.
    if (releaseData) mLoadedMusic.erase(mMusic.path);
    mMusic.playing = false;
    mMusic.paused = false;
}

void RecordingAudioBackend::pauseMusic() {
    record("pauseMusic", mMusic.path);
    // Pausing without a playing track sets nothing, so paused implies playing.
    if (mMusic.playing) mMusic.paused = true;
}

void RecordingAudioBackend::resumeMusic() {
    record("resumeMusic", mMusic.path);
    mMusic.paused = false;
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    record("setMusicVolume", mMusic.path).volume = volume;
    mMusic.volume = volume;
}

void RecordingAudioBackend::update(float dt, std::vector<unsigned>& ended) {
    for (Voice& v : mVoices) {
        if (v.paused) continue;
        v.elapsed += dt;
        auto duration = mDurations.find(v.path);
        // Files without a set duration, and looping voices, never run out here. With a duration of
        // 1 second and steps of 0.25, the voice ends in the fourth update.
        if (!v.params.loop && duration != mDurations.end() && v.elapsed >= duration->second)
            mPendingEnded.push_back(v.id);
    }
    // Erasing waits until the loop over mVoices is done, as it would invalidate that loop's
    // iterators. Ids queued earlier by endVoices have already left mVoices, so for them only the
    // report remains.
    for (unsigned id : mPendingEnded) {
        std::erase_if(mVoices, [id](const Voice& v) { return v.id == id; });
        ended.push_back(id);
    }
    mPendingEnded.clear();
}

void RecordingAudioBackend::shutdown() {
    record("shutdown");
    mVoices.clear();
    // Ids waiting to be reported are dropped as well. The call log, durations, file check, music
    // path and music volume survive.
    mPendingEnded.clear();
    mLoadedEffects.clear();
    mLoadedMusic.clear();
    mMissingLogged.clear();
    mMusic.playing = false;
    mMusic.paused = false;
}

} // namespace eng
