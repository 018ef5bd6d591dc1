#pragma once

// What the spatial index's build (ChartSpatialIndex.cpp) and its refresh
// (ChartSpatialIndexRefresh.cpp) share: the scope in which they read the chart, how a box's
// rectangle is found, and the joining of rectangles. Only those two files include it.

#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTSubBox.h"
#include "Tessarin/BoxContent/ZTSubBoxLayoutInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Contours/ChartOutline.h"
#include "Tessarin/Elements/ChartSettings.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/HitTest/ChartSpatialIndex.h"

#include <algorithm>
#include <cassert>
#include <optional>

namespace kvx::spatial_index {

/// A rectangle that can hold a point by the half-open rule.
inline bool indexHasArea(const CDRect &rect)
{
    return rect.right > rect.left && rect.bottom > rect.top;
}

/// Joins a finite `rect` to the union `into` of those before (`any`: there were some).
inline void indexJoinFinite(CDRect &into, bool &any, const CDRect &rect)
{
    if (!CChartIndexGrid::IsFinite(rect))
        return;
    if (!any) {
        into = rect;
        any = true;
        return;
    }
    into.left = std::min(into.left, rect.left);
    into.top = std::min(into.top, rect.top);
    into.right = std::max(into.right, rect.right);
    into.bottom = std::max(into.bottom, rect.bottom);
}

/// The index only reads the chart, as a paint does: while it is built, the nodes' kept
/// answers and the line widths the last layout run noted stand for the model when it is
/// still as that run found it (CChartOutline::OpenPaintReading decides; inside a run or a
/// paint theirs holds). The chart's segment table is the index's for as long, with whether
/// its noted widths hold: they do while a paint or a run finds the model as the styles epoch
/// of that run found it.
class CIndexReading
{
public:
    CIndexReading(IElementHost &chart, const CChartSegmentTable *&table, bool &widthsHold)
        : m_outline(chart.Outline())
        , m_table(table)
        , m_widthsHold(widthsHold)
    {
        m_outline.OpenPaintReading();
        const CChartSegmentTable &taken = chart.SegmentTable();
        // The widths are noted in the segments epoch, which holds while the styles do.
        const std::uint32_t epoch = m_outline.KeptSegmentsEpoch();
        m_table = &taken;
        m_widthsHold = epoch != 0 && epoch == taken.WidthsEpoch();
    }
    ~CIndexReading()
    {
        m_table = nullptr;
        m_widthsHold = false;
        m_outline.ClosePaintReading();
    }
    CIndexReading(const CIndexReading &) = delete;
    CIndexReading &operator=(const CIndexReading &) = delete;

private:
    CChartOutline &m_outline;
    const CChartSegmentTable *&m_table;
    bool &m_widthsHold;
};

inline void indexJoin(CDRect &into, const CDRect &rect)
{
    if (indexHasArea(rect))
        into.UnionRect(rect);
}

/// The picture fields of a content layout (one level of sub-boxes), whose handles a
/// picture selection tests. Whether there were any.
inline bool indexJoinPictures(CZTBox &box, CZTBoxLayoutInfo *info, CDRect &into, int depth)
{
    if (!info)
        return false;
    bool any = false;
    for (CZTBoxElement *element : info->GetElementList()) {
        if (!element)
            continue;
        if (element->GetType() == zteSubBox) {
            if (depth == 0 &&
                indexJoinPictures(box, static_cast<CZTSubBox *>(element)->GetSubBoxLayoutInfo(),
                                  into, 1))
                any = true;
            continue;
        }
        if (element->GetType() == zteField && static_cast<CZTField *>(element)->IsPicture()) {
            CDRect rect = box.GetFieldRect(static_cast<CZTField *>(element));
            rect.NormalizeRect();
            into.UnionRect(rect);
            any = true;
        }
    }
    return any;
}

/// Joins the drill arrows and drill labels of `box` (which has some) to `rect`; the chart's
/// style is read once a build, at the first such box. Few boxes have them: kept out of the
/// walk's own code.
[[gnu::noinline]] void indexJoinDrills(CZTBox &box, IElementHost &chart, const CViewInfo *viewInfo,
                                       std::optional<CChartStyle> &style, CDRect &rect);

} // namespace kvx::spatial_index

namespace kvx {

inline bool CChartSpatialIndex::reachesByZoom(CZTBox &box, IElementHost &chart)
{
    // A drill drawn as a symbol inside the box keeps its size in pixels: in inches it grows
    // as the zoom shrinks. Drill arrows outside the box and their labels keep their inches.
    return (box.IsDownDrill() || box.IsUpDrill()) &&
           !CZTBoxSymbolGeometry::IsExternalDrill(chart.Settings().GetChartArrowStyle());
}

inline CDRect CChartSpatialIndex::boxRect(CZTBox &box, IElementHost &chart,
                                          const CViewInfo *viewInfo,
                                          std::optional<CChartStyle> &style, bool withDrills)
{
    CDRect rect = box.GetRect(false);
    rect.NormalizeRect();
    if (withDrills && (box.IsDownDrill() || box.IsUpDrill()))
        spatial_index::indexJoinDrills(box, chart, viewInfo, style, rect);
    if (CZTBoxLayoutInfo *info = box.GetBoxLayoutInfo())
        spatial_index::indexJoinPictures(box, info, rect, 0);
    return rect;
}

inline CDRect CChartSpatialIndex::ownBoxRect(CZTBox &box, IElementHost &chart,
                                             const CViewInfo *viewInfo,
                                             std::optional<CChartStyle> &style, bool &byZoom)
{
    // As CZTBox answers GetRect(false), IsDownDrill, IsUpDrill and GetBoxLayoutInfo (only a
    // record box answers its rectangle otherwise).
    const bool drills = box.CZTBox::IsDownDrill() || box.CZTBox::IsUpDrill();
    byZoom =
        drills && !CZTBoxSymbolGeometry::IsExternalDrill(chart.Settings().GetChartArrowStyle());
    CDRect rect(box.CZTGroupBox::GetPosition(), box.GetAdjustedSize());
    rect.NormalizeRect();
    if (drills && !byZoom)
        spatial_index::indexJoinDrills(box, chart, viewInfo, style, rect);
    // The content layout is read for its pictures till it is known to hold none (a bit on
    // the line of the flags read above, forgotten at every change of the box's layouts).
    if (!box.KnownWithoutPictures()) {
        if (!spatial_index::indexJoinPictures(box, box.CZTBox::GetBoxLayoutInfo(), rect, 0))
            box.NoteWithoutPictures();
    } else {
        assert(!spatial_index::indexJoinPictures(box, box.CZTBox::GetBoxLayoutInfo(), rect, 0));
    }
    return rect;
}

} // namespace kvx
