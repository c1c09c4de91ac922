// Replays: a level the expert bot played, recorded and played back from the file, comes out frame
// for frame the same with the same store; a changed input is caught at the first hash after it;
// damaged replay files are refused with a reason.
#include "engine/assets/FileUtils.h"
#include "flow/Host.h"
#include "host/RecordingHost.h"
#include "main/autoplay/Autoplay.h"
#include "main/autoplay/Recording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using autoplay::Autoplay;
using autoplay::InputEvent;
using autoplay::Recording;

namespace {

// Has a bot play one level, sends the recording through a file and replays it, then gives the same
// reader files it must refuse. The fixture installs `host` through `scopedHost` and makes a
// scratch directory that its destructor removes. `scopedHost` is declared after `host`, so it is
// destroyed first, while the host it was given still exists.
struct ReplayTest : ::testing::Test {
    RecordingHost host;
    ScopedHost scopedHost{&host};
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("snackbar-replay-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));

    ReplayTest() {
        eng::FileUtils::getInstance().setAssetRoot(SNACKBAR_ASSET_DIR);
        std::filesystem::create_directories(dir);
    }
    ~ReplayTest() override {
        // The error_code overload reports a failed removal without throwing a filesystem error; an
        // exception leaving a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    // With the first and last level equal the run covers one level, which is why the replay test
    // expects exactly one entry in `levels`. The fixed seed keeps the options the same from run to
    // run.
    static Autoplay::Options level(int number) {
        Autoplay::Options options;
        options.firstLevel = number;
        options.lastLevel = number;
        options.seed = 7;
        return options;
    }
    std::string write(const std::string& name, const std::string& text) const {
        const std::string path = (dir / name).string();
        // The temporary stream closes at the end of this statement, so the text is written out
        // before a reader opens the path. Opening truncates an existing file, which lets the
        // damaged cases reuse one name.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

} // namespace

TEST_F(ReplayTest, ABotPlayedLevelReplaysFromItsFileToTheSameResultAndStore) {
    const Autoplay::BotRun played = Autoplay::playWith("expert", level(2));
    ASSERT_EQ(played.levels.size(), 1u);
    EXPECT_GT(played.levels[0].taps, 10);
    ASSERT_FALSE(played.recording.events.empty());
    ASSERT_FALSE(played.recording.hashes.empty());
    EXPECT_NE(played.store.find("level2"), std::string::npos) << "the level's result was stored";

    const std::string path = (dir / "level2.replay").string();
    ASSERT_TRUE(played.recording.write(path));
    Recording read;
    std::string error;
    ASSERT_TRUE(Recording::read(path, read, error)) << error;
    EXPECT_EQ(read.events, played.recording.events);
    EXPECT_EQ(read.hashes, played.recording.hashes);
    EXPECT_EQ(read.frames, played.recording.frames);

    // Replays `read`, not the recording in memory, so anything lost on the way through the file
    // would show here. A `firstDifference` of -1 stands for no difference.
    const Autoplay::ReplayOutcome again = Autoplay::replayRecording(read, "");
    EXPECT_EQ(again.firstDifference, -1);
    EXPECT_EQ(again.frames, played.frames);
    EXPECT_EQ(again.store, played.store);

    // The first seating tap lands beside every table: the guest stays at the door.
    Recording changed = read;
    InputEvent& seat = changed.events.front();
    seat.x = 5.f;
    seat.y = 5.f;
    changed.events[1].x = 5.f;
    changed.events[1].y = 5.f;
    const Autoplay::ReplayOutcome drifted = Autoplay::replayRecording(changed, "");
    // Integer division finds the next multiple of HashEvery strictly after the changed tap. If
    // HashEvery were 60, a tap in frame 130 would give (130 / 60 + 1) * 60 = 180, and one in frame
    // 120 would give 180 too.
    EXPECT_EQ(drifted.firstDifference, (seat.frame / Recording::HashEvery + 1) * Recording::HashEvery);
}

TEST_F(ReplayTest, DamagedFilesAreRefusedWithAReason) {
    struct Case {
        const char* what;
        const char* text;
        const char* reason;
    };
    // `reason` is a part of the expected message, not all of it; ":2:" also pins the line that is
    // blamed. The store case announces 99 bytes but only three follow.
    const Case cases[] = {
        {"not a replay", "hello\n", "is not a replay file"},
        {"cut short", "snackbar-replay 1\nseed 3\nevent 4 down 0 1 2\n", "cut short"},
        {"unknown input", "snackbar-replay 1\nevent 4 wiggle 0 1 2\nframes 9\n", ":2: cannot read"},
        {"store longer than the file", "snackbar-replay 1\nstore 99\n{}\n", "cannot read"},
        {"bad hash", "snackbar-replay 1\nhash 60 xyz\nframes 9\n", "cannot read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recording out;
        std::string error;
        EXPECT_FALSE(Recording::read(write("bad.replay", c.text), out, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    Recording out;
    std::string error;
    EXPECT_FALSE(Recording::read((dir / "missing.replay").string(), out, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}
