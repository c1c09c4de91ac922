// The SDL_mixer backend on SDL's dummy audio driver: voices start, stop and end; an id whose
// channel was reused controls nothing; channels grow; bad files and a missing device stay quiet.
#include "engine/backend/sdl/SdlMixerAudioBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Plays real sound files through the SDL_mixer backend and checks the ids, channels, states and
// log lines that come back. The suite setup writes a one-second tone, a very short blip and a file
// of plain text into a shared temporary folder, building the WAV files from the little-endian
// writers here. Tests that need a sound to run out poll with waitFor, because mixing goes on in
// real time. The last test puts the backend behind the AudioEngine singleton and has to clean that
// up afterwards.
void put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
// Low half first, as WAV requires: 0x12345678 is written as 78 56 34 12.
void put32(std::ofstream& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

// A mono 16-bit PCM WAV of a quiet 440 Hz tone.
void writeWav(const fs::path& path, double seconds) {
    const uint32_t rate = 22050;
    // The product is truncated: 0.01 seconds gives 220.5, hence 220 frames.
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
    // the data header, then the samples. The blip has 220 frames, so 36 + 440 = 476.
    put32(out, 36 + frames * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);       // format chunk size
    put16(out, 1);        // PCM
    put16(out, 1);        // channels
    put32(out, rate);     // frames per second
    put32(out, rate * 2); // bytes per second
    put16(out, 2);        // bytes per frame
    put16(out, 16);       // bits per sample
    out.write("data", 4);
    put32(out, frames * 2);
    // The sample becomes a signed 16-bit value first and unsigned second; converting a negative
    // double straight to an unsigned type is undefined.
    for (uint32_t i = 0; i < frames; ++i)
        put16(out, static_cast<uint16_t>(
                       static_cast<int16_t>(3000 * std::sin(i * 2 * std::numbers::pi * 440 / rate))));
}

class SdlMixerAudioBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The final 0 leaves a driver that is already set in the environment alone.
        setenv("SDL_AUDIODRIVER", "dummy", 0); // in case the binary is run by hand
        dir = fs::temp_directory_path() / ("snackbar-audio-" + std::to_string(getpid()));
        fs::create_directories(dir);
        writeWav(dir / "tone.wav", 1.0);
        // Short enough to run out during a test, while the one-second tone can be looped to stay
        // busy.
        writeWav(dir / "blip.wav", 0.01);
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test opens the file.
        std::ofstream(dir / "garbage.wav") << "this is not a sound file at all";
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }

    static std::string file(const char* name) { return (dir / name).string(); }

    // The dummy driver mixes in real time, so a short sound needs a moment to run out.
    template <class Pred> static bool waitFor(Pred done) {
        // Sleeps for about two seconds in total at most: 400 rounds of 5 ms. The condition is
        // tested once more after the loop, so a change during the last sleep still counts.
        for (int i = 0; i < 400 && !done(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return done();
    }

    // Static because the suite-level setup is static; the files are written once and shared by the
    // tests.
    static inline fs::path dir;
};

TEST_F(SdlMixerAudioBackendTest, OpensLazilyAndControlsAVoice) {
    SdlMixerAudioBackend backend;
    EXPECT_FALSE(backend.isOpen());
    // No voice has been started yet, so id 1 belongs to nobody and the answer must be false.
    EXPECT_FALSE(backend.isEffectPlaying(1));

    EffectParams params;
    // Looping keeps the sound from running out between the checks.
    params.loop = true;
    params.pitch = 1.5f;
    params.pan = 0.7f;
    params.volume = 0.5f;
    unsigned id = backend.playEffect(file("tone.wav"), params);
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(backend.isOpen());
    EXPECT_TRUE(backend.isEffectPlaying(id));

    backend.pauseEffect(id);
    EXPECT_TRUE(backend.isEffectPaused(id));
    // A paused effect still counts as playing; music, tested further down, does not.
    EXPECT_TRUE(backend.isEffectPlaying(id));
    backend.resumeEffect(id);
    EXPECT_FALSE(backend.isEffectPaused(id));
    backend.setEffectVolume(id, 0.2f);

    backend.stopEffect(id);
    EXPECT_FALSE(backend.isEffectPlaying(id));
    std::vector<unsigned> ended;
    // The ended list is for sounds that ran out on their own, so an explicit stop leaves it empty.
    backend.update(0.0f, ended);
    EXPECT_TRUE(ended.empty());
}

TEST_F(SdlMixerAudioBackendTest, AnOldIdNeverControlsTheVoiceThatReusedItsChannel) {
    SdlMixerAudioBackend backend;
    EffectParams once;
    EffectParams looped;
    looped.loop = true;

    // Reuse after the sound ran out on its own, before update() noticed.
    unsigned ranOut = backend.playEffect(file("blip.wav"), once);
    ASSERT_NE(ranOut, 0u);
    const int channel = backend.channelOf(ranOut);
    // Polls isEffectPlaying and not update(), so the backend has not yet reported the end when the
    // channel is taken again.
    ASSERT_TRUE(waitFor([&] { return !backend.isEffectPlaying(ranOut); }));
    unsigned second = backend.playEffect(file("tone.wav"), looped);
    // The stale-id checks below prove something only if the channel really was reused, hence the
    // ASSERT.
    ASSERT_EQ(backend.channelOf(second), channel);

    // Reuse after an explicit stop.
    backend.stopEffect(second);
    unsigned third = backend.playEffect(file("tone.wav"), looped);
    ASSERT_EQ(backend.channelOf(third), channel);

    // If ids were matched by channel alone, these calls would pause, mute and stop the third
    // voice.
    for (unsigned stale : {ranOut, second}) {
        backend.pauseEffect(stale);
        backend.setEffectVolume(stale, 0.0f);
        backend.stopEffect(stale);
    }
    EXPECT_TRUE(backend.isEffectPlaying(third));
    EXPECT_FALSE(backend.isEffectPaused(third));

    std::vector<unsigned> ended;
    backend.update(0.0f, ended);
    // The first id is still reported although its channel has changed hands twice. The second was
    // stopped explicitly and the third is looping, so neither appears.
    EXPECT_EQ(ended, std::vector<unsigned>{ranOut});
}

TEST_F(SdlMixerAudioBackendTest, ChannelsGrowWhenAllAreBusyUpToTheLimit) {
    SdlMixerAudioBackend::Options options;
    options.initialChannels = 2;
    options.maxChannels = 5;
    SdlMixerAudioBackend backend(options);
    EffectParams looped;
    looped.loop = true;
    std::set<unsigned> ids;
    std::set<int> channels;
    // Two voices fill the initial channels and the other three force growth up to the limit of
    // five. Looping means that no channel frees itself meanwhile.
    for (int i = 0; i < 5; ++i) {
        unsigned id = backend.playEffect(file("tone.wav"), looped);
        ASSERT_NE(id, 0u);
        ids.insert(id);
        channels.insert(backend.channelOf(id));
    }
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_EQ(channels.size(), 5u);
    EXPECT_EQ(backend.channelCount(), 5);

    // Capture starts after the five successes, so the count covers the refused sixth voice alone.
    LogCapture logs;
    EXPECT_EQ(backend.playEffect(file("tone.wav"), looped), 0u);
    EXPECT_EQ(logs.count("busy"), 1u);
}

TEST_F(SdlMixerAudioBackendTest, MissingOrUndecodableFilesGiveIdZeroAndOneLogLineEach) {
    SdlMixerAudioBackend backend;
    for (std::string path : {file("missing.wav"), file("garbage.wav")}) {
        SCOPED_TRACE(path);
        LogCapture logs;
        // Four failing calls may log two lines: the second play and the preload stay quiet because
        // the effect failure was already reported, and music reports its own.
        EXPECT_EQ(backend.playEffect(path, EffectParams{}), 0u);
        EXPECT_EQ(backend.playEffect(path, EffectParams{}), 0u);
        EXPECT_FALSE(backend.preloadEffect(path));
        EXPECT_FALSE(backend.playMusic(path, true));
        EXPECT_EQ(logs.lines().size(), 2u); // one as an effect, one as music
        EXPECT_EQ(logs.count(path), 2u);
    }
    // Earlier failures must not stop a good file from playing.
    EXPECT_NE(backend.playEffect(file("tone.wav"), EffectParams{}), 0u);
}

TEST_F(SdlMixerAudioBackendTest, MusicPlaysPausesResumesAndStops) {
    SdlMixerAudioBackend backend;
    // The volume is set before any music is loaded, which must neither fail nor start playback.
    backend.setMusicVolume(0.3f);
    EXPECT_FALSE(backend.isMusicPlaying());
    ASSERT_TRUE(backend.playMusic(file("tone.wav"), true));
    EXPECT_TRUE(backend.isMusicPlaying());
    backend.pauseMusic();
    EXPECT_FALSE(backend.isMusicPlaying());
    backend.resumeMusic();
    EXPECT_TRUE(backend.isMusicPlaying());
    backend.stopMusic(true);
    EXPECT_FALSE(backend.isMusicPlaying());
    EXPECT_TRUE(backend.playMusic(file("tone.wav"), false)); // loads again after the release
    EXPECT_TRUE(backend.isMusicPlaying());
}

TEST_F(SdlMixerAudioBackendTest, WithoutADeviceEverythingIsSilentAfterOneLogLine) {
    const char* set = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because the pointer from getenv may no longer be valid after setenv
    // changes the variable.
    const std::string previous = set ? set : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture logs;
    {
        // The inner scope destroys the backend before the environment is restored and the log
        // counted, so a line logged on shutdown would be counted too.
        SdlMixerAudioBackend backend;
        // The first play tries to open the device and fails; the later calls must not log again.
        EXPECT_EQ(backend.playEffect(file("tone.wav"), EffectParams{}), 0u);
        EXPECT_TRUE(backend.isSilent());
        EXPECT_FALSE(backend.preloadEffect(file("tone.wav")));
        EXPECT_FALSE(backend.playMusic(file("tone.wav"), true));
        backend.pauseMusic();
        backend.stopEffect(1);
        std::vector<unsigned> ended;
        backend.update(0.0f, ended);
        EXPECT_TRUE(ended.empty());
    }
    // The pointer is tested for null here and not read. A variable that was unset is removed
    // again, not left as an empty string.
    if (set)
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(logs.lines().size(), 1u);
}

TEST_F(SdlMixerAudioBackendTest, TheServiceForgetsEffectsThatRanOut) {
    AudioEngine& audio = AudioEngine::getInstance();
    audio.setBackend(std::make_unique<SdlMixerAudioBackend>());
    audio.setPathResolver([](const std::string& name) { return file(name.c_str()); });
    unsigned blip = audio.playEffectWithVolume("blip.wav", 0.5f);
    unsigned tone = audio.playEffect("tone.wav", true);
    ASSERT_NE(blip, 0u);
    ASSERT_NE(tone, 0u);
    EXPECT_TRUE(waitFor([&] {
        // The engine has to be updated inside the poll, because that is how it learns from the
        // backend that an effect has ended.
        audio.update(1.0f / 60);
        return audio.getEffectState(blip) == AudioEngine::EffectState::None;
    }));
    EXPECT_EQ(audio.getEffectState(tone), AudioEngine::EffectState::Playing);
    // The engine is a singleton that outlives the test, so the resolver into the temporary folder
    // is taken out and the engine ended.
    audio.setPathResolver(nullptr);
    audio.end();
}

} // namespace
