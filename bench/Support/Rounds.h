#pragma once
// What a benchmark timed round by round prints: its first round (`first_ms`) beside the median
// of the rounds after it (`warm_ms`; the first round alone when there is no other).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace kvx::bench {

inline void putRounds(benchmark::State &state, const std::vector<double> &rounds)
{
    state.counters["first_ms"] = rounds.empty() ? 0 : rounds.front();
    std::vector<double> warm(rounds.begin() + std::min<std::size_t>(1, rounds.size()),
                             rounds.end());
    if (warm.empty())
        warm = rounds;
    std::sort(warm.begin(), warm.end());
    state.counters["warm_ms"] = warm.empty() ? 0 : warm[warm.size() / 2];
}

} // namespace kvx::bench
