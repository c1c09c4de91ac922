// An audio backend for tests: plays nothing, records every call it gets, and keeps the state the
// calls leave behind (voices, their volumes, pause state, the music). Voices last until a test
// finishes them, or for a duration set per file, counted by update().
#pragma once

#include "engine/audio/AudioBackend.h"

#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace eng {

// One call as the backend saw it. Fields a call does not carry keep their defaults.
struct AudioCall {
    std::string op; // the AudioBackend member name: "playEffect", "setMusicVolume", ...
    std::string path;
    unsigned id = 0; // the voice addressed, or the one a playEffect started (0 when it failed)
    float volume = 0.0f;
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    bool release = false; // stopMusic's releaseData

    std::string toString() const;
};
std::ostream& operator<<(std::ostream& out, const AudioCall& call);

class RecordingAudioBackend : public AudioBackend {
public:
    struct Voice {
        unsigned id = 0;
        std::string path;
        EffectParams params; // params.volume follows setEffectVolume
        bool paused = false;
        float elapsed = 0.0f; // seconds played, counted only while not paused
    };

    struct Music {
        std::string path; // the last track started; empty before the first
        bool loop = false;
        bool playing = false; // started and not stopped or finished (true while paused too)
        bool paused = false;
        float volume = 1.0f;
    };

    // What happened.
    const std::vector<AudioCall>& calls() const { return mCalls; }
    void clearCalls() { mCalls.clear(); }
    // Calls of that op whose path ends with `pathSuffix` (any path when it is empty).
    size_t countCalls(const std::string& op, const std::string& pathSuffix = "") const;
    // The last call of that op, or null.
    const AudioCall* lastCall(const std::string& op) const;

    // The resulting state.
    // The voice with that id while it has not ended, else null.
    const Voice* voice(unsigned id) const;
    const std::vector<Voice>& voices() const { return mVoices; }
    // Voices not ended whose path ends with `pathSuffix`.
    size_t countVoices(const std::string& pathSuffix) const;
    const Music& music() const { return mMusic; }
    bool isEffectLoaded(const std::string& path) const { return mLoadedEffects.count(path) > 0; }
    bool isMusicLoaded(const std::string& path) const { return mLoadedMusic.count(path) > 0; }

    // Test hooks.
    // Ends a voice as if its sound ran out; the next update() reports it.
    void finishEffect(unsigned id);
    // Ends the music as if a track that does not loop ran out.
    void finishMusic();
    // Non-looping voices of that file end after this many seconds of update() time.
    void setEffectDuration(const std::string& path, float seconds);
    // Decides which files exist; loading any other fails, with one log line per file (as on the
    // desktop). By default all exist.
    void setFileCheck(std::function<bool(const std::string& path)> exists);

    bool preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    void unloadAllEffects() override;
    unsigned playEffect(const std::string& path, const EffectParams& params) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void setEffectVolume(unsigned id, float volume) override;
    bool isEffectPlaying(unsigned id) const override { return voice(id) != nullptr; }
    bool preloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override { return mMusic.playing && !mMusic.paused; }
    void update(float dt, std::vector<unsigned>& ended) override;
    void shutdown() override;

private:
    AudioCall& record(const char* op, const std::string& path = {}, unsigned id = 0);
    Voice* findVoice(unsigned id);
    bool exists(const std::string& path, const char* what);
    void endVoices(const std::function<bool(const Voice&)>& which);

    std::vector<AudioCall> mCalls;
    std::vector<Voice> mVoices;
    std::vector<unsigned> mPendingEnded; // ended voices not yet reported by update()
    std::map<std::string, float> mDurations;
    std::set<std::string> mLoadedEffects;
    std::set<std::string> mLoadedMusic;
    std::set<std::string> mMissingLogged;
    std::function<bool(const std::string&)> mExists;
    Music mMusic;
    unsigned mNextId = 1;
};

} // namespace eng
