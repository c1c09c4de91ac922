// Background texture loads: callbacks on the main thread in the order asked, one decode per path,
// the stand-in for a missing file, cancelling, and shutting down with work still queued.
#include "engine/assets/TextureCache.h"
#include "engine/backend/headless/HeadlessRenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/testing/Stage.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace eng;
using eng::testing::Stage;

namespace {

// "p3.png" and the like. Built by appending: the optimiser of GCC 12 wrongly warns of overlapping
// copies in the one-line concatenation of a literal, a number and a literal.
std::string numberedPng(const char* prefix, int i) {
    std::string name = prefix;
    name += std::to_string(i);
    name += ".png";
    return name;
}

// One finished load, noted inside its callback so that the test body can check it afterwards.
struct Done {
    std::string path;
    Texture2D* texture = nullptr;
    std::thread::id thread;
    // True if looking up the path during the callback already gave this same texture.
    bool cachedBeforeCall = false;
};

// The stage is a member, so it exists before SetUp and is still alive during TearDown, when the
// cache is told to quit. Tests queue loads with request() and receive them with deliver(), which
// fills mDone in completion order.
class TextureCacheAsync : public ::testing::Test {
protected:
    void SetUp() override {
        // The cache is shared by the whole process; textures left by an earlier test would upset
        // the checks on cache().size().
        cache().removeAllTextures();
        mDir = std::filesystem::temp_directory_path() /
               ("snackbar-async-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mDir);
    }
    void TearDown() override {
        // Comes first because queued callbacks hold `this` and queued loads read files from mDir;
        // both are about to go away.
        cache().waitForQuit();
        cache().removeAllTextures();
        // The error_code overload does not throw, so a folder that can't be removed does not fail
        // the test.
        std::error_code ignored;
        std::filesystem::remove_all(mDir, ignored);
    }

    static TextureCache& cache() { return TextureCache::getInstance(); }

    // A w x h picture filled with one colour; returns its absolute path.
    std::string writePng(const std::string& name, int w, int h) {
        std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 0x7f);
        std::string path = (mDir / name).string();
        // EXPECT rather than ASSERT, since ASSERT returns without a value and so cannot be used in
        // a function that returns a string.
        EXPECT_NE(stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4), 0);
        return path;
    }

    // Records the completion of `path` into mDone.
    void request(const std::string& path) {
        // The path is captured by value because the callback runs after request() has returned.
        cache().addImageAsync(path, [this, path](Texture2D* texture) {
            bool cached = cache().getTextureForKey(path) == texture;
            mDone.push_back({path, texture, std::this_thread::get_id(), cached});
        });
    }

    // Waits for the decoder, then one frame hands over what it finished.
    void deliver() {
        // Without this wait the frame could come before decoding is done and hand over only part
        // of the queue.
        cache().waitUntilIdle();
        mStage.frame();
    }

    // Comparing this list with the expected one checks number, order and duplicates at once.
    std::vector<std::string> donePaths() const {
        std::vector<std::string> out;
        for (const Done& done : mDone)
            out.push_back(done.path);
        return out;
    }

    Stage mStage;
    std::filesystem::path mDir;
    std::vector<Done> mDone;
};

// Each picture has its own size, from 3 x 10 for i = 0 to 8 x 20 for i = 5, so a texture delivered
// under the wrong path shows up in the size checks.
TEST_F(TextureCacheAsync, CallbacksRunOnMainThreadInRequestOrderWithCachedTextures) {
    std::vector<std::string> paths;
    for (int i = 0; i < 6; ++i)
        paths.push_back(writePng(numberedPng("p", i), 3 + i, 10 + 2 * i));
    // A cached path in the middle still completes in its turn, after the decode ahead of it.
    cache().addImage(paths[3]);
    for (const std::string& path : paths)
        request(path);
    EXPECT_TRUE(mDone.empty()) << "nothing completes inside addImageAsync";

    deliver();
    // Must be fatal: the loop below indexes mDone by the positions in `paths`.
    ASSERT_EQ(donePaths(), paths);
    for (size_t i = 0; i < paths.size(); ++i) {
        const Done& done = mDone[i];
        EXPECT_EQ(done.thread, std::this_thread::get_id()) << done.path;
        EXPECT_TRUE(done.cachedBeforeCall) << done.path;
        ASSERT_NE(done.texture, nullptr);
        EXPECT_FALSE(done.texture->isStandIn());
        EXPECT_EQ(done.texture->getPixelsWide(), 3 + static_cast<int>(i));
        EXPECT_EQ(done.texture->getPixelsHigh(), 10 + 2 * static_cast<int>(i));
        EXPECT_FALSE(done.texture->hasPixels()) << "headless keeps sizes only";
    }
    EXPECT_EQ(cache().pendingAsyncCount(), 0u);
    EXPECT_EQ(mStage.log().lines().size(), 0u);
}

TEST_F(TextureCacheAsync, PixelsAreDecodedWhenTheBackendDrawsThem) {
    // Differs from the headless backend only in asking for pixels, which makes the decoded bytes
    // stay on the texture.
    struct PixelBackend : HeadlessRenderBackend {
        bool needsPixels() const override { return true; }
    } backend;
    // Set before the request, so that the load is made for a backend that wants pixels.
    mStage.director()->setRenderBackend(&backend);
    std::string path = writePng("px.png", 4, 2);
    request(path);
    deliver();
    // The backend is a local and the stage outlives it, so it is detached before the ASSERTs,
    // which could leave the test early.
    mStage.director()->setRenderBackend(nullptr);
    ASSERT_EQ(mDone.size(), 1u);
    ASSERT_TRUE(mDone[0].texture->hasPixels());
    // 4 x 2 pixels of 4 bytes are 32 bytes, each holding the 0x7f that writePng filled in.
    EXPECT_EQ(mDone[0].texture->getPixels().size(), 4u * 2u * 4u);
    EXPECT_EQ(mDone[0].texture->getPixels()[0], 0x7f);
}

TEST_F(TextureCacheAsync, MissingFileGivesStandInAndOneLogLine) {
    std::string missing = (mDir / "nothing-here.png").string();
    request(missing);
    request(missing);
    deliver();
    ASSERT_EQ(mDone.size(), 2u);
    for (const Done& done : mDone) {
        ASSERT_NE(done.texture, nullptr);
        EXPECT_TRUE(done.texture->isStandIn());
        EXPECT_EQ(done.texture->getPixelsWide(), TextureCache::kStandInSize);
    }
    // Two requests for the missing file each get their callback, but the failure is logged once.
    EXPECT_EQ(mStage.log().lines().size(), 1u);
    EXPECT_EQ(mStage.log().count("nothing-here.png"), 1u);

    // Garbage bytes under a picture's name are treated the same way.
    std::string garbage = (mDir / "garbage.png").string();
    {
        FILE* file = std::fopen(garbage.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("not a picture", file);
        // Closing flushes the text to disk before the load is requested.
        std::fclose(file);
    }
    request(garbage);
    deliver();
    ASSERT_EQ(mDone.size(), 3u);
    EXPECT_TRUE(mDone[2].texture->isStandIn());
    EXPECT_EQ(mStage.log().count("garbage.png"), 1u);
}

TEST_F(TextureCacheAsync, DuplicateRequestsShareOneTextureAndKeepTheirOrder) {
    std::string a = writePng("a.png", 5, 5);
    std::string b = writePng("b.png", 6, 6);
    request(a);
    request(b);
    request(a);
    request(a);
    // The count is of requests, not of distinct paths: four here for two files.
    EXPECT_EQ(cache().pendingAsyncCount(), 4u);
    deliver();
    ASSERT_EQ(donePaths(), (std::vector<std::string>{a, b, a, a}));
    EXPECT_EQ(mDone[0].texture, mDone[2].texture);
    EXPECT_EQ(mDone[0].texture, mDone[3].texture);
    EXPECT_EQ(cache().size(), 2u);
}

TEST_F(TextureCacheAsync, CachedPathCompletesOnTheNextFrame) {
    std::string path = writePng("c.png", 7, 3);
    Texture2D* texture = cache().addImage(path);
    request(path);
    EXPECT_TRUE(mDone.empty());
    // A plain frame instead of deliver(): a cached path has nothing to decode, so there is nothing
    // to wait for.
    mStage.frame();
    ASSERT_EQ(mDone.size(), 1u);
    EXPECT_EQ(mDone[0].texture, texture);
}

TEST_F(TextureCacheAsync, SyncLoadWhileInFlightWins) {
    std::string path = writePng("s.png", 8, 8);
    request(path);
    // The background decode may or may not be finished by now. Either way the callback must get
    // this pointer, and the cache must end with one texture for the path.
    Texture2D* sync = cache().addImage(path);
    deliver();
    ASSERT_EQ(mDone.size(), 1u);
    EXPECT_EQ(mDone[0].texture, sync);
    EXPECT_EQ(cache().size(), 1u);
}

TEST_F(TextureCacheAsync, OneAtATimeChainFromCallbacks) {
    // The loading screen's pattern: each completion asks for the next picture.
    std::vector<std::string> paths;
    for (int i = 0; i < 4; ++i)
        paths.push_back(writePng(numberedPng("chain", i), 2, 2));
    size_t next = 0;
    std::vector<size_t> finished;
    // Held in a std::function so that the lambda can call itself by reference. `index` is copied
    // into the callback, because `next` has already moved on when it runs.
    std::function<void()> loadNext = [&] {
        size_t index = next++;
        cache().addImageAsync(paths[index], [&, index](Texture2D*) {
            finished.push_back(index);
            if (next < paths.size()) loadNext();
        });
    };
    loadNext();
    // The limit of 20 turns a broken chain into a failed comparison instead of an endless loop.
    for (int frames = 0; frames < 20 && finished.size() < paths.size(); ++frames)
        deliver();
    EXPECT_EQ(finished, (std::vector<size_t>{0, 1, 2, 3}));
}

TEST_F(TextureCacheAsync, CancelledCallbacksNeverRun) {
    std::string a = writePng("a.png", 2, 2);
    std::string b = writePng("b.png", 3, 3);
    std::string c = writePng("c.png", 4, 4);
    std::string d = writePng("d.png", 5, 5);
    request(a);
    request(b);
    request(b);
    request(c);
    // One call cancels both requests for b, while a and c keep their places.
    cache().unbindImageAsync(b);
    deliver();
    EXPECT_EQ(donePaths(), (std::vector<std::string>{a, c}));
    EXPECT_EQ(cache().getTextureForKey(b), nullptr) << "a load nobody waits for is dropped";

    // A callback may cancel the ones behind it.
    mDone.clear();
    // a and c are cached from the first part and d is not. The callback for a removes d while it
    // waits behind it, and c must still complete. Only the path matters in this record, so the
    // other fields are filler.
    cache().addImageAsync(a, [&](Texture2D*) {
        mDone.push_back({a, nullptr, std::this_thread::get_id(), true});
        cache().unbindImageAsync(d);
    });
    request(d);
    request(c);
    deliver();
    EXPECT_EQ(donePaths(), (std::vector<std::string>{a, c}));

    // Everything at once; a request after the cancel loads again.
    mDone.clear();
    request(b);
    request(d);
    cache().unbindAllImageAsync();
    // d was asked for before the cancel as well; a single d in the result shows that only this
    // later request survived.
    request(d);
    deliver();
    EXPECT_EQ(donePaths(), (std::vector<std::string>{d}));
    EXPECT_EQ(mDone[0].texture->getPixelsWide(), 5);
}

TEST_F(TextureCacheAsync, DestroyingTheDirectorWithLoadsQueuedDropsThem) {
    std::vector<std::string> paths;
    // 24 files asked for five times make 120 requests, enough that work is likely to be still
    // queued when the director goes.
    for (int i = 0; i < 24; ++i)
        paths.push_back(writePng(numberedPng("q", i), 16, 16));
    int calls = 0;
    for (int round = 0; round < 5; ++round)
        for (const std::string& path : paths)
            cache().addImageAsync(path, [&](Texture2D*) { ++calls; });
    // Some of the queue may be decoded already and handed to the scheduler: all of it goes.
    Director::destroyInstance();
    EXPECT_EQ(cache().pendingAsyncCount(), 0u);
    cache().waitUntilIdle();
    // Several frames give a callback that survived in the scheduler the chance to run and be
    // counted.
    for (int i = 0; i < 3; ++i)
        mStage.frame();
    EXPECT_EQ(calls, 0);

    // The cache serves the next director.
    request(paths[0]);
    deliver();
    ASSERT_EQ(mDone.size(), 1u);
    EXPECT_EQ(mDone[0].texture->getPixelsWide(), 16);
}

TEST_F(TextureCacheAsync, QuitWithLoadsQueuedThenStartAgain) {
    std::vector<std::string> paths;
    for (int i = 0; i < 24; ++i)
        paths.push_back(writePng(numberedPng("w", i), 16, 16));
    for (int round = 0; round < 5; ++round)
        for (const std::string& path : paths)
            request(path);
    // Drops the 120 queued requests without running their callbacks, as the empty mDone after the
    // next frame confirms.
    cache().waitForQuit();
    EXPECT_EQ(cache().pendingAsyncCount(), 0u);
    mStage.frame();
    EXPECT_TRUE(mDone.empty());

    // No restart call is needed: a new request after quitting is enough to get loads going again.
    request(paths[1]);
    deliver();
    EXPECT_EQ(donePaths(), (std::vector<std::string>{paths[1]}));
}

// Uses no fixture, because the test itself has to end one Stage and start another; it therefore
// also does the fixture's cleaning of the cache.
TEST(TextureCacheAsyncShutdown, StageEndingWithLoadsInFlight) {
    TextureCache& cache = TextureCache::getInstance();
    cache.removeAllTextures();
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("snackbar-async-end-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<std::string> paths;
    for (int i = 0; i < 16; ++i) {
        std::vector<uint8_t> rgba(64 * 64 * 4, 0x20);
        paths.push_back((dir / numberedPng("e", i)).string());
        stbi_write_png(paths.back().c_str(), 64, 64, 4, rgba.data(), 64 * 4);
    }
    // Declared outside the block, since the callbacks refer to it and must not outlive it.
    int calls = 0;
    {
        Stage stage;
        for (int round = 0; round < 4; ++round)
            for (const std::string& path : paths)
                cache.addImageAsync(path, [&](Texture2D*) { ++calls; });
        // One frame without waiting, so anything from none to all 64 requests may complete and the
        // rest are pending when the stage ends.
        stage.frame();
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    // How many ran on the first stage depends on timing, so the number is noted here and only a
    // later change counts as a failure.
    int callsAtEnd = calls;
    {
        Stage stage;
        cache.waitUntilIdle();
        // Time passes on the new stage after the decoder is idle, so a callback carried over from
        // the old one would run here.
        stage.step(0.1f);
    }
    EXPECT_EQ(calls, callsAtEnd) << "nothing from the old stage runs on the new one";
    EXPECT_EQ(cache.pendingAsyncCount(), 0u);
    cache.waitForQuit();
    cache.removeAllTextures();
}

} // namespace
