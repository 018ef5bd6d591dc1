#include "Corvalin/Model/RuleCacheEpoch.h"

#include <atomic>

namespace kvx::rule_cache_epoch {

namespace {
std::atomic<std::uint64_t> g_ruleCacheEpoch{1};
} // namespace

std::uint64_t Current()
{
    return g_ruleCacheEpoch.load(std::memory_order_relaxed);
}

void Advance()
{
    g_ruleCacheEpoch.fetch_add(1, std::memory_order_relaxed);
}

} // namespace kvx::rule_cache_epoch
