#include "Tessarin/Layout/LargePageCost.h"

#include <atomic>
#include <chrono>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kvx::nsLayout {

namespace {
constexpr auto dearLargePage = std::chrono::microseconds(1000);

std::atomic<CLargePageCost::ECost> costTaken{CLargePageCost::ECost::measured};
} // namespace

void CLargePageCost::SetCost(ECost cost)
{
    costTaken.store(cost, std::memory_order_relaxed);
}

bool CLargePageCost::FirstTouchDear([[maybe_unused]] void *page, [[maybe_unused]] std::size_t bytes)
{
    switch (costTaken.load(std::memory_order_relaxed)) {
    case ECost::dear:
        return true;
    case ECost::atHand:
        return false;
    case ECost::measured:
        break;
    }
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    const auto start = std::chrono::steady_clock::now();
    if (::madvise(page, bytes, MADV_POPULATE_WRITE) != 0)
        *static_cast<volatile char *>(page) = 0;
    return std::chrono::steady_clock::now() - start > dearLargePage;
#else
    return false;
#endif
}

} // namespace kvx::nsLayout
