// Pictures by file name, loaded once, either at once or in the background. A picture that cannot
// be loaded gives a shared stand-in of a known size (kStandInSize) and one log line, so the game
// goes on. Background loads are read and decoded on one decoder thread; their callbacks run on the
// main thread, from the scheduler, in the order they were asked for.
#pragma once

#include "engine/assets/Texture2D.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

namespace eng {

class TextureCache {
public:
    static TextureCache& getInstance();
    static constexpr int kStandInSize = 32;
    // Pictures past these caps are not decoded (they get the stand-in): file size, side in pixels
    // (the largest sheet we make is 2048; 8192 is what GPUs commonly still take) and pixel count
    // (a 4096 x 4096 picture, 64 MiB decoded; the decoder's own buffers come on top).
    static constexpr size_t kMaxFileBytes = size_t{64} << 20;
    static constexpr int kMaxSide = 8192;
    static constexpr int64_t kMaxPixels = int64_t{4096} * 4096;

    // Runs a function on the main thread during a later frame; safe to call from any thread.
    using MainThreadQueue = std::function<void(std::function<void()>)>;
    // Handed over by the director when it is made (and cleared as it goes): background loads
    // deliver through it. Loads asked for while there is none wait for the next one.
    static void setMainThreadQueue(MainThreadQueue queue);

    // The picture under `path` (an asset path or an absolute one); never null.
    Texture2D* addImage(const std::string& path);
    // A picture made in memory (render targets, decoded particle images) under a key of its own.
    Texture2D* addTexture(const std::string& key, Texture2D* texture);
    // Decodes encoded image bytes (PNG, JPEG...) under `key`; the stand-in when they do not decode.
    Texture2D* addImageFromBytes(const std::string& key, const std::string& bytes);
    // Null when nothing is cached under that name.
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    Texture2D* getStandIn();
    size_t size() const { return mTextures.size(); }

    // Decodes bytes into a texture: the size always, the pixels only when the backend needs them.
    static Texture2D* decode(const std::string& bytes, const std::string& name, bool withPixels);

    using AsyncCallback = std::function<void(Texture2D* texture)>;
    // Loads `path` in the background and calls `callback` on the main thread during a later frame,
    // once the texture is in the cache (the stand-in, with one log line, when the picture is
    // missing). Callbacks run in the order they were asked for. A path already cached completes on
    // the next frame without decoding; a path already loading is decoded once for all its callbacks.
    void addImageAsync(const std::string& path, AsyncCallback callback);
    // Drops the callbacks still waiting for `path` (for every path); a load that no callback waits
    // for any more is dropped too and caches nothing.
    void unbindImageAsync(const std::string& path);
    void unbindAllImageAsync();
    // Callbacks asked for that have not run yet.
    size_t pendingAsyncCount() const { return mRequests.size(); }
    // Blocks until the decoder has nothing queued or in hand. What it finished is delivered during
    // the next frame, so a test can wait, step one frame, and see every callback that is due.
    void waitUntilIdle();
    // Drops every waiting callback and stops the decoder thread; a later load starts it again.
    void waitForQuit();
    // Called by the director while it is being destroyed, before its scheduler goes: the waiting
    // callbacks belong to its scenes, so they are dropped, and its queue is let go.
    static void directorGoing();

private:
    // One picture being loaded in the background, shared by every request for its path.
    struct AsyncJob {
        std::string path;
        // Resolved on the main thread: the decoder never reads FileUtils' search state.
        std::string fullPath;
        bool withPixels = false;
        // Written by the decoder before `done`; read by the main thread only after it sees `done`.
        bool decoded = false;
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
        // Guarded by mAsyncMutex.
        bool done = false;
        // Main thread only: the texture handed to the callbacks, set when the job is delivered.
        RefPtr<Texture2D> texture;
    };
    struct AsyncRequest {
        uint64_t id = 0;
        std::string path;
        AsyncCallback callback;
        std::shared_ptr<AsyncJob> job;
    };

    TextureCache();
    ~TextureCache();
    // Caches `texture` under `path`, or the stand-in with one log line when it is null.
    Texture2D* insertLoaded(const std::string& path, Texture2D* texture);
    // Reads and decodes into the job's own fields; runs on the decoder thread.
    static void readAndDecode(AsyncJob& job);
    void decoderLoop();
    void deliverAsync();
    void finishJob(AsyncJob& job);
    void dropJobIfUnused(const std::string& path);
    // Asks the scheduler for one delivery pass, unless one is already asked for. Needs mAsyncMutex.
    void postDeliveryLocked();

    std::unordered_map<std::string, Texture2D*> mTextures;
    Texture2D* mStandIn = nullptr;

    // Main thread only.
    std::deque<AsyncRequest> mRequests;
    std::unordered_map<std::string, std::shared_ptr<AsyncJob>> mInFlight;
    uint64_t mNextRequestId = 1;

    // Shared with the decoder thread, under mAsyncMutex.
    std::mutex mAsyncMutex;
    std::condition_variable mWake;
    std::condition_variable mIdle;
    std::deque<std::shared_ptr<AsyncJob>> mQueue;
    MainThreadQueue mMainThreadQueue;
    bool mDeliveryPosted = false;
    bool mDecoding = false;
    bool mQuit = false;
    std::thread mDecoder;
};

// Whether decoded pictures keep their pixels for the backend textures are handed to.
bool backendNeedsPixels();

} // namespace eng
