#pragma once

// CChartVisitOrders: the order in which a walk of the whole tree visits its nodes, kept for
// one layout run. A run walks the whole tree many times with a few sets of walk flags (the
// measured sizes kept, the connectors laid out and their reach, the shadows, the extents);
// within a run the tree and every node's kept kind and flags stay as they are, so each walk
// after the first with the same flags visits the nodes from one contiguous array instead of
// chasing the child lists and the nodes' kept answers again. An order is made by the run's
// first walk with its flags and is valid only for that run, that root and the tree as that
// walk found it (the box index counts every node made or deleted); outside a run, and for a
// walk begun inside another walk, the tree is walked as before.

#include "Tessarin/Elements/ElementHost.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kvx {

class CZTGroupBox;

class CChartVisitOrders
{
public:
    /// Visits the nodes below and at `root` as `root->ForEachBox(callback, flags, data)`
    /// does: from the order kept for `run` (a layout run's number, 0 outside one) and
    /// `treeChanges` (the box index's count of changes), made by this walk if none is kept.
    void ForEachBox(CZTGroupBox &root, ForEachBoxFn callback, int flags, void *data,
                    std::uint32_t run, std::uint64_t treeChanges);
    /// Forgets every kept order (their storage stays for the next run).
    void Forget();

private:
    struct SOrder
    {
        std::vector<CZTGroupBox *> nodes;
        const CZTGroupBox *root = nullptr;
        std::uint64_t treeChanges = 0;
        std::uint32_t run = 0;
        int flags = 0;
    };
    SOrder *keptOrder(const CZTGroupBox &root, int flags, std::uint32_t run,
                      std::uint64_t treeChanges);

    std::array<SOrder, 4> m_orders;
    std::size_t m_nextSlot = 0;
    bool m_walking = false;
};

} // namespace kvx
