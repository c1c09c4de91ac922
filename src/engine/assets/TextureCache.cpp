// Texture cache: stb_image decoding (libtiff for TIFF), real sizes in every backend, the stand-in picture,
// and the background loads (a queue, one decoder thread, delivery through the scheduler).
#include "engine/assets/TextureCache.h"

#include "engine/assets/FileUtils.h"
#include "engine/assets/TiffDecoder.h"
#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"

#include <algorithm>
#include <stb_image.h>

namespace eng {

namespace {
// The live cache, so the director can reach it as it goes without creating one at exit.
TextureCache* gLiveCache = nullptr;
// The director's queue, for a cache made after it.
TextureCache::MainThreadQueue gMainThreadQueue;

// stb_image grows its buffer to the length a PNG chunk claims before it reads the chunk, so a few
// damaged bytes can make it ask for gigabytes. A chunk that runs past the end of the file is
// damage, and is refused before decoding.
bool pngChunksFitTheFile(const std::string& bytes) {
    if (bytes.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) != 0) return true;
    size_t offset = 8;
    // A chunk is its length and type (8 bytes), its data, and a checksum (4 bytes). stb_image reads
    // the length and type as soon as 8 bytes are left.
    while (bytes.size() - offset >= 8) {
        const auto* at = reinterpret_cast<const unsigned char*>(bytes.data() + offset);
        const uint32_t length = uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
        if (uint64_t(length) + 12 > bytes.size() - offset) return false;
        if (bytes.compare(offset + 4, 4, "IEND") == 0) return true;
        offset += 12 + size_t(length);
    }
    return true;
}

// Decodes into plain data, so it is safe on any thread (stb_image keeps its error text per thread).
bool decodePixels(const std::string& bytes, bool withPixels, int& width, int& height,
                  std::vector<uint8_t>& rgba) {
    if (bytes.empty() || bytes.size() > TextureCache::kMaxFileBytes) return false;
    if (TiffDecoder::looksLikeTiff(bytes)) return TiffDecoder::decode(bytes, withPixels, width, height, rgba);
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int length = static_cast<int>(bytes.size());
    int channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return false;
    // A few bytes of header can claim a picture of gigabytes: ask before decoding.
    if (width <= 0 || height <= 0 || width > TextureCache::kMaxSide || height > TextureCache::kMaxSide ||
        static_cast<int64_t>(width) * height > TextureCache::kMaxPixels)
        return false;
    if (!withPixels) return true;
    if (!pngChunksFitTheFile(bytes)) return false;
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) return false;
    rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
    return true;
}

// Pictures from files are drawn at the application's content scale.
Texture2D* makePicture(int width, int height, std::vector<uint8_t> rgba, const std::string& name) {
    Texture2D* texture = Texture2D::create(width, height, std::move(rgba), name);
    if (texture) texture->setContentScale(Texture2D::getContentScaleFactor());
    return texture;
}
} // namespace

bool backendNeedsPixels() {
    RenderBackend* backend = Texture2D::getRenderBackend();
    return backend && backend->needsPixels();
}

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

TextureCache::TextureCache() : mMainThreadQueue(gMainThreadQueue) {
    gLiveCache = this;
}

void TextureCache::setMainThreadQueue(MainThreadQueue queue) {
    gMainThreadQueue = queue;
    if (!gLiveCache) return;
    std::lock_guard<std::mutex> lock(gLiveCache->mAsyncMutex);
    gLiveCache->mMainThreadQueue = std::move(queue);
    // A pass asked of the old queue went with it.
    gLiveCache->mDeliveryPosted = false;
    if (!gLiveCache->mRequests.empty()) gLiveCache->postDeliveryLocked();
}

TextureCache::~TextureCache() {
    waitForQuit();
    gLiveCache = nullptr;
    // Backends may already be gone at exit; the textures just go.
    for (auto& [key, texture] : mTextures)
        texture->release();
    if (mStandIn) mStandIn->release();
}

Texture2D* TextureCache::decode(const std::string& bytes, const std::string& name, bool withPixels) {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    if (!decodePixels(bytes, withPixels, width, height, rgba)) return nullptr;
    return makePicture(width, height, std::move(rgba), name);
}

Texture2D* TextureCache::getStandIn() {
    if (mStandIn) return mStandIn;
    // Magenta and black squares: impossible to mistake for art.
    std::vector<uint8_t> rgba(static_cast<size_t>(kStandInSize * kStandInSize * 4));
    for (int y = 0; y < kStandInSize; ++y)
        for (int x = 0; x < kStandInSize; ++x) {
            bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            uint8_t* p = &rgba[static_cast<size_t>((y * kStandInSize + x) * 4)];
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    mStandIn = Texture2D::create(kStandInSize, kStandInSize, std::move(rgba), "<stand-in>");
    mStandIn->retain();
    mStandIn->setStandIn(true);
    return mStandIn;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    auto it = mTextures.find(path);
    if (it != mTextures.end()) return it->second;
    std::string bytes;
    Texture2D* texture = nullptr;
    if (FileUtils::getInstance().getContents(path, bytes))
        texture = decode(bytes, path, backendNeedsPixels());
    return insertLoaded(path, texture);
}

Texture2D* TextureCache::insertLoaded(const std::string& path, Texture2D* texture) {
    if (!texture) {
        log("Missing or unreadable picture: %s", path.c_str());
        texture = getStandIn();
    }
    texture->retain();
    mTextures.emplace(path, texture);
    return texture;
}

Texture2D* TextureCache::addImageFromBytes(const std::string& key, const std::string& bytes) {
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    Texture2D* texture = decode(bytes, key, backendNeedsPixels());
    if (!texture) {
        log("Undecodable picture: %s", key.c_str());
        texture = getStandIn();
    }
    return addTexture(key, texture);
}

Texture2D* TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (!texture) return nullptr;
    texture->retain();
    auto it = mTextures.find(key);
    if (it != mTextures.end()) {
        it->second->release();
        it->second = texture;
    } else {
        mTextures.emplace(key, texture);
    }
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = mTextures.find(path);
    return it == mTextures.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& path) {
    auto it = mTextures.find(path);
    if (it == mTextures.end()) return;
    it->second->release();
    mTextures.erase(it);
}

void TextureCache::removeAllTextures() {
    for (auto& [key, texture] : mTextures)
        texture->release();
    mTextures.clear();
}

void TextureCache::addImageAsync(const std::string& path, AsyncCallback callback) {
    std::shared_ptr<AsyncJob> job;
    bool queued = false;
    auto flying = mInFlight.find(path);
    if (flying != mInFlight.end()) {
        job = flying->second;
    } else {
        job = std::make_shared<AsyncJob>();
        job->path = path;
        if (Texture2D* cached = getTextureForKey(path)) {
            // Nothing to decode: it completes with the next delivery pass.
            job->texture.reset(cached);
        } else {
            job->fullPath = FileUtils::getInstance().fullPathForFilename(path);
            job->withPixels = backendNeedsPixels();
            mInFlight.emplace(path, job);
            queued = true;
        }
    }
    mRequests.push_back({mNextRequestId++, path, std::move(callback), job});

    std::lock_guard<std::mutex> lock(mAsyncMutex);
    if (queued) {
        mQueue.push_back(std::move(job));
        if (!mDecoder.joinable()) {
            mQuit = false;
            mDecoder = std::thread(&TextureCache::decoderLoop, this);
        }
        mWake.notify_one();
    }
    // Even with a decode queued a pass is asked for: this request may wait on a job that is
    // already done, whose own pass has gone by.
    postDeliveryLocked();
}

void TextureCache::unbindImageAsync(const std::string& path) {
    std::erase_if(mRequests, [&](const AsyncRequest& request) { return request.path == path; });
    dropJobIfUnused(path);
    // Requests behind the dropped ones may be due now.
    std::lock_guard<std::mutex> lock(mAsyncMutex);
    if (!mRequests.empty()) postDeliveryLocked();
}

void TextureCache::unbindAllImageAsync() {
    mRequests.clear();
    mInFlight.clear();
    std::lock_guard<std::mutex> lock(mAsyncMutex);
    mQueue.clear();
}

void TextureCache::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mAsyncMutex);
    mIdle.wait(lock, [this] { return mQueue.empty() && !mDecoding; });
}

void TextureCache::waitForQuit() {
    unbindAllImageAsync();
    {
        std::lock_guard<std::mutex> lock(mAsyncMutex);
        mQuit = true;
        mWake.notify_all();
    }
    if (mDecoder.joinable()) mDecoder.join();
}

void TextureCache::directorGoing() {
    if (gLiveCache) gLiveCache->unbindAllImageAsync();
    // A delivery pass already queued goes with the director's scheduler.
    setMainThreadQueue(nullptr);
}

void TextureCache::dropJobIfUnused(const std::string& path) {
    auto flying = mInFlight.find(path);
    if (flying == mInFlight.end()) return;
    std::shared_ptr<AsyncJob> job = flying->second;
    bool used = std::any_of(mRequests.begin(), mRequests.end(),
                            [&](const AsyncRequest& request) { return request.job == job; });
    if (used) return;
    mInFlight.erase(flying);
    // A job the decoder already holds finishes there and is thrown away.
    std::lock_guard<std::mutex> lock(mAsyncMutex);
    std::erase(mQueue, job);
}

void TextureCache::postDeliveryLocked() {
    if (mDeliveryPosted || !mMainThreadQueue) return;
    mDeliveryPosted = true;
    mMainThreadQueue([this] { deliverAsync(); });
}

void TextureCache::readAndDecode(AsyncJob& job) {
    std::string bytes;
    // An absolute path is read without touching FileUtils' root or search paths.
    if (job.fullPath.empty() || !FileUtils::getInstance().getContents(job.fullPath, bytes)) return;
    job.decoded = decodePixels(bytes, job.withPixels, job.width, job.height, job.rgba);
}

void TextureCache::decoderLoop() {
    std::unique_lock<std::mutex> lock(mAsyncMutex);
    for (;;) {
        mWake.wait(lock, [this] { return mQuit || !mQueue.empty(); });
        if (mQuit) return;
        std::shared_ptr<AsyncJob> job = std::move(mQueue.front());
        mQueue.pop_front();
        mDecoding = true;
        lock.unlock();
        readAndDecode(*job);
        lock.lock();
        job->done = true;
        // Let go while still locked: the main thread sees `done` only after this, so the job
        // (and later its texture) is always freed on the main thread unless nobody waits for it.
        job.reset();
        mDecoding = false;
        postDeliveryLocked();
        mIdle.notify_all();
    }
}

void TextureCache::deliverAsync() {
    {
        std::lock_guard<std::mutex> lock(mAsyncMutex);
        mDeliveryPosted = false;
    }
    // Requests made by the callbacks below wait for the next frame.
    const uint64_t limit = mNextRequestId;
    while (!mRequests.empty() && mRequests.front().id < limit) {
        AsyncJob& job = *mRequests.front().job;
        if (!job.texture) {
            {
                std::lock_guard<std::mutex> lock(mAsyncMutex);
                if (!job.done) break;
            }
            finishJob(job);
        }
        // Out of the queue before the call: the callback may ask for more loads or cancel others.
        AsyncRequest request = std::move(mRequests.front());
        mRequests.pop_front();
        if (request.callback) request.callback(request.job->texture.get());
    }
}

void TextureCache::finishJob(AsyncJob& job) {
    // A synchronous load of the same path may have got there first.
    Texture2D* texture = getTextureForKey(job.path);
    if (!texture) {
        Texture2D* decoded =
            job.decoded ? makePicture(job.width, job.height, std::move(job.rgba), job.path) : nullptr;
        texture = insertLoaded(job.path, decoded);
    }
    job.texture.reset(texture);
    auto flying = mInFlight.find(job.path);
    if (flying != mInFlight.end() && flying->second.get() == &job) mInFlight.erase(flying);
}

} // namespace eng
