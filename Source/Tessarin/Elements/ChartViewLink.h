#pragma once

// CChartViewLink: what a chart keeps of the view it is shown in: the highlight rectangle the
// view sets and the chart's painting fills, and the view the chart is edited in, which repaints
// what an edit in place changed (not owned; none outside a view). The chart owns it and hands
// it out (IElementHost::ViewLink). Lengths are in inches.

#include "Platform/Gdi/Geometry.h"

namespace kvx {

class IZTEditView;

class CChartViewLink
{
public:
    CDRect GetHighlightRect() const { return m_highlightRect; }
    void SetHighlightRect(const CDRect &rect) { m_highlightRect = rect; }
    IZTEditView *GetEditView() const { return m_editView; }
    void SetEditView(IZTEditView *view) { m_editView = view; }

private:
    CDRect m_highlightRect;
    IZTEditView *m_editView = nullptr;
};

} // namespace kvx
