#pragma once
// What the tests of the root placing's moving walk compare and the edits they make: every
// coordinate of a laid-out chart, and aux lines, position options and line styles given as
// the user's edits give them.

#include "ChartTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "LaidOutChartSupport.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kvx::test::extents_walk {

inline void pushRect(std::vector<double> &out, const CDRect &r)
{
    out.insert(out.end(), {r.left, r.top, r.right, r.bottom});
}

/// Every coordinate of the laid-out chart, exactly: each node (below collapsed boxes and the
/// record boxes too) with its rectangles and segments, the chart's size and margins, the free
/// objects, the aux lines and the ends in the segments' table.
inline std::vector<double> layoutOf(CTessarin &chart)
{
    std::vector<double> out;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &values = *static_cast<std::vector<double> *>(data);
            const CDPoint at = node->GetPosition();
            values.insert(values.end(), {at.x, at.y});
            pushRect(values, node->GetExtents());
            pushRect(values, node->GetChildExtents());
            pushRect(values, node->GetGroupRect());
            const CZTConnector &connector = node->GetConnector();
            for (int index = 0; index < connector.SegmentCount(); ++index)
                if (CZTConnectorSegment *segment = connector.SegmentAt(index)) {
                    values.insert(values.end(), {segment->GetStart().x, segment->GetStart().y,
                                                 segment->GetEnd().x, segment->GetEnd().y});
                    pushRect(values, segment->GetDrawRect());
                }
        },
        wfHidden | wfCollapsed | wfRecordBoxes, &out);
    const CDSize size = chart.Geometry().GetSize();
    out.insert(out.end(), {size.cx, size.cy});
    pushRect(out, chart.Geometry().GetPageMargins());
    pushRect(out, chart.Geometry().GetInnerMargins());
    const CDSize viewMargin = chart.Geometry().GetViewMargin();
    out.insert(out.end(), {viewMargin.cx, viewMargin.cy});
    for (CZTFreeObj *object : chart.Items().GetFreeObjList())
        pushRect(out, object->GetDrawRect());
    for (CZTAuxLine *line : chart.Items().GetAuxLineList())
        pushRect(out, line->GetDrawRect());
    // The segments' table as the spatial index reads it: every entry's ends.
    for (const CChartSegmentTable::CEntry &entry : chart.SegmentTable().Entries())
        out.insert(out.end(), {entry.start.x, entry.start.y, entry.end.x, entry.end.y});
    return out;
}

/// An aux line between two boxes, as the line tool makes it.
inline void addAuxLine(CGeneratedChart &org, CPosition *first, CPosition *second)
{
    ASSERT_NE(laidout::newModelAuxLine(org, first, second).Get(), nullptr);
}

inline void setOptions(CGeneratedChart &org, CPosition *position, std::int32_t mask, int options)
{
    XPropAuto<CPosLayoutProp> layout(mask);
    layout.m_options = options;
    ASSERT_EQ(org.project->ExecuteCommand(XCommand(position, &layout)), 0);
}

/// Every box's lines given `width`, in one step of the project.
inline void widenLines(CGeneratedChart &org, double width)
{
    CDoingScope doing(org.project.Get());
    for (CPosition *box : org.generator->Boxes()) {
        XPropAuto<CLineStyleProp> line(CLineStyle::AllMembers & ~CLineStyle::mConnectorCode);
        line.m_pattern = lsSolid;
        line.m_width = width;
        line.m_color = 0x404040;
        box->AsDataUnknown()->SetProp(&line);
    }
}

} // namespace kvx::test::extents_walk
