// The audio service's own rules: which effect ids are still alive, their volumes and pause
// state, and the global volumes. Everything audible is delegated to the backend.
#include "engine/audio/AudioEngine.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace eng {

namespace {
// NaN counts as silence.
float clampUnit(float v) {
    // The negated test is what catches NaN: each comparison with NaN is false, so a plain v <= 0
    // check would let it through. -0.5 gives 0 and 1.7 gives 1.
    if (!(v > 0.0f)) return 0.0f;
    return std::min(v, 1.0f);
}
} // namespace

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

AudioEngine::AudioEngine() {
    mEffects.reserve(64);
    mEnded.reserve(64);
}

AudioEngine::~AudioEngine() = default;

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend is shut down while it is still owned, and its ids are dropped before the new
    // one arrives. Backends number their voices independently, so a leftover entry could match an
    // unrelated voice of the new backend.
    if (mBackend) mBackend->shutdown();
    mEffects.clear();
    mEnded.clear();
    mBackend = std::move(backend);
    // Only the music volume has to be handed over, as it may have been set while there was no
    // backend. The effects volume is multiplied in by startEffect.
    if (mBackend) mBackend->setMusicVolume(mMusicVolume);
}

void AudioEngine::setPathResolver(PathResolver resolver) {
    mResolver = std::move(resolver);
}

void AudioEngine::end() {
    if (mBackend) mBackend->shutdown();
    mBackend.reset();
    mEffects.clear();
    mEnded.clear();
    mMusicVolume = 1.0f;
    mEffectsVolume = 1.0f;
}

void AudioEngine::update(float dt) {
    if (!mBackend) return;
    // mEnded is empty here, because forgetEnded clears it after each use; clearing keeps its
    // capacity for the next frame.
    mBackend->update(dt, mEnded);
    forgetEnded();
}

// An id with no entry, such as one stopEffect already removed, simply erases nothing.
void AudioEngine::forgetEnded() {
    for (unsigned id : mEnded)
        std::erase_if(mEffects, [id](const Effect& e) { return e.id == id; });
    mEnded.clear();
}

std::string AudioEngine::resolve(const std::string& path) const {
    return mResolver ? mResolver(path) : path;
}

AudioEngine::Effect* AudioEngine::findEffect(unsigned id) {
    // 0 is what a failed start returns, so it never names an effect. A pointer returned from here
    // leads into mEffects and must not be kept across a start, a stop or an update.
    if (id == 0) return nullptr;
    for (Effect& e : mEffects)
        if (e.id == id) return &e;
    return nullptr;
}

const AudioEngine::Effect* AudioEngine::findEffect(unsigned id) const {
    return const_cast<AudioEngine*>(this)->findEffect(id);
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    if (mBackend && !path.empty()) mBackend->preloadMusic(resolve(path));
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    if (!mBackend) return;
    if (path.empty()) {
        log("audio: no music file named");
        return;
    }
    mBackend->playMusic(resolve(path), loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    if (mBackend) mBackend->stopMusic(releaseData);
}

void AudioEngine::pauseBackgroundMusic() {
    if (mBackend) mBackend->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    if (mBackend) mBackend->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return mBackend && mBackend->isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    mMusicVolume = clampUnit(volume);
    if (mBackend) mBackend->setMusicVolume(mMusicVolume);
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    EffectParams params;
    params.loop = loop;
    // Zero, negative and NaN pitches all fail the comparison and become the recorded speed.
    params.pitch = pitch > 0.0f ? pitch : 1.0f;
    params.pan = std::clamp(pan, -1.0f, 1.0f);
    params.volume = clampUnit(gain);
    return startEffect(path, params);
}

unsigned AudioEngine::playEffectWithVolume(const std::string& path, float volume, bool loop) {
    EffectParams params;
    params.loop = loop;
    params.volume = clampUnit(volume);
    return startEffect(path, params);
}

unsigned AudioEngine::startEffect(const std::string& path, EffectParams params) {
    if (!mBackend) return 0;
    if (path.empty()) {
        log("audio: no effect file named");
        return 0;
    }
    // The effect's own volume is stored apart from the product sent to the backend, so a later
    // global change scales from the original. With own 0.8 and global 0.5 the voice starts at 0.4;
    // raising the global volume to 1 then gives 0.8.
    float own = params.volume;
    params.volume = own * mEffectsVolume;
    unsigned id = mBackend->playEffect(resolve(path), params);
    if (id == 0) return 0;
    // A backend never reuses ids, but a stale entry would make two effects share one id.
    std::erase_if(mEffects, [id](const Effect& e) { return e.id == id; });
    mEffects.push_back(Effect{id, own, false});
    return id;
}

void AudioEngine::setEffectVolume(unsigned id, float volume) {
    Effect* e = findEffect(id);
    if (!e) return;
    e->volume = clampUnit(volume);
    // No null check is needed: setBackend and end clear mEffects whenever the backend goes, so
    // finding an effect implies there is a backend. The other methods that act on a found effect
    // rely on the same rule.
    mBackend->setEffectVolume(id, e->volume * mEffectsVolume);
}

void AudioEngine::stopEffect(unsigned id) {
    if (!findEffect(id)) return;
    // The entry is removed here because a backend need not report voices ended through stopEffect,
    // so waiting for update() could leave it behind for good.
    std::erase_if(mEffects, [id](const Effect& e) { return e.id == id; });
    mBackend->stopEffect(id);
}

void AudioEngine::pauseEffect(unsigned id) {
    Effect* e = findEffect(id);
    // A repeated pause is not forwarded; the backend hears only real changes of state.
    if (!e || e->paused) return;
    e->paused = true;
    mBackend->pauseEffect(id);
}

void AudioEngine::resumeEffect(unsigned id) {
    Effect* e = findEffect(id);
    if (!e || !e->paused) return;
    e->paused = false;
    mBackend->resumeEffect(id);
}

// The answer comes from the service's own list, not the backend, so an effect whose sound has run
// out still counts as Playing until the next update().
AudioEngine::EffectState AudioEngine::getEffectState(unsigned id) const {
    const Effect* e = findEffect(id);
    if (!e) return EffectState::None;
    return e->paused ? EffectState::Paused : EffectState::Playing;
}

void AudioEngine::setEffectsVolume(float volume) {
    mEffectsVolume = clampUnit(volume);
    // Without a backend the list is empty and the loop does nothing, but the volume is kept and
    // applies to effects started later.
    for (const Effect& e : mEffects)
        mBackend->setEffectVolume(e.id, e.volume * mEffectsVolume);
}

void AudioEngine::pauseAllEffects() {
    for (Effect& e : mEffects) {
        if (e.paused) continue;
        e.paused = true;
        mBackend->pauseEffect(e.id);
    }
}

void AudioEngine::resumeAllEffects() {
    for (Effect& e : mEffects) {
        if (!e.paused) continue;
        e.paused = false;
        mBackend->resumeEffect(e.id);
    }
}

void AudioEngine::stopAllEffects() {
    for (const Effect& e : mEffects)
        mBackend->stopEffect(e.id);
    mEffects.clear();
}

void AudioEngine::preloadEffect(const std::string& path) {
    if (mBackend && !path.empty()) mBackend->preloadEffect(resolve(path));
}

void AudioEngine::unloadEffect(const std::string& path) {
    if (!mBackend || path.empty()) return;
    // The path goes through the same resolver as in startEffect, since the backend knows its files
    // by the resolved name.
    mBackend->unloadEffect(resolve(path));
    // The voices it stopped are reported now rather than next frame, so their ids go inert at once.
    mBackend->update(0.0f, mEnded);
    forgetEnded();
}

void AudioEngine::unloadAll() {
    if (!mBackend) return;
    // Clearing the list first means the ids the backend reports below usually match nothing. The
    // zero-length update still collects them now, without advancing any time, so none are left for
    // the next frame.
    stopAllEffects();
    mBackend->unloadAllEffects();
    mBackend->update(0.0f, mEnded);
    forgetEnded();
}

} // namespace eng
