// The measuring walk's boxes kept in order between a measuring run and the run after a value
// edit that takes the other boxes' measuring from their traces (BoxMeasuringOrder.h).

#include "Tessarin/Boxes/BoxMeasuringOrder.h"

#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Services/ChartStopRequest.h"

namespace kvx {

bool CBoxMeasuringOrder::MeasureInOrder(CLayoutInfo &info)
{
    m_lastWalkKept = true;
    // A layout run asked to stop measures no more boxes, as the tree's walk does.
    for (CZTBox *box : m_boxes) {
        if (CChartStopRequest::IsStopRequested())
            return false;
        box->Layout(&info);
    }
    return true;
}

void CBoxMeasuringOrder::Take(const std::vector<CZTGroupBox *> &walked)
{
    m_valid = false;
    m_lastWalkKept = false;
    m_boxes.clear();
    m_boxes.reserve(walked.size());
    for (CZTGroupBox *node : walked)
        if (CZTBox *box = node->AsBox())
            m_boxes.push_back(box);
}

void CBoxMeasuringOrder::FitToLevels(CLayoutInfo &info) const
{
    // A box's passes touch only the box: its measured size may be kept as its height pass
    // leaves it, before the boxes after it are raised.
    for (CZTBox *box : m_boxes)
        box->FitToLevel(info, false);
    for (CZTBox *box : m_boxes) {
        box->FitToLevel(info, true);
        box->Sizing().KeepMeasuredSize();
    }
}

} // namespace kvx
