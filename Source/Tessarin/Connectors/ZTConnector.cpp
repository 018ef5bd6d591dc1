#include "Tessarin/Elements/ZTConnector.h"

#include "Platform/Canvas/Canvas.h"

#include "Corvalin/Styles/ShadowStyle.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Drawing/LineDrawing.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Views/ViewInfo.h"

#include <memory>

namespace kvx {

CZTConnector::~CZTConnector()
{
    for (CZTConnectorSegment *segment : m_segments)
        delete segment;
}

nsLayout::ISegment *CZTConnector::NewSegment(XChConnector *connector)
{
    // The chart tells the segment whether hidden lines are shown.
    IElementHost *chart = m_owner ? m_owner->GetChart() : nullptr;
    // A segment made here by any step no longer matches what a maker noted.
    m_made.epoch = 0;
    CZTConnectorSegment *made;
    if (static_cast<std::size_t>(m_live) < m_segments.size()) {
        // The storage of the segment the last layout made here, made new.
        made = m_segments[static_cast<std::size_t>(m_live++)];
        made->Remake(connector, chart);
    } else {
        auto segment = std::make_unique<CZTConnectorSegment>(connector);
        segment->SetTessarin(chart);
        m_segments.push_back(segment.get());
        ++m_live;
        made = segment.release();
    }
    // The chart's table notes it at its place in the list (the layout run numbers it).
    if (chart)
        made->EnterTable(chart->SegmentTable(), chart->RunState().GetLayoutGeneration(),
                         m_tableMark, m_live - 1);
    return made;
}

nsLayout::ISegment *CZTConnector::TakeMadeSegment(std::uint32_t run)
{
    if (static_cast<std::size_t>(m_live) >= m_segments.size())
        return nullptr;
    CZTConnectorSegment *kept = m_segments[static_cast<std::size_t>(m_live++)];
    m_made.keptRun = run;
    // The element's state as Remake leaves it; the rest is what the last making left.
    kept->CZTElement::SetSelect(false);
    kept->CZTElement::SetEditMode(false);
    IElementHost *chart = m_owner ? m_owner->GetChart() : nullptr;
    kept->SetTessarin(chart);
    if (chart)
        kept->EnterTable(chart->SegmentTable(), chart->RunState().GetLayoutGeneration(),
                         m_tableMark, m_live - 1);
    return kept;
}

CZTConnectorSegment *CZTConnector::SegmentAt(int index) const
{
    if (index < 0 || index >= m_live)
        return nullptr;
    return m_segments[static_cast<std::size_t>(index)];
}

CZTConnectorSegment *CZTConnector::FindSegment(const XChConnector *connector) const
{
    for (int i = 0; i < m_live; ++i) {
        CZTConnectorSegment *segment = m_segments[static_cast<std::size_t>(i)];
        if (segment->GetConnector() == connector)
            return segment;
    }
    return nullptr;
}

void CZTConnector::Clear()
{
    m_live = 0;
}

void CZTConnector::OffsetSegments(const CDPoint *deltas, int count)
{
    // The segments lie apart: all of them are asked for before the first moves.
    for (int i = 0; i < m_live; ++i) {
        // A move writes the segment's first two lines.
        const auto *segment = reinterpret_cast<const char *>(m_segments[static_cast<std::size_t>(i)]);
        __builtin_prefetch(segment, 1);
        __builtin_prefetch(segment + 64, 1);
    }
    for (int i = 0; i < m_live; ++i)
        m_segments[static_cast<std::size_t>(i)]->OffsetInTurn(deltas, count);
}

CDRect CZTConnector::GetSegmentsRect(bool all, const CDPoint *move) const
{
    CDRect bound;
    bool first = true;
    for (int i = 0; i < m_live; ++i) {
        CZTConnectorSegment *segment = m_segments[static_cast<std::size_t>(i)];
        if (!all && segment->FreeForm())
            continue;
        CDRect rect = segment->GetDrawRect();
        if (move)
            rect.OffsetRect(*move);
        if (first)
            bound = rect;
        else
            bound.UnionRect(rect);
        first = false;
    }
    return bound;
}

void CZTConnector::RenderSegments(zt::gfx::Canvas *graphics, CViewInfo *view) const
{
    CShadowStyle shadow(CShadowStyle::AllMembers);
    bool shadowRead = false;
    // The model connector's line style is read once for both passes over the segments.
    CZTConnectorSegment::SConnectorLineRead lineRead;
    const auto live = m_segments.begin() + m_live;
    for (auto at = m_segments.begin(); at != live; ++at) {
        CZTConnectorSegment *segment = *at;
        if (view && view->IsSmallLine(segment->GetStart(), segment->GetEnd()))
            continue;
        if (!shadowRead) {
            segment->GetLineShadow(shadow);
            shadowRead = true;
        }
        segment->Render(graphics, view, erShadowOnly, &shadow, &lineRead);
    }
    // A line the drawing would drop as below its smallest size is left before its style is
    // read: a whole chart at a small zoom (the overview) holds mostly such lines.
    const bool inches = graphics && graphics->pageUnit() == zt::gfx::PageUnit::Inch;
    for (auto at = m_segments.begin(); at != live; ++at) {
        CZTConnectorSegment *segment = *at;
        if (inches && view && view->IsSmallLine(segment->GetStart(), segment->GetEnd()))
            continue;
        segment->Render(graphics, view, erLineOnly, nullptr, &lineRead);
    }
}

} // namespace kvx
