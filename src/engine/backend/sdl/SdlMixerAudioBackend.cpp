// SDL_mixer backend. Everything here runs on the main thread: no mixer callback is installed,
// and voices that ran out are found by polling the channels in update(). Chunks are cached by
// path; music objects by path. Pitch is done by resampling a copy of the chunk (see pitchedChunk).
#include "engine/backend/sdl/SdlMixerAudioBackend.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace eng {

namespace {
// SDL_mixer has one set of channels per process, so only one backend may hold it open at a time.
bool gMixerHeld = false;

// Input outside 0 to 1 is clamped before scaling to the mixer's 0..128 range, so 0.5 gives 64 and
// 1.7 gives 128.
int mixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Gives the level of one side from how far the sound leans to the other. A negative lean clamps to
// 0 and leaves this side at the full 255; 0.5 gives 128 and 1 gives 0.
Uint8 panLevel(float towardsOtherSide) {
    return static_cast<Uint8>(std::lround(255.0f * (1.0f - std::clamp(towardsOtherSide, 0.0f, 1.0f))));
}
} // namespace

SdlMixerAudioBackend::SdlMixerAudioBackend() : SdlMixerAudioBackend(Options{}) {}

// Forces at least one channel and a maximum no smaller than the initial count, so initial 0 with
// maximum -5 becomes 1 and 1. claimChannel() relies on this when it grows the set.
SdlMixerAudioBackend::SdlMixerAudioBackend(const Options& options) : mOptions(options) {
    mOptions.initialChannels = std::max(1, mOptions.initialChannels);
    mOptions.maxChannels = std::max(mOptions.initialChannels, mOptions.maxChannels);
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    shutdown();
}

bool SdlMixerAudioBackend::open() {
    // A silent backend answers false here without trying the device again; only shutdown(), which
    // goes back to Closed, allows another attempt.
    if (mState != State::Closed) return mState == State::Open;
    assert(!gMixerHeld && "another SdlMixerAudioBackend holds the mixer");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no sound device (%s); playing silently", SDL_GetError());
        mState = State::Silent;
        return false;
    }
    // The format is fixed so that chunks are always 16-bit samples; rate and channel count may differ.
    if (Mix_OpenAudio(mOptions.frequency, AUDIO_S16SYS, 2, mOptions.bufferFrames) != 0) {
        log("audio: cannot open the sound device (%s); playing silently", Mix_GetError());
        // Balances the SDL_InitSubSystem above, since SDL counts each start of a subsystem.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mState = State::Silent;
        return false;
    }
    // Compressed formats are optional: a missing decoder shows up as a file that fails to load.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    Uint16 format = 0;
    // Chunks are converted to the device's format as they load, so pitchedChunk() has to count
    // frames with the channel number the device really got, not the 2 asked for.
    Mix_QuerySpec(&mDeviceFrequency, &format, &mDeviceChannels);
    mDeviceIsS16 = format == AUDIO_S16SYS && mDeviceChannels > 0;
    // Sized by what the mixer reports it allocated, so an index into mChannels is also a mixer
    // channel number.
    mChannels.assign(static_cast<size_t>(Mix_AllocateChannels(mOptions.initialChannels)), Channel{});
    mDisplaced.reserve(mChannels.size());
    // Applies a volume that may have been set while the mixer was still closed.
    Mix_VolumeMusic(mixVolume(mMusicVolume));
    gMixerHeld = true;
    mState = State::Open;
    return true;
}

// Everything is halted first, then samples and music are freed while the mixer is still open, and
// the device is closed last. From the silent state only the bookkeeping is cleared. The music
// volume and the next id survive, so a later open() restores the volume and goes on numbering
// voices where it stopped.
void SdlMixerAudioBackend::shutdown() {
    if (mState == State::Open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : mChunks)
            Mix_FreeChunk(chunk);
        for (auto& [key, chunk] : mPitched)
            Mix_FreeChunk(chunk);
        for (auto& [path, music] : mMusic)
            Mix_FreeMusic(music);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gMixerHeld = false;
    }
    mChunks.clear();
    mPitched.clear();
    mMusic.clear();
    mChannels.clear();
    mDisplaced.clear();
    mFailed.clear();
    mMusicPath.clear();
    mState = State::Closed;
}

void SdlMixerAudioBackend::logOnce(const std::string& path, const char* what, const char* why) {
    // The key joins kind and path, as in "effect:a.wav", and must match the prefixes tested in
    // loadChunk() and loadMusic(). Besides limiting the log to one line, an entry stops further
    // attempts to read the file.
    if (mFailed.insert(std::string(what) + ':' + path).second)
        log("audio: cannot load %s '%s': %s", what, path.c_str(), why);
}

Mix_Chunk* SdlMixerAudioBackend::loadChunk(const std::string& path) {
    auto found = mChunks.find(path);
    if (found != mChunks.end()) return found->second;
    if (mFailed.count("effect:" + path)) return nullptr;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        logOnce(path, "effect", SDL_GetError());
        return nullptr;
    }
    // Closed here rather than by the mixer, which leaks the file on some decode failures.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
    SDL_RWclose(file);
    if (!chunk) {
        logOnce(path, "effect", Mix_GetError());
        return nullptr;
    }
    mChunks.emplace(path, chunk);
    return chunk;
}

// Pitch changes speed and length together, as a tape would: the chunk is resampled by linear
// interpolation into a cached copy. Pitch is clamped to [0.5, 2]; without 16-bit samples it is ignored.
Mix_Chunk* SdlMixerAudioBackend::pitchedChunk(const std::string& path, Mix_Chunk* source, float pitch) {
    pitch = std::clamp(pitch, 0.5f, 2.0f);
    // Rounding to hundredths bounds the number of cached copies: 1.004 becomes 100 and plays the
    // source itself, while 1.496 and 1.5 share the copy under 150.
    const int hundredths = static_cast<int>(std::lround(pitch * 100.0f));
    if (hundredths == 100 || !mDeviceIsS16) return source;
    auto key = std::make_pair(path, hundredths);
    auto found = mPitched.find(key);
    if (found != mPitched.end()) return found->second;

    const size_t channels = static_cast<size_t>(mDeviceChannels);
    // A frame is one 16-bit sample per channel: 4000 bytes in stereo make 1000 frames.
    const size_t frames = source->alen / (2 * channels);
    if (frames < 2) return source;
    const double step = hundredths / 100.0;
    // At pitch 2 a chunk of 1000 frames shrinks to 500; at 0.5 it grows to 2000.
    const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(static_cast<double>(frames) / step));
    const size_t outBytes = outFrames * 2 * channels;
    auto* out = static_cast<Sint16*>(SDL_malloc(outBytes));
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!out || !chunk) {
        SDL_free(out);
        SDL_free(chunk);
        return source;
    }
    const auto* in = reinterpret_cast<const Sint16*>(source->abuf);
    for (size_t i = 0; i < outFrames; ++i) {
        // Position in the source for output frame i. At pitch 1.5, frame 1 reads from 1.5, the
        // even mix of source frames 1 and 2.
        const double at = static_cast<double>(i) * step;
        const size_t i0 = std::min(static_cast<size_t>(at), frames - 1);
        // Past the last source frame the same frame serves as both neighbours: at pitch 0.5 with
        // 1000 frames, output 1999 reads from 999.5 and repeats frame 999.
        const size_t i1 = std::min(i0 + 1, frames - 1);
        const double t = at - static_cast<double>(i0);
        for (size_t c = 0; c < channels; ++c) {
            const double v = in[i0 * channels + c] * (1.0 - t) + in[i1 * channels + c] * t;
            out[i * channels + c] = static_cast<Sint16>(std::lround(v));
        }
    }
    chunk->allocated = 1; // Mix_FreeChunk frees the samples with SDL_free
    chunk->abuf = reinterpret_cast<Uint8*>(out);
    chunk->alen = static_cast<Uint32>(outBytes);
    chunk->volume = source->volume;
    mPitched.emplace(std::move(key), chunk);
    return chunk;
}

// Returns a free channel index, or -1 when all are busy and the set cannot grow. The channel is
// not marked as taken here; playEffect() binds it once the sound has started.
int SdlMixerAudioBackend::claimChannel() {
    const int count = channelCount();
    for (int c = 0; c < count; ++c) {
        // The mixer counts a paused channel as playing, so a paused voice keeps its channel.
        if (Mix_Playing(c)) continue;
        // Its sound ran out since the last update(): that voice has ended.
        if (mChannels[c].id != 0) mDisplaced.push_back(mChannels[c].id);
        mChannels[c] = Channel{};
        return c;
    }
    if (count >= mOptions.maxChannels) return -1;
    // Doubles up to the limit: with 32 channels and a maximum of 100, the steps are 64 and then
    // 100.
    const int grown = Mix_AllocateChannels(std::min(mOptions.maxChannels, count * 2));
    if (grown <= count) return -1;
    mChannels.resize(static_cast<size_t>(grown));
    // The old count is the index of the first channel just added.
    return count;
}

// Must run before a chunk is freed, so that no channel entry keeps a pointer to it. The stopped
// voices go to mDisplaced, and the next update() reports them as ended.
void SdlMixerAudioBackend::haltChannelsUsing(const Mix_Chunk* chunk) {
    for (size_t c = 0; c < mChannels.size(); ++c) {
        if (mChannels[c].chunk != chunk || mChannels[c].id == 0) continue;
        Mix_HaltChannel(static_cast<int>(c));
        mDisplaced.push_back(mChannels[c].id);
        mChannels[c] = Channel{};
    }
}

// Searches by id, then asks the mixer, so a voice that ran out gives -1 even before update() has
// cleared its entry.
int SdlMixerAudioBackend::channelOf(unsigned id) const {
    if (id == 0 || mState != State::Open) return -1;
    for (size_t c = 0; c < mChannels.size(); ++c)
        if (mChannels[c].id == id) return Mix_Playing(static_cast<int>(c)) ? static_cast<int>(c) : -1;
    return -1;
}

bool SdlMixerAudioBackend::isEffectPaused(unsigned id) const {
    const int c = channelOf(id);
    // The test for c >= 0 matters: the mixer takes -1 to mean every channel.
    return c >= 0 && Mix_Paused(c);
}

bool SdlMixerAudioBackend::preloadEffect(const std::string& path) {
    return open() && loadChunk(path);
}

void SdlMixerAudioBackend::unloadEffect(const std::string& path) {
    // Forgets an earlier failure even while the mixer is closed, so the next load tries the file
    // again.
    mFailed.erase("effect:" + path);
    if (mState != State::Open) return;
    // The resampled copies go first; each is a separate chunk with voices of its own, which
    // halting the source would not stop.
    for (auto it = mPitched.begin(); it != mPitched.end();) {
        if (it->first.first != path) {
            ++it;
            continue;
        }
        haltChannelsUsing(it->second);
        Mix_FreeChunk(it->second);
        it = mPitched.erase(it);
    }
    auto found = mChunks.find(path);
    if (found == mChunks.end()) return;
    haltChannelsUsing(found->second);
    Mix_FreeChunk(found->second);
    mChunks.erase(found);
}

void SdlMixerAudioBackend::unloadAllEffects() {
    // Failures of music files stay recorded; they are dropped in shutdown().
    std::erase_if(mFailed, [](const std::string& key) { return key.starts_with("effect:"); });
    if (mState != State::Open) return;
    for (auto& [key, chunk] : mPitched) {
        haltChannelsUsing(chunk);
        Mix_FreeChunk(chunk);
    }
    for (auto& [path, chunk] : mChunks) {
        haltChannelsUsing(chunk);
        Mix_FreeChunk(chunk);
    }
    mPitched.clear();
    mChunks.clear();
}

// Returns the new voice's id, or 0 when nothing was started. The first call may open the mixer and
// read the file, which preloadEffect() does ahead of time.
unsigned SdlMixerAudioBackend::playEffect(const std::string& path, const EffectParams& params) {
    if (!open()) return 0;
    Mix_Chunk* chunk = loadChunk(path);
    if (!chunk) return 0;
    chunk = pitchedChunk(path, chunk, params.pitch);
    const int c = claimChannel();
    if (c < 0) {
        log("audio: all %d channels busy; '%s' not played", channelCount(), path.c_str());
        return 0;
    }
    // A mixer channel keeps its volume from one sound to the next, so it is set anew before the
    // sound starts.
    Mix_Volume(c, mixVolume(params.volume));
    // Full level on the near side, fading on the far one; 255/255 removes panning from the channel.
    Mix_SetPanning(c, panLevel(params.pan), panLevel(-params.pan));
    if (Mix_PlayChannel(c, chunk, params.loop ? -1 : 0) < 0) {
        log("audio: cannot play '%s': %s", path.c_str(), Mix_GetError());
        return 0;
    }
    const unsigned id = mNextId++;
    // When the counter wraps round it skips 0, which stands for "no voice" here and for a free
    // channel in mChannels.
    if (mNextId == 0) mNextId = 1;
    mChannels[static_cast<size_t>(c)] = Channel{id, chunk};
    return id;
}

// Clears the entry at once, so update() does not report this voice as ended, unlike one halted by
// unloading its chunk.
void SdlMixerAudioBackend::stopEffect(unsigned id) {
    const int c = channelOf(id);
    if (c < 0) return;
    Mix_HaltChannel(c);
    mChannels[static_cast<size_t>(c)] = Channel{};
}

void SdlMixerAudioBackend::pauseEffect(unsigned id) {
    const int c = channelOf(id);
    // Without the check, an ended voice's -1 would pause every channel; resumeEffect() and
    // setEffectVolume() need it for the same reason.
    if (c >= 0) Mix_Pause(c);
}

void SdlMixerAudioBackend::resumeEffect(unsigned id) {
    const int c = channelOf(id);
    if (c >= 0) Mix_Resume(c);
}

void SdlMixerAudioBackend::setEffectVolume(unsigned id, float volume) {
    const int c = channelOf(id);
    if (c >= 0) Mix_Volume(c, mixVolume(volume));
}

_Mix_Music* SdlMixerAudioBackend::loadMusic(const std::string& path) {
    auto found = mMusic.find(path);
    if (found != mMusic.end()) return found->second;
    if (mFailed.count("music:" + path)) return nullptr;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        logOnce(path, "music", SDL_GetError());
        return nullptr;
    }
    // Music streams from the file while it plays, so the mixer owns and closes it.
    Mix_Music* music = Mix_LoadMUS_RW(file, 1);
    if (!music) {
        logOnce(path, "music", Mix_GetError());
        return nullptr;
    }
    mMusic.emplace(path, music);
    return music;
}

bool SdlMixerAudioBackend::preloadMusic(const std::string& path) {
    return open() && loadMusic(path);
}

bool SdlMixerAudioBackend::playMusic(const std::string& path, bool loop) {
    if (!open()) return false;
    Mix_Music* music = loadMusic(path);
    if (!music) return false;
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
        log("audio: cannot play music '%s': %s", path.c_str(), Mix_GetError());
        return false;
    }
    Mix_VolumeMusic(mixVolume(mMusicVolume));
    // Recorded only after a successful start, because stopMusic() uses it to choose which track to
    // free.
    mMusicPath = path;
    return true;
}

// With releaseData, only the track last started is freed, after the halt; other loaded tracks stay
// cached. A repeated call finds no entry and returns.
void SdlMixerAudioBackend::stopMusic(bool releaseData) {
    if (mState != State::Open) return;
    Mix_HaltMusic();
    if (!releaseData) return;
    auto found = mMusic.find(mMusicPath);
    if (found == mMusic.end()) return;
    Mix_FreeMusic(found->second);
    mMusic.erase(found);
}

void SdlMixerAudioBackend::pauseMusic() {
    if (mState == State::Open) Mix_PauseMusic();
}

void SdlMixerAudioBackend::resumeMusic() {
    if (mState == State::Open) Mix_ResumeMusic();
}

void SdlMixerAudioBackend::setMusicVolume(float volume) {
    // Stored even while the mixer is closed; open() and playMusic() apply it later.
    mMusicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (mState == State::Open) Mix_VolumeMusic(mixVolume(mMusicVolume));
}

bool SdlMixerAudioBackend::isMusicPlaying() const {
    // Paused music counts as not playing.
    return mState == State::Open && Mix_PlayingMusic() && !Mix_PausedMusic();
}

// Appends to `ended` without clearing it. If voice 7 runs out on channel 3 and voice 8 claims that
// channel before this call, 7 arrives through mDisplaced while 8 stays bound.
void SdlMixerAudioBackend::update(float, std::vector<unsigned>& ended) {
    if (mState != State::Open) return;
    ended.insert(ended.end(), mDisplaced.begin(), mDisplaced.end());
    mDisplaced.clear();
    for (size_t c = 0; c < mChannels.size(); ++c) {
        if (mChannels[c].id == 0 || Mix_Playing(static_cast<int>(c))) continue;
        ended.push_back(mChannels[c].id);
        // Freeing the entry makes sure the id is reported once.
        mChannels[c] = Channel{};
    }
}

} // namespace eng
