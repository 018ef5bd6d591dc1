// The chart-wide passes over its two kinds of lines: the aux lines the chart keeps in its own
// list (ends, route, extent, moving) and the connectors under every node (their chart, extent
// and the list of their segments for the view).

#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Resources/TessarinResources.h"
#include "Tessarin/Resources/ZTStatusMessage.h"
#include "Tessarin/Routing/PathConstructInfo.h"

namespace kvx {

namespace {

/// Replaces a null running rectangle, or unites with it.
void uniteLineRect(CDRect &running, const CDRect &rect)
{
    if (running.IsNull())
        running = rect;
    else
        running.UnionRect(rect);
}

/// Calls `fn` for every aux line of `list` in order.
template <class Fn> void eachAuxLine(CZTAuxLineList &list, Fn fn)
{
    for (auto at = list.GetHeadPosition(); at;) {
        if (CZTAuxLine *line = list.GetNext(at))
            fn(line);
    }
}

struct SConnectorsRect
{
    CDRect rect;
    bool skipFreeForm = false;
};

} // namespace

void CTessarin::AuxLinesLayout()
{
    if (!m_auxLines.IsEmpty()) {
        const CZTStatusMessage status(GetXProject(), IDS_TS_AUXLINE_BUILDING, true);
        // The grid lives for one layout of the lines: rebuilt from the chart as it is now.
        GetPathConstructInfo().DoRebuild(this, CZTAuxLine::ModelsOf(m_auxLines), true);
        // Every line books its edges before any is built: a build looks at the others' edges.
        eachAuxLine(m_auxLines, [](CZTAuxLine *line) { line->PrepareLayout(); });
        eachAuxLine(m_auxLines, [](CZTAuxLine *line) { line->Layout(); });
    }
    // Also without lines: no grid outlives the pass (the line tracker may have built one).
    GetPathConstructInfo().ClearGrid();
}

CDRect CTessarin::GetAuxlinesRect(bool all)
{
    CDRect rect;
    const bool skipFreeForm = !all && HasFreeFormBoxes();
    eachAuxLine(m_auxLines, [&](CZTAuxLine *line) {
        if (!line->IsVisible() || (skipFreeForm && line->IsConnectToFreeFormBox()))
            return;
        uniteLineRect(rect, line->GetDrawRect());
    });
    return rect;
}

void CTessarin::OffsetAuxLines(const CDPoint &offset)
{
    eachAuxLine(m_auxLines, [&](CZTAuxLine *line) { line->Offset(offset); });
}

void CTessarin::ConnectorsLayout()
{
    ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto *chart = static_cast<CTessarin *>(data);
            const CZTConnector &connector = node->GetConnector();
            for (int index = 0; index < connector.SegmentCount(); ++index) {
                if (CZTConnectorSegment *segment = connector.SegmentAt(index))
                    segment->SetTessarin(chart);
            }
        },
        wfHidden | wfCollapsed | wfRecordBoxes, this);
}

CDRect CTessarin::GetConnectorsRect(bool all)
{
    SConnectorsRect walk;
    walk.skipFreeForm = !all && HasFreeFormBoxes();
    ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto *state = static_cast<SConnectorsRect *>(data);
            if (state->skipFreeForm && node->IsFreeFormOrChild())
                return;
            uniteLineRect(state->rect, node->GetConnector().GetSegmentsRect(true));
        },
        wfHidden, &walk);
    return walk.rect;
}

bool CTessarin::GetConnectLineSegmentList(CZTElementList &list)
{
    ForEachBox(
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
