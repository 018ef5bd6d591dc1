// The measuring walk's nodes kept in order between layout runs of one styles epoch
// (BoxMeasuringOrder.h).

#include "Tessarin/Boxes/BoxMeasuringOrder.h"

#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Elements/ZTBoxIndex.h"
#include "Tessarin/Services/ChartStopRequest.h"

#include <utility>

namespace kvx {

namespace {
/// How many boxes ahead a walk down the order asks for a box's lines, and for the content
/// layout its trace names (read from the box's lines asked for before).
constexpr std::size_t boxLinesAhead = 16;
constexpr std::size_t contentAhead = 8;
} // namespace

bool CBoxMeasuringOrder::MeasureInOrder(CLayoutInfo &info, const CZTBoxIndex &index,
                                        std::uint64_t changes)
{
    m_lastWalkKept = true;
    const std::size_t count = m_nodes.size();
    const bool ahead = m_boxes.size() == count;
    // A layout run asked to stop measures no more boxes, as the tree's walk does.
    for (std::size_t at = 0; at < count; ++at) {
        if (ahead) {
            if (at + boxLinesAhead < count && m_boxes[at + boxLinesAhead])
                m_boxes[at + boxLinesAhead]->Sizing().PrefetchForMeasuring(false);
            if (at + contentAhead < count && m_boxes[at + contentAhead])
                m_boxes[at + contentAhead]->Sizing().PrefetchForMeasuring(true);
        }
        if (CChartStopRequest::IsStopRequested())
            return false;
        m_nodes[at]->Layout(&info);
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
    m_boxes.clear();
}

void CBoxMeasuringOrder::FitToLevels(CLayoutInfo &info)
{
    // A box's passes touch only the box: its measured size may be kept as its height pass
    // leaves it, before the boxes after it are raised.
    const std::size_t count = m_nodes.size();
    if (m_boxes.size() != count) {
        m_boxes.clear();
        m_boxes.reserve(count);
        for (CZTGroupBox *node : m_nodes) {
            node->FitToLevel(info, false);
            m_boxes.push_back(node->AsBox());
        }
    } else {
        for (std::size_t at = 0; at < count; ++at) {
            if (at + boxLinesAhead < count && m_boxes[at + boxLinesAhead])
                m_boxes[at + boxLinesAhead]->Sizing().PrefetchForMeasuring(false);
            m_nodes[at]->FitToLevel(info, false);
        }
    }
    for (std::size_t at = 0; at < count; ++at) {
        if (at + boxLinesAhead < count && m_boxes[at + boxLinesAhead])
            m_boxes[at + boxLinesAhead]->Sizing().PrefetchForMeasuring(false);
        if (at + contentAhead < count && m_boxes[at + contentAhead])
            m_boxes[at + contentAhead]->Sizing().PrefetchForMeasuring(true);
        m_nodes[at]->FitToLevel(info, true);
        if (CZTBox *box = m_boxes[at])
            box->Sizing().KeepMeasuredSize();
    }
}

} // namespace kvx
