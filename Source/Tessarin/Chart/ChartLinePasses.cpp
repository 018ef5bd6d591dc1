// CChartLinePasses: the passes over the chart's aux lines and its nodes' connectors.

#include "Tessarin/Chart/ChartLinePasses.h"

#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Resources/TessarinResources.h"
#include "Tessarin/Resources/ZTStatusMessage.h"
#include "Tessarin/Routing/PathConstructInfo.h"

namespace kvx {

namespace {

/// Replaces a null running rectangle, or unites with it.
void uniteLinePassRect(CDRect &running, const CDRect &rect)
{
    if (running.IsNull())
        running = rect;
    else
        running.UnionRect(rect);
}

/// Calls `fn` for every aux line of `list` in order.
template <class Fn> void eachPassedAuxLine(CZTAuxLineList &list, Fn fn)
{
    for (auto at = list.GetHeadPosition(); at;) {
        if (CZTAuxLine *line = list.GetNext(at))
            fn(line);
    }
}

struct SLinePassConnectorsRect
{
    CDRect rect;
    bool skipFreeForm = false;
    const CDPoint *treeMove = nullptr;
};

} // namespace

void CChartLinePasses::AuxLinesLayout()
{
    CZTAuxLineList &lines = m_chart.Items().GetAuxLineList();
    if (!lines.IsEmpty()) {
        const CZTStatusMessage status(m_chart.GetXProject(), IDS_TS_AUXLINE_BUILDING, true);
        // The grid lives for one layout of the lines: rebuilt from the chart as it is now.
        m_chart.Items().GetPathConstructInfo().DoRebuild(&m_chart, CZTAuxLine::ModelsOf(lines),
                                                         true);
        // Every line books its edges before any is built: a build looks at the others' edges.
        eachPassedAuxLine(lines, [](CZTAuxLine *line) { line->PrepareLayout(); });
        eachPassedAuxLine(lines, [](CZTAuxLine *line) { line->Layout(); });
    }
    // Also without lines: no grid outlives the pass (the line tracker may have built one).
    m_chart.Items().GetPathConstructInfo().ClearGrid();
}

CDRect CChartLinePasses::GetAuxlinesRect(bool all)
{
    CDRect rect;
    const bool skipFreeForm = !all && m_chart.Flags().HasFreeFormBoxes();
    eachPassedAuxLine(m_chart.Items().GetAuxLineList(), [&](CZTAuxLine *line) {
        if (!line->IsVisible() || (skipFreeForm && line->IsConnectToFreeFormBox()))
            return;
        uniteLinePassRect(rect, line->GetDrawRect());
    });
    return rect;
}

void CChartLinePasses::OffsetAuxLines(const CDPoint &offset)
{
    eachPassedAuxLine(m_chart.Items().GetAuxLineList(),
                      [&](CZTAuxLine *line) { line->Offset(offset); });
}

void CChartLinePasses::ConnectorsLayout()
{
    m_chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto *chart = static_cast<CTessarin *>(data);
            const CZTConnector &connector = node->GetConnector();
            for (int index = 0; index < connector.SegmentCount(); ++index) {
                if (CZTConnectorSegment *segment = connector.SegmentAt(index))
                    segment->SetTessarin(chart);
            }
        },
        wfHidden | wfCollapsed | wfRecordBoxes, &m_chart);
}

CDRect CChartLinePasses::GetConnectorsRect(bool all, const CDPoint *treeMove)
{
    SLinePassConnectorsRect walk;
    walk.skipFreeForm = !all && m_chart.Flags().HasFreeFormBoxes();
    walk.treeMove = treeMove;
    m_chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto *state = static_cast<SLinePassConnectorsRect *>(data);
            if (state->skipFreeForm && node->IsFreeFormOrChild())
                return;
            uniteLinePassRect(state->rect,
                              node->GetConnector().GetSegmentsRect(true, state->treeMove));
        },
        wfHidden, &walk);
    return walk.rect;
}

bool CChartLinePasses::GetConnectLineSegmentList(CZTElementList &list)
{
    m_chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto *out = static_cast<CZTElementList *>(data);
            const CZTConnector &connector = node->GetConnector();
            for (int index = 0; index < connector.SegmentCount(); ++index) {
                if (CZTConnectorSegment *segment = connector.SegmentAt(index))
                    out->AddTail(segment);
            }
        },
        wfHidden | wfCollapsed | wfRecordBoxes, &list);
    return !list.IsEmpty();
}

} // namespace kvx
