// The audio service's rules, observed through the recording backend: effect ids, ids that ended
// going inert, pausing and resuming all, volume arithmetic and clamping, and the music state.
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace eng;

namespace {

// Calls the AudioEngine singleton and checks the outcome from two sides: the engine's own answers,
// and the voices, music state and call list kept by a RecordingAudioBackend. SetUp gives the
// engine ownership of a fresh backend and keeps rec as a plain pointer for looking inside it.
// TearDown removes the path resolver and ends the engine, so that nothing carries over to the next
// test through the singleton. A test that replaces or ends the backend has to update rec, because
// the old object is gone from then on.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Taken before the move, which leaves the local pointer empty.
        rec = backend.get();
        audio.setBackend(std::move(backend));
        // Installing a backend may itself record calls, such as passing on the volumes, so each
        // test starts with an empty list.
        rec->clearCalls();
    }
    void TearDown() override {
        audio.setPathResolver(nullptr);
        // Also runs after a test that has already called end, so ending twice has to work.
        audio.end();
    }

    AudioEngine& audio = AudioEngine::getInstance();
    RecordingAudioBackend* rec = nullptr;
};

using State = AudioEngine::EffectState;

TEST_F(AudioEngineTest, PlayPassesParametersThroughTheResolverAndReturnsFreshIds) {
    audio.setPathResolver([](const std::string& p) { return "/assets/" + p; });
    unsigned a = audio.playEffect("sound/a.mp3", true, 1.5f, -0.25f, 0.5f);
    unsigned b = audio.playEffectWithVolume("sound/b.mp3", 0.3f, false);
    unsigned c = audio.playEffect("sound/a.mp3");
    // Zero is what a failed play returns, so a real effect must have another id. The same file
    // played twice still gets two ids.
    ASSERT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);

    const auto* va = rec->voice(a);
    ASSERT_NE(va, nullptr);
    EXPECT_EQ(va->path, "/assets/sound/a.mp3");
    EXPECT_TRUE(va->params.loop);
    EXPECT_FLOAT_EQ(va->params.pitch, 1.5f);
    EXPECT_FLOAT_EQ(va->params.pan, -0.25f);
    EXPECT_FLOAT_EQ(va->params.volume, 0.5f);
    ASSERT_NE(rec->voice(b), nullptr);
    EXPECT_FLOAT_EQ(rec->voice(b)->params.volume, 0.3f);
    EXPECT_FALSE(rec->voice(b)->params.loop);
    // The short name is enough for the count, although the voice holds the resolved path with
    // "/assets/" in front.
    EXPECT_EQ(rec->countCalls("playEffect", "sound/a.mp3"), 2u);
    EXPECT_EQ(audio.getEffectState(c), State::Playing);
}

TEST_F(AudioEngineTest, MissingFilesAndEmptyNamesGiveIdZeroAndOneLogLine) {
    rec->setFileCheck([](const std::string& p) { return p != "sound/missing.mp3"; });
    LogCapture logs;
    EXPECT_EQ(audio.playEffect("sound/missing.mp3"), 0u);
    EXPECT_EQ(audio.playEffectWithVolume("sound/missing.mp3", 1.0f), 0u);
    // Two attempts through two different play methods share one log line. The empty name below
    // adds the second.
    EXPECT_EQ(logs.count("sound/missing.mp3"), 1u);
    EXPECT_EQ(audio.playEffect(""), 0u);
    EXPECT_EQ(logs.lines().size(), 2u);
    EXPECT_TRUE(rec->voices().empty());
}

TEST_F(AudioEngineTest, CallsOnEndedOrUnknownIdsReachNothing) {
    rec->setEffectDuration("sound/short.mp3", 0.5f);
    unsigned finished = audio.playEffect("sound/a.mp3");
    unsigned timedOut = audio.playEffect("sound/short.mp3");
    unsigned stopped = audio.playEffect("sound/b.mp3");
    unsigned live = audio.playEffect("sound/c.mp3", true);
    audio.stopEffect(stopped);
    rec->finishEffect(finished);
    // The short effect lasts 0.5 s: after 0.3 s it still plays, and the second step brings it to
    // 0.6 s and ends it.
    audio.update(0.3f);
    EXPECT_EQ(audio.getEffectState(timedOut), State::Playing);
    audio.update(0.3f);
    rec->clearCalls();

    // Covers an effect finished by the backend, one that ran out, one stopped by call, the failure
    // id 0 and a number that was not handed out.
    for (unsigned id : {finished, timedOut, stopped, 0u, 12345u}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(audio.getEffectState(id), State::None);
        audio.setEffectVolume(id, 0.2f);
        audio.pauseEffect(id);
        audio.resumeEffect(id);
        audio.stopEffect(id);
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(rec->calls().empty()) << rec->calls().front();

    audio.pauseAllEffects();
    ASSERT_EQ(rec->calls().size(), 1u);
    EXPECT_EQ(rec->calls()[0].id, live);
}

TEST_F(AudioEngineTest, PauseAllThenResumeAllRestoresWhatWasPlayingAndWhatWasPaused) {
    unsigned a = audio.playEffect("sound/a.mp3", true);
    unsigned b = audio.playEffect("sound/b.mp3", true);
    audio.pauseEffect(b);
    audio.pauseAllEffects();
    EXPECT_TRUE(rec->voice(a)->paused);
    EXPECT_EQ(rec->countCalls("pauseEffect"), 2u); // b is not paused twice
    // Pausing an effect that is already paused must not reach the backend again.
    audio.pauseEffect(a);
    EXPECT_EQ(rec->countCalls("pauseEffect"), 2u);

    // A paused effect does not run out.
    rec->setEffectDuration("sound/c.mp3", 0.1f);
    unsigned c = audio.playEffect("sound/c.mp3");
    audio.pauseEffect(c);
    audio.update(1.0f);
    EXPECT_EQ(audio.getEffectState(c), State::Paused);

    // Resuming all makes no exception for effects paused one by one: b and c were paused by their
    // own calls and play again too.
    audio.resumeAllEffects();
    for (unsigned id : {a, b, c}) {
        EXPECT_EQ(audio.getEffectState(id), State::Playing);
        EXPECT_FALSE(rec->voice(id)->paused);
    }
    // The second spent paused did not count, so c still had its 0.1 s to play and ends within this
    // step.
    audio.update(0.2f);
    EXPECT_EQ(audio.getEffectState(c), State::None);

    audio.stopAllEffects();
    EXPECT_TRUE(rec->voices().empty());
    EXPECT_EQ(audio.getEffectState(a), State::None);
}

TEST_F(AudioEngineTest, EffectVolumeIsItsOwnTimesTheGlobalOneBothClamped) {
    struct Case {
        float own, global, heard;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each factor is clamped to 0..1 before multiplying: 2.0 with 0.5 is heard as 0.5, whereas
    // clamping only the product would give 1.0. NaN counts as silence.
    for (Case k :
         {Case{0.5f, 1.0f, 0.5f}, Case{0.8f, 0.5f, 0.4f}, Case{2.0f, 0.5f, 0.5f}, Case{-1.0f, 1.0f, 0.0f},
          Case{1.0f, 3.0f, 1.0f}, Case{0.5f, -2.0f, 0.0f}, Case{nan, 1.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << k.own << " x " << k.global);
        audio.setEffectsVolume(k.global);
        unsigned viaGain = audio.playEffect("sound/a.mp3", false, 1.0f, 0.0f, k.own);
        unsigned viaVolume = audio.playEffectWithVolume("sound/a.mp3", k.own);
        EXPECT_FLOAT_EQ(rec->voice(viaGain)->params.volume, k.heard);
        EXPECT_FLOAT_EQ(rec->voice(viaVolume)->params.volume, k.heard);
        // With the global volume back at 1, the next check sees the effect's own clamped volume
        // alone.
        audio.setEffectsVolume(1.0f);
        audio.setEffectVolume(viaGain, k.own);
        // NaN needs its own branch because std::clamp would return it unchanged.
        EXPECT_FLOAT_EQ(rec->voice(viaGain)->params.volume,
                        std::isnan(k.own) ? 0.0f : std::clamp(k.own, 0.f, 1.f));
        audio.stopAllEffects();
    }
    audio.setEffectsVolume(7.0f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
}

TEST_F(AudioEngineTest, ChangingTheGlobalVolumeReachesLiveEffects) {
    unsigned a = audio.playEffectWithVolume("sound/a.mp3", 0.8f, true);
    unsigned b = audio.playEffectWithVolume("sound/b.mp3", 0.0f, true);
    // The effects' own volumes are kept apart from the global one, so 0.8 becomes 0.4 now and b,
    // silent but still live, can later be raised to 0.6 x 0.5 = 0.3.
    audio.setEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(rec->voice(a)->params.volume, 0.4f);
    EXPECT_FLOAT_EQ(rec->voice(b)->params.volume, 0.0f);
    audio.setEffectVolume(b, 0.6f); // a machine turning its working sound back up
    EXPECT_FLOAT_EQ(rec->voice(b)->params.volume, 0.3f);
}

TEST_F(AudioEngineTest, MusicStateAndVolume) {
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Pausing with no music started must not leave a state that looks like playing.
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    audio.setBackgroundMusicVolume(1.5f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    // Set before any music exists, and expected to apply when it starts.
    audio.setBackgroundMusicVolume(0.25f);
    audio.playBackgroundMusic("sound/bkg.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(rec->music().loop);
    EXPECT_FLOAT_EQ(rec->music().volume, 0.25f);

    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    // The argument asks for the music to be released as well, so the file must no longer be loaded
    // afterwards.
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_FALSE(rec->isMusicLoaded("sound/bkg.mp3"));
    ASSERT_NE(rec->lastCall("stopMusic"), nullptr);
    EXPECT_TRUE(rec->lastCall("stopMusic")->release);

    audio.playBackgroundMusic("sound/once.mp3", false);
    // Music that does not loop ends on the backend's side, and the engine must notice without an
    // update call.
    rec->finishMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, UnloadingStopsItsEffectsAtOnce) {
    audio.preloadEffect("sound/a.mp3");
    EXPECT_TRUE(rec->isEffectLoaded("sound/a.mp3"));
    unsigned a1 = audio.playEffect("sound/a.mp3", true);
    unsigned a2 = audio.playEffect("sound/a.mp3", true);
    unsigned b = audio.playEffect("sound/b.mp3", true);
    // Unloading goes by file, so it ends both effects playing it and leaves b alone.
    audio.unloadEffect("sound/a.mp3");
    EXPECT_EQ(audio.getEffectState(a1), State::None);
    EXPECT_EQ(audio.getEffectState(a2), State::None);
    EXPECT_EQ(audio.getEffectState(b), State::Playing);
    EXPECT_FALSE(rec->isEffectLoaded("sound/a.mp3"));

    audio.unloadAll();
    EXPECT_EQ(audio.getEffectState(b), State::None);
    EXPECT_FALSE(rec->isEffectLoaded("sound/b.mp3"));
}

TEST_F(AudioEngineTest, VolumesCarryToANewBackendAndEndLeavesASilentService) {
    audio.setBackgroundMusicVolume(0.5f);
    unsigned old = audio.playEffect("sound/a.mp3", true);
    auto next = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* second = next.get();
    audio.setBackend(std::move(next)); // destroys the first backend
    // The old pointer dangles once the backend is replaced, so rec is switched before anything
    // uses it.
    rec = second;
    EXPECT_FLOAT_EQ(second->music().volume, 0.5f);
    EXPECT_EQ(audio.getEffectState(old), State::None);

    audio.end();
    rec = nullptr;
    EXPECT_EQ(audio.getBackend(), nullptr);
    // Ending also resets the volume, which was 0.5 until here.
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio.playEffect("sound/a.mp3"), 0u);
    audio.playBackgroundMusic("sound/bkg.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Nothing is asserted for these last two calls; they only have to return with no backend
    // present.
    audio.pauseAllEffects();
    audio.update(1.0f / 60);
}

} // namespace
