#pragma once

// CLargePageCost: whether a fresh large page came dear to the thread that made it ready. Where
// the system hands its free memory back to a host (a virtual machine's page reporting), a
// large page of memory it handed back costs about 5 ms at its first touch, one of memory at
// hand under 0.1 ms, and 2 MB of small pages about 0.7 ms: past 1 ms a large page is dearer
// than the small pages it stands for.

#include <cstddef>

namespace kvx::nsLayout {

class CLargePageCost
{
public:
    /// How the cost is found: by the time the page takes (`measured`), or taken as dear or at
    /// hand whatever it takes (for tests: the cost is the machine's).
    enum class ECost { measured, dear, atHand };
    static void SetCost(ECost cost);

    /// Makes the large page of `bytes` at `page` (aligned to its size) ready, and tells
    /// whether that took longer than the small pages it stands for would have.
    static bool FirstTouchDear(void *page, std::size_t bytes);
};

} // namespace kvx::nsLayout
