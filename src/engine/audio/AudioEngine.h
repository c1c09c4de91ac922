// The engine's audio service: one background-music track and any number of sound effects, each
// effect named by the id its play call returned. Game code talks only to this; the sound itself
// is made by an AudioBackend chosen at start-up. Without a backend everything is silent.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioEngine {
public:
    // Turns an asset path ("sound/click.mp3") into one the backend can open.
    using PathResolver = std::function<std::string(const std::string&)>;

    enum class EffectState { None, Playing, Paused };

    static AudioEngine& getInstance();

    // Stops everything on the previous backend and forgets its effects. Null makes the service silent.
    // The music and effects volumes carry over to the new backend.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return mBackend.get(); }
    // An empty resolver uses paths as given. Kept across end().
    void setPathResolver(PathResolver resolver);

    // Shuts audio down: stops all sound, releases all data, drops the backend and resets volumes.
    void end();

    // Once per frame, from the frame loop: forgets the effects that ended, so their ids go inert.
    void update(float dt);

    // Music.
    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // True while a track plays; false once it finished, was stopped, or while it is paused.
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return mMusicVolume; }

    // Effects. The id is 0 when nothing played. An effect sounds at its own volume (the gain, or
    // the given volume) times the global effects volume, each clamped to [0, 1].
    // Calls with an id that ended or never existed do nothing.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    unsigned playEffectWithVolume(const std::string& path, float volume, bool loop = false);
    void setEffectVolume(unsigned id, float volume);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    EffectState getEffectState(unsigned id) const;

    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return mEffectsVolume; }
    // Pauses the effects that are playing; resumeAllEffects resumes every paused one.
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();

    void preloadEffect(const std::string& path);
    // Stops the effects playing that file and drops its data.
    void unloadEffect(const std::string& path);
    // Stops every effect and drops all effect data.
    void unloadAll();

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

private:
    struct Effect {
        unsigned id = 0;
        float volume = 1.0f; // the effect's own volume, before the global effects volume
        bool paused = false;
    };

    AudioEngine();
    ~AudioEngine();

    std::string resolve(const std::string& path) const;
    Effect* findEffect(unsigned id);
    const Effect* findEffect(unsigned id) const;
    unsigned startEffect(const std::string& path, EffectParams params);
    void forgetEnded();

    std::unique_ptr<AudioBackend> mBackend;
    PathResolver mResolver;
    std::vector<Effect> mEffects; // live effects in the order they started
    std::vector<unsigned> mEnded; // reused each frame
    float mMusicVolume = 1.0f;
    float mEffectsVolume = 1.0f;
};

} // namespace eng
