// Arrays on the page-block allocator: the same contents as on the ordinary heap while they grow
// past the size from which their blocks are pages of their own, shrink back below it and are
// copied; each block goes back the way it came (the sanitizer refuses a block of pages given to
// operator delete).

#include "BlockAllocatorSupport.h"
#include "Platform/Heap/PageBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kvx::test::PageBlocksTest {

using zt::platform::PageBlockAllocator;
using zt::platform::pageBlockMinimum;

using Words = std::vector<std::uint64_t, PageBlockAllocator<std::uint64_t>>;

TEST(PageBlockAllocator, AnArrayKeepsItsValuesAcrossTheSizeOfPages)
{
    blockallocator::ExpectValuesKeptAcrossTheSystemBlocks<Words>(pageBlockMinimum, 4096);
}

TEST(PageBlockAllocator, TooManyElementsAreRefused)
{
    PageBlockAllocator<std::uint64_t> allocator;
    EXPECT_THROW(allocator.allocate(static_cast<std::size_t>(-1) / 4), std::bad_array_new_length);
}

} // namespace kvx::test::PageBlocksTest
