#pragma once

// The case both system-block allocators answer: an array of words keeps its values while it
// grows past the size from which its blocks come from the system, is reserved and copied, and
// shrinks back onto the ordinary heap; a block from the system starts at the allocator's
// alignment, and each block goes back the way it came (the sanitizer refuses a mapped block
// given to operator delete).

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace kvx::test::blockallocator {

/// `Words` a vector of 64-bit words on the allocator; `minimumBytes` the size from which its
/// blocks come from the system, each at a multiple of `alignment`.
template <class Words>
void ExpectValuesKeptAcrossTheSystemBlocks(std::size_t minimumBytes, std::size_t alignment)
{
    const std::size_t words = minimumBytes / sizeof(std::uint64_t);
    // Just below, at and above the size from which a block is the system's, and past a whole
    // number of such sizes.
    for (const std::size_t count : {words - 1, words, words + 1, 3 * words + 5}) {
        Words grown;
        for (std::size_t at = 0; at < count; ++at)
            grown.push_back(at * 0x9E3779B97F4A7C15ull);
        Words reserved;
        reserved.reserve(count);
        reserved.assign(grown.begin(), grown.end());
        const Words copied = grown;
        if (copied.capacity() * sizeof(std::uint64_t) >= minimumBytes) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(copied.data()) % alignment, 0u) << count;
        }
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

} // namespace kvx::test::blockallocator
