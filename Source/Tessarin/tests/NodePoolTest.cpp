// The node blocks: taken of several sizes never overlap, are aligned, come back for reuse, and
// a block goes back to the system once its taken are all free (one kept per size).

#include "Tessarin/NodePool_p.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace kvx::test::NodePoolTest {

TEST(NodePool, SlotsAreDistinctAlignedAndGoBack)
{
    CNodeBlocks blocks;
    struct Slot
    {
        void *memory;
        std::size_t size;
    };
    std::vector<Slot> taken;
    std::mt19937 random(3);
    const std::size_t sizes[] = {24, 336, 520, 1008, 2000};
    for (int made = 0; made < 30000; ++made) {
        const std::size_t size = sizes[random() % 5];
        void *memory = blocks.Allocate(size);
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(memory) % 16, 0u);
        std::memset(memory, made & 0xff, size);
        taken.push_back({memory, size});
    }
    std::vector<std::pair<char *, char *>> ranges;
    for (const Slot &slot : taken)
        ranges.emplace_back(static_cast<char *>(slot.memory),
                            static_cast<char *>(slot.memory) + slot.size);
    std::sort(ranges.begin(), ranges.end());
    for (std::size_t at = 1; at < ranges.size(); ++at)
        ASSERT_LE(ranges[at - 1].second, ranges[at].first) << "taken overlap";
    const std::size_t held = blocks.BlockCount();
    EXPECT_GE(held, 4u) << "blocks of four sizes, the largest from the heap";

    std::shuffle(taken.begin(), taken.end(), random);
    for (std::size_t at = 0; at < taken.size() / 2; ++at)
        blocks.Free(taken[at].memory, taken[at].size);
    void *again = blocks.Allocate(336);
    EXPECT_EQ(blocks.BlockCount(), held) << "freed taken are used again before a new block";
    blocks.Free(again, 336);
    for (std::size_t at = taken.size() / 2; at < taken.size(); ++at)
        blocks.Free(taken[at].memory, taken[at].size);
    EXPECT_EQ(blocks.BlockCount(), 4u) << "one empty block kept per size";
}

} // namespace kvx::test::NodePoolTest
