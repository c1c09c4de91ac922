// The desktop audio backend on SDL_mixer. The mixer is opened on first use; when no audio device
// can be opened the backend logs one line and stays silent. Each effect voice gets a mixer
// channel; an id stays bound to its channel only while that channel plays the voice it started.
// The mixer is per process: one backend at a time may be open.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace eng {

class SdlMixerAudioBackend final : public AudioBackend {
public:
    struct Options {
        int frequency = 44100;
        int bufferFrames = 1024;
        int initialChannels = 32;
        int maxChannels = 256; // channels grow, doubling, up to this when all are busy
    };

    SdlMixerAudioBackend();
    explicit SdlMixerAudioBackend(const Options& options);
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    // Opens the mixer if it is not open yet; false when the device could not be opened (silent).
    bool open();
    bool isOpen() const { return mState == State::Open; }
    bool isSilent() const { return mState == State::Silent; }
    int channelCount() const { return static_cast<int>(mChannels.size()); }
    // The channel that voice plays on, or -1 once it has ended.
    int channelOf(unsigned id) const;
    bool isEffectPaused(unsigned id) const;

    bool preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    void unloadAllEffects() override;
    unsigned playEffect(const std::string& path, const EffectParams& params) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void setEffectVolume(unsigned id, float volume) override;
    bool isEffectPlaying(unsigned id) const override { return channelOf(id) >= 0; }
    bool preloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override;
    void update(float dt, std::vector<unsigned>& ended) override;
    void shutdown() override;

private:
    enum class State { Closed, Open, Silent };

    // What a mixer channel is doing for us. `id` is 0 when the channel is free as far as we know;
    // a channel whose sound ran out keeps its id until update() or a new voice reclaims it.
    struct Channel {
        unsigned id = 0;
        Mix_Chunk* chunk = nullptr;
    };

    Mix_Chunk* loadChunk(const std::string& path);
    Mix_Chunk* pitchedChunk(const std::string& path, Mix_Chunk* source, float pitch);
    int claimChannel();
    void haltChannelsUsing(const Mix_Chunk* chunk);
    _Mix_Music* loadMusic(const std::string& path);
    void logOnce(const std::string& path, const char* what, const char* why);

    Options mOptions;
    State mState = State::Closed;
    std::vector<Channel> mChannels;
    std::vector<unsigned> mDisplaced; // ids whose channel was reused before update() saw them end
    unsigned mNextId = 1;
    std::unordered_map<std::string, Mix_Chunk*> mChunks;
    // Resampled copies for pitch != 1, keyed by path and pitch in hundredths.
    std::map<std::pair<std::string, int>, Mix_Chunk*> mPitched;
    std::unordered_map<std::string, _Mix_Music*> mMusic;
    std::string mMusicPath;        // the track last started
    std::set<std::string> mFailed; // paths already logged as unloadable
    float mMusicVolume = 1.0f;
    int mDeviceFrequency = 0;
    int mDeviceChannels = 0;
    bool mDeviceIsS16 = false;
};

} // namespace eng
