// Arrays on the large-page allocator: the same contents as on the ordinary heap while they grow
// past the size from which their blocks lie on large pages, shrink back below it and are
// copied; a large block starts at a large page's boundary, and each block goes back the way it
// came (the sanitizer refuses a mapped block given to operator delete).

#include "BlockAllocatorSupport.h"
#include "Platform/Heap/LargePageBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kvx::test::LargePageBlocksTest {

using zt::platform::LargePageAllocator;
using zt::platform::largePageBytes;

using Words = std::vector<std::uint64_t, LargePageAllocator<std::uint64_t>>;

TEST(LargePageAllocator, AnArrayKeepsItsValuesAcrossTheSizeOfLargePages)
{
    blockallocator::ExpectValuesKeptAcrossTheSystemBlocks<Words>(largePageBytes, largePageBytes);
}

TEST(LargePageAllocator, TooManyElementsAreRefused)
{
    LargePageAllocator<std::uint64_t> allocator;
    EXPECT_THROW(allocator.allocate(static_cast<std::size_t>(-1) / 4), std::bad_array_new_length);
}

#if defined(__linux__)
TEST(MapAlignedRegion, ARegionStartsAtItsAlignmentAndIsWhollyWritable)
{
    // A page, a large page and a region larger than its alignment, each at an alignment of a
    // page, of a large page and of twice that.
    for (const std::size_t alignment : {std::size_t(4096), largePageBytes, 2 * largePageBytes}) {
        for (const std::size_t bytes : {std::size_t(4096), largePageBytes, 3 * largePageBytes}) {
            auto *region =
                static_cast<unsigned char *>(zt::platform::MapAlignedRegion(bytes, alignment));
            ASSERT_NE(region, nullptr) << bytes << " " << alignment;
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(region) % alignment, 0u)
                << bytes << " " << alignment;
            region[0] = 1;
            region[bytes - 1] = 2;
            EXPECT_EQ(region[0] + region[bytes - 1], 3);
            EXPECT_EQ(::munmap(region, bytes), 0);
        }
    }
}
#endif

} // namespace kvx::test::LargePageBlocksTest
