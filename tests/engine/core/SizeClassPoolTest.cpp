// The pools actions and nodes live in: blocks never overlap and are aligned to the grain, a freed
// block is handed out again before the pool grows, and sizes outside the classes go to the heap.
#include "engine/core/SizeClassPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

using eng::SizeClassPool;

namespace {
struct PoolCase {
    std::size_t grain;
    std::size_t largest;
    std::vector<std::size_t> sizes;
};
} // namespace

TEST(SizeClassPool, BlocksAreDistinctAlignedAndReusedBeforeTheNextChunk) {
    // As actions and nodes use it.
    const PoolCase cases[] = {{16, 256, {1, 16, 17, 64, 80, 112, 256}},
                              {64, 1024, {200, 256, 352, 384, 1024}}};
    for (const PoolCase& c : cases) {
        SCOPED_TRACE(c.grain);
        SizeClassPool pool(c.grain, c.largest);
        // Enough blocks of each size to need several chunks, every byte written with its own mark.
        std::vector<std::pair<unsigned char*, std::size_t>> blocks;
        for (std::size_t size : c.sizes)
            for (int i = 0; i < 1000; ++i) {
                auto* block = static_cast<unsigned char*>(pool.allocate(size));
                ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % c.grain, 0u) << size;
                std::memset(block, static_cast<int>(blocks.size() % 251), size);
                blocks.emplace_back(block, size);
            }
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            auto [block, size] = blocks[i];
            EXPECT_TRUE(std::all_of(block, block + size, [&](unsigned char b) { return b == i % 251; }))
                << "block " << i << " of " << size << " bytes was overwritten by a neighbour";
        }

        // The third size shares its class with the next multiple of the grain.
        std::size_t chunks = pool.chunkCount();
        auto [freed, freedSize] = blocks[2500];
        pool.deallocate(freed, freedSize);
        EXPECT_EQ(pool.allocate((freedSize + c.grain - 1) / c.grain * c.grain), freed);
        EXPECT_EQ(pool.chunkCount(), chunks);

        // Outside the classes: the general heap, which the pool neither counts nor keeps.
        void* large = pool.allocate(c.largest + 1);
        void* empty = pool.allocate(0);
        EXPECT_EQ(pool.chunkCount(), chunks);
        pool.deallocate(large, c.largest + 1);
        pool.deallocate(empty, 0);
        pool.deallocate(nullptr, 16);
    }
}
