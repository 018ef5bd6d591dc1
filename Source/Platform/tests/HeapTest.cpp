#include "Platform/Heap/PrivateHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

using zt::platform::PrivateHeap;

TEST(PrivateHeap, ZeroBytesGiveNull)
{
    PrivateHeap heap;
    EXPECT_EQ(heap.allocate(0), nullptr);
    EXPECT_EQ(heap.blockCount(), 0u);
}

TEST(PrivateHeap, ImpossibleSizeGivesNullWithoutThrowing)
{
    PrivateHeap heap;
    EXPECT_EQ(heap.allocate(SIZE_MAX), nullptr);
    EXPECT_EQ(heap.allocate(SIZE_MAX - 8), nullptr);
    EXPECT_EQ(heap.blockCount(), 0u);
}

TEST(PrivateHeap, BlocksAreAlignedWritableAndCounted)
{
    PrivateHeap heap;
    const std::size_t sizes[] = {1, 7, 16, 100, 4096};
    std::vector<void *> blocks;
    std::size_t total = 0;
    for (std::size_t size : sizes) {
        void *block = heap.allocate(size);
        ASSERT_NE(block, nullptr) << size;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
        std::memset(block, 0xAB, size);
        EXPECT_TRUE(heap.owns(block));
        blocks.push_back(block);
        total += size;
    }
    EXPECT_EQ(heap.blockCount(), std::size(sizes));
    EXPECT_EQ(heap.bytesInUse(), total);

    // Freed out of allocation order: the middle, the newest, the oldest.
    EXPECT_TRUE(heap.free(blocks[2]));
    EXPECT_TRUE(heap.free(blocks[4]));
    EXPECT_TRUE(heap.free(blocks[0]));
    EXPECT_FALSE(heap.owns(blocks[2]));
    EXPECT_TRUE(heap.owns(blocks[1]));
    EXPECT_EQ(heap.blockCount(), 2u);
    EXPECT_EQ(heap.bytesInUse(), sizes[1] + sizes[3]);
    EXPECT_TRUE(heap.free(blocks[1]));
    EXPECT_TRUE(heap.free(blocks[3]));
    EXPECT_EQ(heap.blockCount(), 0u);
    EXPECT_EQ(heap.bytesInUse(), 0u);
}

TEST(PrivateHeap, NullAndOtherHeapsBlocksAreRefused)
{
    PrivateHeap heap;
    PrivateHeap other;
    EXPECT_FALSE(heap.free(nullptr));
    void *foreign = other.allocate(32);
    ASSERT_NE(foreign, nullptr);
    EXPECT_FALSE(heap.free(foreign));
    EXPECT_FALSE(heap.owns(foreign));
    EXPECT_EQ(other.blockCount(), 1u);
    EXPECT_TRUE(other.free(foreign));
}

TEST(PrivateHeap, DestroyingTheHeapFreesWhatIsLeft)
{
    // Under the sanitizer build a block left behind here would be reported as a leak.
    auto *heap = new PrivateHeap;
    for (int i = 0; i < 50; ++i)
        ASSERT_NE(heap->allocate(64 + i), nullptr);
    EXPECT_EQ(heap->blockCount(), 50u);
    delete heap;
}

TEST(PrivateHeap, ConcurrentAllocationsKeepTheCountsRight)
{
    PrivateHeap heap;
    constexpr int threads = 4;
    constexpr int perThread = 2000;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&heap] {
            std::vector<void *> mine;
            for (int i = 0; i < perThread; ++i)
                mine.push_back(heap.allocate(24));
            // Give back every other block, keep the rest.
            for (std::size_t i = 0; i < mine.size(); i += 2)
                heap.free(mine[i]);
        });
    }
    for (auto &worker : workers)
        worker.join();
    EXPECT_EQ(heap.blockCount(), std::size_t(threads * perThread / 2));
    EXPECT_EQ(heap.bytesInUse(), std::size_t(threads * perThread / 2 * 24));
}

TEST(PrivateHeap, FreedBlocksAreReusedAndRefusedTwice)
{
    PrivateHeap heap;
    for (std::size_t size : {std::size_t(24), std::size_t(5000)}) {
        void *first = heap.allocate(size);
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(heap.free(first));
        if (size <= 1024) {
            // A small block of the same size class comes back from the free list; while it is
            // live again, the earlier pointer is that live block.
            void *again = heap.allocate(size - 3);
            EXPECT_EQ(again, first);
            EXPECT_TRUE(heap.free(again));
        }
        EXPECT_EQ(heap.blockCount(), 0u) << size;
        EXPECT_EQ(heap.bytesInUse(), 0u) << size;
    }
    // A small block given back twice is refused the second time; the counts stay right.
    void *block = heap.allocate(40);
    void *other = heap.allocate(40);
    EXPECT_TRUE(heap.free(block));
    EXPECT_FALSE(heap.free(block));
    EXPECT_EQ(heap.blockCount(), 1u);
    void *next = heap.allocate(40);
    void *fresh = heap.allocate(40);
    EXPECT_NE(next, fresh) << "the block freed once was handed out once";
    EXPECT_TRUE(heap.free(next));
    EXPECT_TRUE(heap.free(fresh));
    EXPECT_TRUE(heap.free(other));
    EXPECT_EQ(heap.blockCount(), 0u);
}

TEST(PrivateHeap, SmallBlocksOfAClassLieBackToBackAcrossManyChunks)
{
    // Blocks carry no header: the most numerous objects cost their own size and no more.
    PrivateHeap heap;
    constexpr std::size_t size = 112;
    constexpr int count = 20000; // several chunks, and more than one region of them
    std::vector<void *> blocks;
    int adjacent = 0;
    for (int i = 0; i < count; ++i) {
        blocks.push_back(heap.allocate(size));
        ASSERT_NE(blocks.back(), nullptr) << i;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks.back()) % alignof(std::max_align_t), 0u);
        std::memset(blocks.back(), i & 0xff, size);
        if (i > 0 &&
            static_cast<std::byte *>(blocks[i]) - static_cast<std::byte *>(blocks[i - 1]) ==
                std::ptrdiff_t(size))
            ++adjacent;
    }
    EXPECT_GT(adjacent, count * 9 / 10);
    EXPECT_EQ(heap.blockCount(), std::size_t(count));
    EXPECT_EQ(heap.bytesInUse(), std::size_t(count) * size);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(*static_cast<unsigned char *>(blocks[i]), i & 0xff) << i;
    for (void *block : blocks)
        ASSERT_TRUE(heap.free(block));
    EXPECT_EQ(heap.blockCount(), 0u);
    EXPECT_FALSE(heap.owns(blocks.front()));
}

TEST(PrivateHeap, PointersIntoABlockOrBesideItAreRefused)
{
    PrivateHeap heap;
    for (std::size_t size : {std::size_t(48), std::size_t(3000)}) {
        auto *block = static_cast<std::byte *>(heap.allocate(size));
        ASSERT_NE(block, nullptr);
        for (std::ptrdiff_t offset : {std::ptrdiff_t(16), std::ptrdiff_t(-16), std::ptrdiff_t(1)}) {
            EXPECT_FALSE(heap.owns(block + offset)) << size << " " << offset;
            EXPECT_FALSE(heap.free(block + offset)) << size << " " << offset;
        }
        EXPECT_EQ(heap.blockCount(), 1u);
        EXPECT_TRUE(heap.free(block));
        EXPECT_FALSE(heap.free(block));
        EXPECT_EQ(heap.blockCount(), 0u);
        EXPECT_EQ(heap.bytesInUse(), 0u);
    }
}

TEST(PrivateHeap, ManyLargeBlocksComeBackInAnyOrderEachOnce)
{
    PrivateHeap heap;
    std::vector<void *> blocks;
    for (std::size_t index = 0; index < 200; ++index) {
        blocks.push_back(heap.allocate(2000 + index));
        ASSERT_NE(blocks.back(), nullptr);
    }
    // The even blocks first, in a scrambled order (37 steps through 100 visit each once).
    for (std::size_t step = 0; step < 100; ++step)
        EXPECT_TRUE(heap.free(blocks[(step * 37 % 100) * 2])) << step;
    EXPECT_EQ(heap.blockCount(), 100u);
    // Then all from the end: the even ones are refused, the odd ones go.
    for (std::size_t index = blocks.size(); index-- > 0;) {
        const bool live = index % 2 == 1;
        EXPECT_EQ(heap.owns(blocks[index]), live) << index;
        EXPECT_EQ(heap.free(blocks[index]), live) << index;
    }
    EXPECT_EQ(heap.blockCount(), 0u);
    EXPECT_EQ(heap.bytesInUse(), 0u);
}

TEST(PrivateHeap, BlocksOfAGroupLieBackToBackBetweenOtherBlocksOfTheirSize)
{
    PrivateHeap heap;
    std::vector<std::byte *> grouped;
    std::vector<void *> others;
    for (int index = 0; index < 50; ++index) {
        others.push_back(heap.allocate(112));
        grouped.push_back(static_cast<std::byte *>(heap.allocate(112, 7)));
        others.push_back(heap.allocate(112, 8));
    }
    for (std::size_t index = 1; index < grouped.size(); ++index)
        EXPECT_EQ(grouped[index] - grouped[index - 1], 112) << index;
    EXPECT_EQ(heap.blockCount(), 150u);
    EXPECT_EQ(heap.bytesInUse(), 150u * 112u);
    // A block of the group given back serves the next block of its size, of any group.
    EXPECT_TRUE(heap.free(grouped[10]));
    EXPECT_EQ(heap.allocate(100), grouped[10]);
    for (void *block : others)
        EXPECT_TRUE(heap.free(block));
    for (std::size_t index = 0; index < grouped.size(); ++index)
        EXPECT_TRUE(heap.free(grouped[index])) << index;
    EXPECT_EQ(heap.blockCount(), 0u);
}

TEST(PrivateHeap, AHeapOfManyMegabytesKeepsEveryBlockApartAndGivesItBack)
{
    // A large model's heap takes its later regions a large page at a time: the blocks there
    // are as good as the first ones, the reuse of freed ones included.
    PrivateHeap heap;
    constexpr std::size_t size = 1000;
    constexpr int count = 24000; // about 24 MB: well past the regions of the first megabytes
    std::vector<void *> blocks;
    blocks.reserve(count);
    for (int i = 0; i < count; ++i) {
        blocks.push_back(heap.allocate(size));
        ASSERT_NE(blocks.back(), nullptr) << i;
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(blocks.back()) % alignof(std::max_align_t), 0u);
        std::memset(blocks.back(), i & 0xff, size);
    }
    EXPECT_EQ(heap.bytesInUse(), std::size_t(count) * size);
    for (int i = 0; i < count; ++i) {
        const auto *bytes = static_cast<const unsigned char *>(blocks[i]);
        ASSERT_TRUE(heap.owns(bytes)) << i;
        ASSERT_EQ(bytes[0], i & 0xff) << i;
        ASSERT_EQ(bytes[size - 1], i & 0xff) << i;
    }
    // Every other block back, then as many asked again: they are the freed ones, each once.
    std::vector<void *> freed;
    for (int i = 1; i < count; i += 2) {
        ASSERT_TRUE(heap.free(blocks[i]));
        freed.push_back(blocks[i]);
    }
    std::vector<void *> again;
    for (std::size_t i = 0; i < freed.size(); ++i)
        again.push_back(heap.allocate(size));
    std::sort(freed.begin(), freed.end());
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, freed);
    EXPECT_EQ(heap.blockCount(), std::size_t(count));
}

TEST(PrivateHeap, ObjectBlocksTakeTheirSizeToEightBytesAlignedAsTheSizeAllows)
{
    // Sizes of 8 past a multiple of 16 lie 8 bytes apart closer than plain blocks do and are
    // aligned to 8; the others keep 16. Each is counted at the size asked, given back once, and
    // its room serves the next block of its class only.
    struct Case
    {
        std::size_t size;
        std::ptrdiff_t apart;
        std::uintptr_t alignment;
    };
    const Case cases[] = {{1, 8, 8},        {8, 8, 8},       {9, 16, 16},   {34, 40, 8},
                          {40, 40, 8},      {48, 48, 16},    {184, 184, 8}, {201, 208, 16},
                          {1017, 1024, 16}, {1020, 1024, 16}};
    for (const Case &each : cases) {
        PrivateHeap heap;
        std::vector<std::byte *> blocks;
        for (int index = 0; index < 300; ++index) {
            blocks.push_back(static_cast<std::byte *>(heap.allocateObject(each.size, 0)));
            ASSERT_NE(blocks.back(), nullptr) << each.size;
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks.back()) % each.alignment, 0u)
                << each.size;
            std::memset(blocks.back(), index & 0xff, each.size);
        }
        int apart = 0;
        for (std::size_t index = 1; index < blocks.size(); ++index)
            apart += blocks[index] - blocks[index - 1] == each.apart;
        EXPECT_GT(apart, 250) << each.size;
        for (std::size_t index = 0; index < blocks.size(); ++index) {
            EXPECT_EQ(std::to_integer<int>(blocks[index][0]), int(index & 0xff)) << each.size;
            EXPECT_EQ(std::to_integer<int>(blocks[index][each.size - 1]), int(index & 0xff));
        }
        EXPECT_EQ(heap.bytesInUse(), blocks.size() * each.size) << each.size;
        // A plain block of the same size keeps the alignment for any type.
        void *plain = heap.allocate(each.size);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(plain) % alignof(std::max_align_t), 0u);
        EXPECT_TRUE(heap.free(plain));
        EXPECT_TRUE(heap.free(blocks[5]));
        EXPECT_FALSE(heap.free(blocks[5])) << each.size;
        EXPECT_FALSE(heap.owns(blocks[5]));
        EXPECT_EQ(heap.allocateObject(each.size, 3), blocks[5]) << each.size;
        for (std::byte *block : blocks)
            EXPECT_TRUE(heap.free(block)) << each.size;
        EXPECT_EQ(heap.blockCount(), 0u);
        EXPECT_EQ(heap.bytesInUse(), 0u) << each.size;
    }
}
