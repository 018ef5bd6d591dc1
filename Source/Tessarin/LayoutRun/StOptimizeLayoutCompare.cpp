#include "Tessarin/LayoutRun/StOptimizeLayoutCompare.h"

#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Elements/ZTGroupBox.h"

#include <algorithm>

namespace kvx {

namespace {
constexpr int positionClassId = -39;
} // namespace

std::vector<std::size_t> StOptimizeLayoutCompare::FillFromBothEnds(std::size_t count)
{
    std::vector<std::size_t> row(count);
    if (count == 0)
        return row;
    std::size_t lo = 0, hi = count - 1, front = 0, back = count - 1;
    // Four placings a round; the row ends as soon as the cursors cross.
    while (lo <= hi) {
        row[front++] = lo++;
        if (lo > hi)
            break;
        row[front++] = hi--;
        if (lo > hi)
            break;
        row[back--] = lo++;
        if (lo > hi)
            break;
        row[back--] = hi;
        if (hi == 0)
            break;
        --hi;
    }
    return row;
}

StOptimizeLayoutCompare::StOptimizeLayoutCompare(const std::vector<CZTGroupBox *> &children)
{
    std::vector<CZTGroupBox *> sorted(children);
    std::stable_sort(sorted.begin(), sorted.end(), [](CZTGroupBox *a, CZTGroupBox *b) {
        return a->CountChildren() < b->CountChildren();
    });
    const std::vector<std::size_t> row = FillFromBothEnds(sorted.size());
    for (std::size_t place = 0; place < row.size(); ++place) {
        if (XChPosition *position = sorted[row[place]]->GetRecord())
            SetOrder(position->GetID(), static_cast<int>(place));
    }
}

void StOptimizeLayoutCompare::SetOrder(long positionId, int order)
{
    m_orders[static_cast<std::uint32_t>(positionId)] = order;
}

int StOptimizeLayoutCompare::GetSortedClassId()
{
    return positionClassId;
}

int StOptimizeLayoutCompare::orderOf(XObj *object) const
{
    auto *position = dynamic_cast<XChPosition *>(object);
    if (!position)
        return 0;
    auto found = m_orders.find(static_cast<std::uint32_t>(position->GetID()));
    return found == m_orders.end() ? 0 : found->second;
}

int StOptimizeLayoutCompare::Compare(XObj *first, XObj *second)
{
    const int a = orderOf(first), b = orderOf(second);
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace kvx
