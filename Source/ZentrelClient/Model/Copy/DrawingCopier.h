#pragma once
// CDrawingCopier: copies a floating object (a text, shape, picture, legend or table) into its
// new place. The copy is anchored there: to the copy of the box it was anchored to when that
// box was copied along (the caller's map of copies), else to the page of the target sub-chart,
// moved by the paste's offset (0.1 inch right and down without one) and kept on the chart's
// page. Built on the stack for one paste; used with CPropCopier::drawingcpy.

#include "Corvalin/Copy/PropCopier.h"
#include "Corvalin/Styles/StyleGeometry.h"

#include <map>

namespace kvx {

class IElementHost;

class CDrawingCopier final : public CPropCopier
{
public:
    /// Source model objects (boxes' positions) to their copies.
    using CObjectMap = std::map<XObj *, XObj *>;

    /// The anchor kinds of a drawing: the page of its sub-chart, a box.
    static constexpr std::int32_t kAnchoredToPage = 256;
    static constexpr std::int32_t kAnchoredToBox = 512;
    /// The document mode whose drawings are never anchored.
    static constexpr int kUnanchoredDocumentMode = 2;
    /// The shift of a copy when the paste gives none.
    static constexpr double kDefaultShift = 0.1;

    /// `chart` (may be null: no shift, no page keeping) is the chart whose page the copy
    /// stays on; `target` the sub-chart the copy is anchored to when its box was not copied;
    /// `anchors` and `offset` (two doubles, across then down) may be null. None is owned.
    CDrawingCopier(IElementHost *chart, XObj *target, const CObjectMap *anchors,
                   const double *offset);

    // IXPropSelector
    bool preAnalyze(XProperty *property) override;

    /// `rect` moved by `offset` (kDefaultShift both ways without one), then kept on a chart of
    /// `size` with title height `title`: `horizontal` 0 (x from 0 to the width), 1 (centred)
    /// or 2 (from minus the width to 0); `vertical` 0, 16 (the title below), 32 (centred) or
    /// 48 (from minus the height to 0). Other codes leave that direction as moved.
    static void MoveOntoPage(CDRect &rect, const CDSize &size, double title, int horizontal,
                             int vertical, const double *offset);

private:
    IElementHost *m_chart;
    XPtr<XObj> m_target;
    const CObjectMap *m_anchors;
    const double *m_offset;
};

} // namespace kvx
