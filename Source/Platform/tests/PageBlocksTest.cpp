// Arrays on the page-block allocator: the same contents as on the ordinary heap while they grow
// past the size from which their blocks are pages of their own, shrink back below it and are
// copied; each block goes back the way it came (the sanitizer refuses a block of pages given to
// operator delete).

#include "Platform/Heap/PageBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kvx::test::PageBlocksTest {

using zt::platform::PageBlockAllocator;
using zt::platform::pageBlockMinimum;

using Words = std::vector<std::uint64_t, PageBlockAllocator<std::uint64_t>>;

constexpr std::size_t pageBlockWords = pageBlockMinimum / sizeof(std::uint64_t);

TEST(PageBlockAllocator, AnArrayKeepsItsValuesAcrossTheSizeOfPages)
{
    // Just below, at and above the size from which a block is pages, and far above.
    for (const std::size_t count :
         {pageBlockWords - 1, pageBlockWords, pageBlockWords + 1, 5 * pageBlockWords + 3}) {
        Words grown;
        for (std::size_t at = 0; at < count; ++at)
            grown.push_back(at * 0x9E3779B97F4A7C15ull);
        Words reserved;
        reserved.reserve(count);
        reserved.assign(grown.begin(), grown.end());
        const Words copied = grown;
        grown.resize(100);
        grown.shrink_to_fit(); // back onto the ordinary heap
        ASSERT_EQ(copied.size(), count);
        for (std::size_t at = 0; at < count; ++at) {
            ASSERT_EQ(copied[at], at * 0x9E3779B97F4A7C15ull) << count << " " << at;
            ASSERT_EQ(reserved[at], copied[at]) << count << " " << at;
        }
        for (std::size_t at = 0; at < grown.size(); ++at)
            ASSERT_EQ(grown[at], copied[at]) << count << " " << at;
    }
}

TEST(PageBlockAllocator, TooManyElementsAreRefused)
{
    PageBlockAllocator<std::uint64_t> allocator;
    EXPECT_THROW(allocator.allocate(static_cast<std::size_t>(-1) / 4), std::bad_array_new_length);
}

} // namespace kvx::test::PageBlocksTest
