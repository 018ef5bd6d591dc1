#pragma once
// What every fuzz harness uses to state an invariant: a broken one ends the run at once, so
// that libFuzzer keeps the input and the replay test fails on it.

#include <cstdio>
#include <cstdlib>

namespace zt::fuzz {

inline void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
        std::abort();
    }
}

} // namespace zt::fuzz

#define ZT_FUZZ_REQUIRE(condition) ::zt::fuzz::require((condition), #condition)
