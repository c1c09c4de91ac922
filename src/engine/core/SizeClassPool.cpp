// Chunks are threaded into a free list when a class runs dry, so blocks go out in address order.
// Freed blocks are reused first; chunks are returned only when the pool goes.
#include "engine/core/SizeClassPool.h"

#include <algorithm>
#include <new>

namespace eng {

namespace {
// Line-aligned, so a block of a whole number of lines starts on one.
constexpr std::align_val_t kChunkAlignment{64};
} // namespace

SizeClassPool::SizeClassPool(std::size_t grain, std::size_t largest)
    : mGrain(grain), mLargest(largest), mChunkBytes(std::max<std::size_t>(32 * 1024, largest * 16)),
      mFree(largest / grain + 1, nullptr) {}

SizeClassPool::~SizeClassPool() {
    for (void* chunk : mChunks)
        ::operator delete(chunk, kChunkAlignment);
}

void SizeClassPool::refill(std::size_t sizeClass) {
    std::size_t blockBytes = (sizeClass + 1) * mGrain;
    char* chunk = static_cast<char*>(::operator new(mChunkBytes, kChunkAlignment));
    mChunks.push_back(chunk);
    FreeBlock* head = mFree[sizeClass];
    for (std::size_t offset = (mChunkBytes / blockBytes) * blockBytes; offset >= blockBytes;) {
        offset -= blockBytes;
        auto* block = reinterpret_cast<FreeBlock*>(chunk + offset);
        block->next = head;
        head = block;
    }
    mFree[sizeClass] = head;
}

void* SizeClassPool::allocate(std::size_t size) {
    if (fromHeap(size)) return ::operator new(size);
    std::size_t sizeClass = sizeClassOf(size);
    if (!mFree[sizeClass]) refill(sizeClass);
    FreeBlock* block = mFree[sizeClass];
    mFree[sizeClass] = block->next;
    return block;
}

void SizeClassPool::deallocate(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (fromHeap(size)) {
        ::operator delete(block);
        return;
    }
    std::size_t sizeClass = sizeClassOf(size);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = mFree[sizeClass];
    mFree[sizeClass] = freed;
}

} // namespace eng
