// The pool the grid's cells come from: room reused, aligned, distinct while
// taken, and a chunk all given back returns to the heap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "platform/ui/CellPool.h"

namespace {

TEST(CellPool, BlocksAreDistinctAlignedAndWritableWhileTaken)
{
    ui::CellPool pool(100, 8);
    std::vector<void*> taken;
    for (int i = 0; i < 50; ++i) {
        void* p = pool.take();
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u);
        std::memset(p, i, 100);
        taken.push_back(p);
    }
    EXPECT_EQ(std::set<void*>(taken.begin(), taken.end()).size(), taken.size());
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(static_cast<unsigned char*>(taken[static_cast<std::size_t>(i)])[99], i) << i;
    EXPECT_EQ(pool.chunks(), 7u); // 50 blocks, 8 to a chunk
    for (void* p : taken)
        pool.give(p);
}

TEST(CellPool, GivenBackRoomIsTakenAgainAndEmptyChunksReturn)
{
    ui::CellPool pool(64, 4);
    std::vector<void*> taken;
    for (int i = 0; i < 16; ++i)
        taken.push_back(pool.take());
    EXPECT_EQ(pool.chunks(), 4u);

    // One block of a full chunk given back is the next one taken.
    void* middle = taken[5];
    pool.give(middle);
    EXPECT_EQ(pool.take(), middle);

    // Every block given back, in an order that empties chunks out of turn:
    // one empty chunk is kept, the others go back to the heap.
    std::reverse(taken.begin(), taken.begin() + 8);
    for (void* p : taken)
        pool.give(p);
    EXPECT_EQ(pool.chunks(), 1u);

    // The kept chunk serves again; more room makes new chunks.
    for (int i = 0; i < 6; ++i)
        taken[static_cast<std::size_t>(i)] = pool.take();
    EXPECT_EQ(pool.chunks(), 2u);
    for (int i = 0; i < 6; ++i)
        pool.give(taken[static_cast<std::size_t>(i)]);
    EXPECT_EQ(pool.chunks(), 1u);
}

} // namespace
