// The node blocks: taken of several sizes never overlap, are aligned, come back for reuse, and
// a block goes back to the system once its taken are all free (one kept per size). Blocks made
// ahead are taken when ready, handed out in full and unmapped when freed; the taking thread
// makes its own when none is ready; slots keep what they hold.

#include "Tessarin/Elements/NodeBlockMaker_p.h"
#include "Tessarin/Elements/NodePool_p.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <vector>

namespace kvx::test::NodePoolTest {

namespace {
struct CTaken
{
    void *memory;
    std::size_t size;
};

const void *blockOf(const void *slot)
{
    return reinterpret_cast<const void *>(reinterpret_cast<std::uintptr_t>(slot) &
                                          ~(CNodeBlocks::blockBytes - 1));
}

/// Takes slots of `size` until `count` blocks are full and one more is begun.
std::vector<void *> fillBlocks(CNodeBlocks &blocks, std::size_t size, std::size_t count)
{
    std::vector<void *> taken;
    std::set<const void *> seen;
    while (seen.size() <= count) {
        taken.push_back(blocks.Allocate(size));
        seen.insert(blockOf(taken.back()));
    }
    return taken;
}

/// The blocks the slots lie in, in the order first taken.
std::vector<const void *> blocksOf(const std::vector<void *> &taken)
{
    std::vector<const void *> found;
    for (void *slot : taken)
        if (std::find(found.begin(), found.end(), blockOf(slot)) == found.end())
            found.push_back(blockOf(slot));
    return found;
}

std::size_t slotsIn(const std::vector<void *> &taken, const void *block)
{
    return std::count_if(taken.begin(), taken.end(),
                         [block](const void *slot) { return blockOf(slot) == block; });
}

/// Whether the system has memory mapped at `block` (what a block given back has not).
bool isMapped(const void *block)
{
    std::vector<unsigned char> resident(CNodeBlocks::blockBytes / 4096 + 1);
    const int answer = mincore(const_cast<void *>(block), CNodeBlocks::blockBytes, resident.data());
    return answer == 0 || errno != ENOMEM;
}

constexpr std::size_t slotsPerBlock(std::size_t size)
{
    return (CNodeBlocks::blockBytes - 64) / ((size + 15) / 16 * 16); // past the header
}

/// What a slot holds: its own address and a mark of the round that wrote it.
void mark(void *slot, std::size_t size, unsigned round)
{
    auto *words = static_cast<std::uintptr_t *>(slot);
    for (std::size_t at = 0; at < size / sizeof(std::uintptr_t); ++at)
        words[at] = reinterpret_cast<std::uintptr_t>(slot) ^ (at * 31 + round);
}

bool holdsMark(const void *slot, std::size_t size, unsigned round)
{
    const auto *words = static_cast<const std::uintptr_t *>(slot);
    for (std::size_t at = 0; at < size / sizeof(std::uintptr_t); ++at)
        if (words[at] != (reinterpret_cast<std::uintptr_t>(slot) ^ (at * 31 + round)))
            return false;
    return true;
}
} // namespace

TEST(NodePool, SlotsAreDistinctAlignedAndGoBack)
{
    CNodeBlocks blocks;
    std::vector<CTaken> taken;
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
    for (const CTaken &slot : taken)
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

TEST(NodePool, ABlockMadeAheadIsTakenAndHandedOutInFull)
{
    CNodeBlockMaker maker(CNodeBlocks::blockBytes, 1, CNodeBlockMaker::EMode::manual);
    CNodeBlocks blocks(&maker);
    ASSERT_TRUE(maker.MakeNext());
    EXPECT_FALSE(maker.MakeNext()) << "no more than the lead made ahead";
    const std::vector<const void *> ready = maker.Ready();
    ASSERT_EQ(ready.size(), 1u);

    const std::vector<void *> taken = fillBlocks(blocks, 856, 1);
    const std::vector<const void *> used = blocksOf(taken);
    ASSERT_EQ(used.size(), 2u);
    EXPECT_EQ(used[0], ready[0]) << "the block made ahead is taken first";
    EXPECT_EQ(slotsIn(taken, ready[0]), slotsPerBlock(856)) << "and handed out in full";
    EXPECT_TRUE(maker.Ready().empty());
    EXPECT_EQ(maker.MappedCount(), 1u);
    for (void *slot : taken)
        blocks.Free(slot, 856);
}

TEST(NodePool, TheTakingThreadMakesItsOwnBlockWhenNoneIsReady)
{
    CNodeBlockMaker maker(CNodeBlocks::blockBytes, 1, CNodeBlockMaker::EMode::manual);
    CNodeBlocks blocks(&maker);
    std::vector<void *> taken = fillBlocks(blocks, 1008, 1);
    // The maker is behind until the second block is full, then a block of its is ready.
    ASSERT_TRUE(maker.MakeNext());
    const std::vector<const void *> ready = maker.Ready();
    for (void *slot = blocks.Allocate(1008);; slot = blocks.Allocate(1008)) {
        taken.push_back(slot);
        if (blockOf(slot) != blocksOf(taken)[1])
            break;
    }
    const std::vector<const void *> used = blocksOf(taken);
    ASSERT_EQ(used.size(), 3u);
    EXPECT_NE(used[0], ready[0]);
    EXPECT_NE(used[1], ready[0]);
    EXPECT_EQ(used[2], ready[0]) << "a block made ahead once one is ready";
    EXPECT_EQ(slotsIn(taken, used[0]), slotsPerBlock(1008));
    EXPECT_EQ(slotsIn(taken, used[1]), slotsPerBlock(1008));
    EXPECT_EQ(maker.MappedCount(), 1u) << "the blocks made here are not the maker's";
    EXPECT_EQ(blocks.BlockCount(), 3u);
    for (void *slot : taken)
        if (blockOf(slot) != used[2])
            blocks.Free(slot, 1008);
    EXPECT_EQ(blocks.BlockCount(), 1u);
    EXPECT_EQ(maker.MappedCount(), 1u) << "blocks made here go back to the heap";
    for (void *slot : taken)
        if (blockOf(slot) == used[2])
            blocks.Free(slot, 1008);
}

TEST(NodePool, AFreedMadeBlockIsUnmapped)
{
    CNodeBlockMaker maker(CNodeBlocks::blockBytes, 2, CNodeBlockMaker::EMode::manual);
    CNodeBlocks blocks(&maker);
    while (maker.MakeNext()) {
    }
    const std::vector<const void *> ready = maker.Ready();
    ASSERT_EQ(ready.size(), 2u);
    const std::vector<void *> taken = fillBlocks(blocks, 512, 2);
    const std::vector<const void *> used = blocksOf(taken);
    ASSERT_EQ(used.size(), 3u);
    ASSERT_EQ((std::vector<const void *>{used[0], used[1]}), ready);
    EXPECT_EQ(maker.MappedCount(), 2u);
    EXPECT_EQ(blocks.BlockCount(), 3u);

    for (const std::size_t at : {0, 1}) {
        for (void *slot : taken)
            if (blockOf(slot) == used[at])
                blocks.Free(slot, 512);
        EXPECT_EQ(blocks.BlockCount(), 2u - at);
        EXPECT_EQ(maker.MappedCount(), 1u - at);
        EXPECT_FALSE(isMapped(used[at])) << "a freed made block goes back to the system";
    }
    for (void *slot : taken)
        if (blockOf(slot) == used[2])
            blocks.Free(slot, 512);
    EXPECT_EQ(blocks.BlockCount(), 1u);
}

TEST(NodePool, AMadeBlockKeptEmptyGoesBackWithItsOwner)
{
    CNodeBlockMaker maker(CNodeBlocks::blockBytes, 1, CNodeBlockMaker::EMode::manual);
    ASSERT_TRUE(maker.MakeNext());
    const void *made = maker.Ready().front();
    {
        CNodeBlocks blocks(&maker);
        void *slot = blocks.Allocate(24);
        EXPECT_EQ(blockOf(slot), made);
        blocks.Free(slot, 24);
        EXPECT_EQ(blocks.BlockCount(), 1u) << "the only block of its size is kept";
        EXPECT_EQ(maker.MappedCount(), 1u);
    }
    EXPECT_EQ(maker.MappedCount(), 0u);
    EXPECT_FALSE(isMapped(made));
}

TEST(NodePool, SlotsKeepWhatTheyHoldAndAreFilledAgain)
{
    CNodeBlockMaker maker(CNodeBlocks::blockBytes, 1, CNodeBlockMaker::EMode::manual);
    CNodeBlocks blocks(&maker);
    for (const std::size_t size : {std::size_t(256), std::size_t(856)}) {
        SCOPED_TRACE(size);
        // A block made ahead, then one made here.
        ASSERT_TRUE(maker.MakeNext());
        std::vector<void *> taken = fillBlocks(blocks, size, 2);
        for (void *slot : taken)
            mark(slot, size, 1);
        for (void *slot : taken)
            ASSERT_TRUE(holdsMark(slot, size, 1));

        // Every other slot is freed and taken again, and written anew.
        for (std::size_t at = 0; at < taken.size(); at += 2)
            blocks.Free(taken[at], size);
        for (std::size_t at = 0; at < taken.size(); at += 2) {
            taken[at] = blocks.Allocate(size);
            mark(taken[at], size, 2);
        }
        for (std::size_t at = 0; at < taken.size(); ++at)
            ASSERT_TRUE(holdsMark(taken[at], size, at % 2 ? 1 : 2)) << at;
        for (void *slot : taken)
            blocks.Free(slot, size);
    }
}

TEST(NodePool, TheMakingThreadKeepsNoFreedBlockMapped)
{
    // Blocks fill and go back while the maker's own thread makes blocks ahead.
    CNodeBlockMaker maker(CNodeBlocks::blockBytes, 2);
    CNodeBlocks blocks(&maker);
    std::mt19937 random(7);
    const std::size_t sizes[] = {256, 512, 1008};
    for (int round = 0; round < 6; ++round) {
        std::vector<CTaken> taken;
        for (const std::size_t size : sizes)
            for (void *slot : fillBlocks(blocks, size, 2 + round % 3))
                taken.push_back({slot, size});
        std::shuffle(taken.begin(), taken.end(), random);
        for (const CTaken &slot : taken)
            blocks.Free(slot.memory, slot.size);
    }
    // What is left mapped are the blocks ready and those still held: the one kept empty for
    // each size.
    std::set<const void *> held;
    std::vector<CTaken> kept;
    for (const std::size_t size : sizes) {
        kept.push_back({blocks.Allocate(size), size});
        held.insert(blockOf(kept.back().memory));
    }
    EXPECT_EQ(blocks.BlockCount(), 3u);
    const std::size_t ready = maker.Ready().size();
    EXPECT_LE(ready, 2u);
    EXPECT_LE(maker.MappedCount(), ready + 3) << "a freed made block kept mapped";
    for (const CTaken &slot : kept)
        blocks.Free(slot.memory, slot.size);
}

} // namespace kvx::test::NodePoolTest
