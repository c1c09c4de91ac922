// The narrow interface between the audio service and whatever makes the sound: SDL_mixer on the
// desktop, a recorder in tests. The service keeps the game-facing rules (ids that ended, volumes,
// pause-all); a backend only loads, starts and controls voices and reports which ones ended.
#pragma once

#include <string>
#include <vector>

namespace eng {

// How one effect voice starts. Volumes are already clamped to [0, 1] and include the service's
// global effects volume; pan is -1 (left) to 1 (right); pitch 1 is the recorded speed.
struct EffectParams {
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float volume = 1.0f;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Effects. Paths arrive resolved (ready to open). An id names one started voice: non-zero,
    // never reused during the backend's life, so a stale id can never reach a newer voice.
    // Calls with an id that has ended or never existed do nothing.
    virtual bool preloadEffect(const std::string& path) = 0;
    // Stops the voices playing that file first; they are reported as ended by the next update().
    virtual void unloadEffect(const std::string& path) = 0;
    virtual void unloadAllEffects() = 0;
    // Returns the new voice's id, or 0 when nothing plays (missing file, no device).
    virtual unsigned playEffect(const std::string& path, const EffectParams& params) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void setEffectVolume(unsigned id, float volume) = 0;
    // True from the start of a voice until it ends or is stopped; a paused voice has not ended.
    virtual bool isEffectPlaying(unsigned id) const = 0;

    // Music: one track at a time. Volume is in [0, 1] and persists across tracks.
    virtual bool preloadMusic(const std::string& path) = 0;
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    // Started, not yet finished, and not paused.
    virtual bool isMusicPlaying() const = 0;

    // Called once per frame on the main thread with the frame's length in seconds. Appends the ids
    // of voices that ended on their own (or through unloadEffect) since the last call; a voice
    // ended through stopEffect need not be reported.
    virtual void update(float dt, std::vector<unsigned>& ended) = 0;

    // Stops everything and releases all loaded data; the backend may be used again afterwards.
    virtual void shutdown() = 0;
};

} // namespace eng
