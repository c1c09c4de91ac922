// Blocks carved from line-aligned chunks, one free list per size class (a multiple of the grain):
// for objects made and dropped by the thousand that a frame walks in bulk. Blocks of one class sit
// together, away from everything the general heap hands out, and carry no per-block header.
#pragma once

#include <cstddef>
#include <vector>

// Under a sanitizer the engine's pooled objects come from the general heap instead, so a use after
// free or a leak is still caught; the pool itself is still there to be tested.
#if defined(__SANITIZE_ADDRESS__)
#define ENG_POOLS_USE_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define ENG_POOLS_USE_HEAP 1
#endif
#endif

namespace eng {

class SizeClassPool {
public:
    // `grain` is a power of two of at least 16; blocks are aligned to it (at most to a cache line).
    SizeClassPool(std::size_t grain, std::size_t largest);
    SizeClassPool(const SizeClassPool&) = delete;
    SizeClassPool& operator=(const SizeClassPool&) = delete;
    ~SizeClassPool();

    // Sizes of 0 or over `largest` go to the general heap. Not thread-safe.
    void* allocate(std::size_t size);
    // `size` is the size the block was allocated with.
    void deallocate(void* block, std::size_t size) noexcept;
    std::size_t chunkCount() const { return mChunks.size(); }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    bool fromHeap(std::size_t size) const { return size == 0 || size > mLargest; }
    std::size_t sizeClassOf(std::size_t size) const { return (size + mGrain - 1) / mGrain - 1; }
    void refill(std::size_t sizeClass);

    std::size_t mGrain;
    std::size_t mLargest;
    std::size_t mChunkBytes;
    std::vector<FreeBlock*> mFree;
    std::vector<void*> mChunks;
};

} // namespace eng
