// The node blocks: taken of several sizes never overlap, are aligned, come back for reuse, and
// a block goes back to the system once its taken are all free (one kept per size). A size's
// first block is faulted in as it is used, its further blocks come populated. Blocks made
// ahead are taken when ready (from a size's second block on), handed out in full and unmapped
// when freed; the taking thread makes its own when none is ready; slots keep what they hold,
// threads taking and freeing at once among them; a thread's run of slots goes back wherever its
// slots are freed.

#include "Tessarin/Elements/NodeBlockMaker_p.h"
#include "Tessarin/Elements/NodePool_p.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <thread>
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

/// How many pages of `block` are resident.
std::size_t residentPages(const void *block)
{
    std::vector<unsigned char> resident(CNodeBlocks::blockBytes / 4096);
    if (mincore(const_cast<void *>(block), CNodeBlocks::blockBytes, resident.data()) != 0)
        return 0;
    return std::count_if(resident.begin(), resident.end(),
                         [](unsigned char page) { return (page & 1) != 0; });
}

/// Whether the system populates a mapping ahead when asked (MADV_POPULATE_WRITE).
bool systemPopulates()
{
    void *probe = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (probe == MAP_FAILED)
        return false;
    const bool populates = madvise(probe, 4096, MADV_POPULATE_WRITE) == 0;
    munmap(probe, 4096);
    return populates;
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

    const std::vector<void *> taken = fillBlocks(blocks, 856, 2);
    const std::vector<const void *> used = blocksOf(taken);
    ASSERT_EQ(used.size(), 3u);
    EXPECT_NE(used[0], ready[0]) << "a size's first block is not one made ahead";
    EXPECT_EQ(used[1], ready[0]) << "the block made ahead is taken next";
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
    const std::vector<void *> taken = fillBlocks(blocks, 512, 3);
    const std::vector<const void *> used = blocksOf(taken);
    ASSERT_EQ(used.size(), 4u);
    ASSERT_EQ((std::vector<const void *>{used[1], used[2]}), ready);
    EXPECT_EQ(maker.MappedCount(), 2u);
    EXPECT_EQ(blocks.BlockCount(), 4u);

    for (const std::size_t at : {1, 2}) {
        for (void *slot : taken)
            if (blockOf(slot) == used[at])
                blocks.Free(slot, 512);
        EXPECT_EQ(blocks.BlockCount(), 4u - at);
        EXPECT_EQ(maker.MappedCount(), 2u - at);
        EXPECT_FALSE(isMapped(used[at])) << "a freed made block goes back to the system";
    }
    for (void *slot : taken)
        if (blockOf(slot) == used[0] || blockOf(slot) == used[3])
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
        const std::vector<void *> taken = fillBlocks(blocks, 24, 1);
        ASSERT_EQ(blocksOf(taken).size(), 2u);
        ASSERT_EQ(blocksOf(taken)[1], made);
        for (void *slot : taken)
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
        // A size's first block, one made ahead, then one made here.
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

TEST(NodePool, TheMakingThreadMakesAheadOnceABlockIsAskedFor)
{
    CNodeBlockMaker maker(CNodeBlocks::blockBytes, 2);
    CNodeBlocks blocks(&maker);
    // A first block of each of two sizes: nothing is asked of the maker.
    std::vector<CTaken> taken;
    for (const std::size_t size : {std::size_t(48), std::size_t(1008)})
        for (int at = 0; at < 100; ++at)
            taken.push_back({blocks.Allocate(size), size});
    // The thread is given the time it takes to make a block; it is not to make any.
    for (int wait = 0; wait < 20 && maker.MappedCount() == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(maker.MappedCount(), 0u) << "a chart of first blocks maps nothing ahead";
    EXPECT_EQ(blocks.BlockCount(), 2u);

    // A size grows past its first block: its second is asked for, and the lead is made.
    for (void *slot : fillBlocks(blocks, 1008, 1))
        taken.push_back({slot, 1008});
    for (int wait = 0; wait < 2000 && maker.Ready().size() < 2; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(maker.Ready().size(), 2u) << "the lead made once asked";
    for (const CTaken &slot : taken)
        blocks.Free(slot.memory, slot.size);
}

TEST(NodePool, ASizesFirstBlockHoldsWhatItsSlotsUseAndItsNextComePopulated)
{
    const bool populates = systemPopulates();
    CNodeBlocks blocks;
    struct SRow
    {
        std::size_t size;
        std::size_t taken;
        const char *why;
    };
    const SRow rows[] = {
        {48, 8, "a few small nodes"},
        {256, 300, "a few hundred segments"},
        {1008, 200, "two hundred boxes"},
    };
    std::vector<CTaken> taken;
    for (const SRow &row : rows) {
        SCOPED_TRACE(row.why);
        for (std::size_t at = 0; at < row.taken; ++at) {
            void *slot = blocks.Allocate(row.size);
            std::memset(slot, 0x5a, row.size);
            taken.push_back({slot, row.size});
        }
        const void *block = blockOf(taken.back().memory);
        const std::size_t used = (64 + row.taken * row.size) / 4096 + 1;
        EXPECT_LE(residentPages(block), used + 2) << "pages past the slots taken stay out";
    }
    // The largest size grows past its first block: the next is populated whole.
    for (void *slot : fillBlocks(blocks, 1008, 1))
        taken.push_back({slot, 1008});
    const void *second = blockOf(taken.back().memory);
    ASSERT_NE(second, blockOf(taken[rows[0].taken + rows[1].taken].memory));
    if (populates) {
        EXPECT_EQ(residentPages(second), CNodeBlocks::blockBytes / 4096);
    }
    for (const CTaken &slot : taken)
        blocks.Free(slot.memory, slot.size);
    EXPECT_EQ(blocks.BlockCount(), 3u) << "one empty block kept per size";
}

TEST(NodePool, ThreadsTakingAndFreeingAtOnceNeverShareASlot)
{
    // Four threads take slots of two sizes and free them, over and over, on blocks made
    // ahead and their own: each slot holds its taker's mark until that thread frees it.
    CNodeBlockMaker maker(CNodeBlocks::blockBytes, 2);
    CNodeBlocks blocks(&maker);
    constexpr unsigned threadCount = 4;
    constexpr std::size_t sizes[] = {128, 768};
    std::vector<std::size_t> overwritten(threadCount, 0);
    std::vector<std::thread> threads;
    for (unsigned thread = 0; thread < threadCount; ++thread)
        threads.emplace_back([&blocks, &overwritten, &sizes, thread] {
            std::mt19937 random(thread + 11);
            for (unsigned round = 0; round < 12; ++round) {
                std::vector<CTaken> taken;
                for (int made = 0; made < 3000; ++made) {
                    const std::size_t size = sizes[random() % 2];
                    void *slot = blocks.Allocate(size);
                    mark(slot, size, thread * 100 + round);
                    taken.push_back({slot, size});
                }
                std::shuffle(taken.begin(), taken.end(), random);
                for (const CTaken &slot : taken) {
                    if (!holdsMark(slot.memory, slot.size, thread * 100 + round))
                        ++overwritten[thread];
                    blocks.Free(slot.memory, slot.size);
                }
            }
        });
    for (std::thread &thread : threads)
        thread.join();
    for (unsigned thread = 0; thread < threadCount; ++thread)
        EXPECT_EQ(overwritten[thread], 0u) << "thread " << thread;
    EXPECT_EQ(blocks.BlockCount(), 2u) << "one empty block kept per size";
}

TEST(NodePool, ARunsSlotsGoBackWhereverTheyAreFreed)
{
    // A thread takes its slots a run at a time; they are freed by it or by another thread,
    // while the run still holds slots or after it ended: the slots never overlap, and once
    // all are free and the run has ended the blocks are back to one kept a size.
    struct SRow
    {
        const char *name;
        bool freedByAnotherThread;
        bool freedBeforeTheRunEnds; ///< a chart torn down while the run holds slots untaken
        bool freedTwiceRound;       ///< slots freed are taken again by the same run
    };
    const SRow rows[] = {
        {"freed by the taker after the run", false, false, false},
        {"freed by another thread after the run", true, false, false},
        {"freed by another thread while the run holds slots", true, true, false},
        {"a chart torn down while the run holds slots, then built again", false, true, true},
        {"freed by another thread and taken again by the run", true, true, true},
    };
    constexpr std::size_t sizes[] = {48, 576, 1008, 2000};
    for (const SRow &row : rows) {
        SCOPED_TRACE(row.name);
        auto owner = std::make_unique<CNodeBlocks>();
        CNodeBlocks &blocks = *owner;
        std::vector<CTaken> taken;
        std::set<const void *> smallBlocks;
        auto freeAll = [&] {
            auto freeTaken = [&blocks, &taken] {
                for (const CTaken &slot : taken)
                    blocks.Free(slot.memory, slot.size);
            };
            if (row.freedByAnotherThread)
                std::thread(freeTaken).join();
            else
                freeTaken();
            taken.clear();
        };
        std::mt19937 random(5);
        std::size_t held = 0;
        {
            CNodeBlocks::CRun run(blocks);
            const unsigned rounds = row.freedTwiceRound ? 2 : 1;
            for (unsigned round = 0; round < rounds; ++round) {
                for (int made = 0; made < 9000; ++made) {
                    const std::size_t size = sizes[random() % 4];
                    void *slot = run.Allocate(size);
                    mark(slot, size, round);
                    if (size == sizes[0])
                        smallBlocks.insert(blockOf(slot));
                    taken.push_back({slot, size});
                }
                std::set<void *> distinct;
                for (const CTaken &slot : taken) {
                    EXPECT_TRUE(holdsMark(slot.memory, slot.size, round));
                    EXPECT_TRUE(distinct.insert(slot.memory).second) << "a slot handed out twice";
                }
                held = std::max(held, blocks.BlockCount());
                if (row.freedBeforeTheRunEnds)
                    freeAll();
            }
        }
        EXPECT_GE(held, 4u) << "several blocks of the large nodes";
        if (!row.freedBeforeTheRunEnds) {
            EXPECT_EQ(blocks.BlockCount(), held) << "the slots taken keep their blocks";
            freeAll();
        }
        EXPECT_EQ(blocks.BlockCount(), 3u) << "one empty block kept per size";
        void *again = blocks.Allocate(576);
        EXPECT_EQ(blocks.BlockCount(), 3u) << "a slot given back by the run is taken again";
        blocks.Free(again, 576);
        owner.reset();
        ASSERT_EQ(smallBlocks.size(), 1u);
        EXPECT_FALSE(isMapped(*smallBlocks.begin())) << "no slot left taken in the blocks";
    }
}

} // namespace kvx::test::NodePoolTest
