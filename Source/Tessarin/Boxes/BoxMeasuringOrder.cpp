// The measuring walk's nodes kept in order between layout runs of one styles epoch
// (BoxMeasuringOrder.h).

#include "Tessarin/Boxes/BoxMeasuringOrder.h"

#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Elements/ZTBoxIndex.h"
#include "Tessarin/Services/ChartStopRequest.h"

#include <utility>

namespace kvx {

bool CBoxMeasuringOrder::MeasureInOrder(CLayoutInfo &info, const CZTBoxIndex &index,
                                        std::uint64_t changes)
{
    m_lastWalkKept = true;
    // A layout run asked to stop measures no more boxes, as the tree's walk does.
    for (CZTGroupBox *node : m_nodes) {
        if (CChartStopRequest::IsStopRequested())
            return false;
        node->Layout(&info);
        if (index.Changes() != changes)
            return false;
    }
    return true;
}

void CBoxMeasuringOrder::Take(std::vector<CZTGroupBox *> &walked)
{
    m_valid = false;
    m_lastWalkKept = false;
    m_nodes.swap(walked);
}

void CBoxMeasuringOrder::FitToLevels(CLayoutInfo &info) const
{
    // A box's passes touch only the box: its measured size may be kept as its height pass
    // leaves it, before the boxes after it are raised.
    for (CZTGroupBox *node : m_nodes)
        node->FitToLevel(info, false);
    for (CZTGroupBox *node : m_nodes) {
        node->FitToLevel(info, true);
        if (CZTBox *box = node->AsBox())
            box->Sizing().KeepMeasuredSize();
    }
}

} // namespace kvx
