#pragma once

// StOptimizeLayoutCompare: the order the layout optimiser gives a tree branch's subordinates,
// as the comparer of a sort command. The smallest and the largest branches alternate from
// both ends toward the middle, so that wide branches do not all gather on one side. Positions
// are compared by the order number kept for their id; a position not kept counts 0.

#include "Smorvale/Model/XCompare.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kvx {

class CZTGroupBox;

class StOptimizeLayoutCompare final : public CObj, public XCompare
{
public:
    /// The order of `children` (a branch's child nodes in list order) by their own number of
    /// children; see OrderBySize.
    explicit StOptimizeLayoutCompare(const std::vector<CZTGroupBox *> &children);
    /// Keeps `order` for the position with `positionId` (its low 32 bits).
    void SetOrder(long positionId, int order);

    int GetSortedClassId() override;
    int Compare(XObj *first, XObj *second) override;

    /// For `count` items sorted ascending, the index of the item at each place of the result
    /// row, which is filled from both ends: smallest to the front, largest to the front,
    /// smallest to the back, largest to the back, and so on. Sizes 1 to 6 give 1, 6, 3, 4,
    /// 5, 2.
    static std::vector<std::size_t> FillFromBothEnds(std::size_t count);

private:
    int orderOf(XObj *object) const;

    std::unordered_map<std::uint32_t, int> m_orders;
};

} // namespace kvx
