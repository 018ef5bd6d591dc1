#pragma once

// The records passed between the view, a chart and its elements when the chart is built, laid
// out or brought up to date: the drawing attributes a chart's maker passes in, a layout
// request, an init request (the positions added and deleted by a model change) and an update
// of the view.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <vector>

namespace kvx {

class CPageSettings;
class XChPosition;

/// The drawing attributes a chart is made with; copied into the chart.
struct CTessarinAttr
{
    /// Collapsed branches are shown collapsed (otherwise the chart ignores collapsing).
    bool m_collapseBranches = true;
    /// Init waits for linked pictures before its last layout.
    bool m_waitLinkImages = false;

    bool IsCollapseBranches() const { return m_collapseBranches; }
    bool IsWaitLinkImages() const { return m_waitLinkImages; }
};

/// What a layout is to redo.
struct CLayoutInfo
{
    /// Scope bits: 0 nothing; 8 the free objects; 64 the boxes after an incremental update.
    int m_scopeMask = -1;
    bool m_forceFieldsLayout = false;
    bool m_clearBoxElements = false;
    /// Box widths or an outside change asked for the layout.
    bool m_boxWidthOrExternal = false;
    CPageSettings *m_pageSettings = nullptr;

    bool IsBoxWidthOrExternal() const { return m_boxWidthOrExternal; }
};

/// The positions a model change added and deleted, in the order it reported them.
struct CInitInfo
{
    std::vector<XPtr<XChPosition>> m_added;
    std::vector<XPtr<XChPosition>> m_deleted;
};

/// Init kinds of a view update.
enum EInitKind : int {
    ikNone = 0,
    ikPositions = 32,
    ikDrawings = 64,
    ikSubChart = 256,
};

struct CViewUpdateInfo
{
    int m_initKind = ikNone;
    CInitInfo m_initInfo;
    CLayoutInfo m_layoutInfo;
};

} // namespace kvx
