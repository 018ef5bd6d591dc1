// A plain box measured from its frame and margins alone (ZTBoxPlainMeasure.h): what
// CZTBox::Layout's general measuring gives such a box, bit for bit, without its fields layout,
// its content's bands or its limits asked of the position again.

#include "Tessarin/Boxes/ZTBoxPlainMeasure.h"

#include "Tessarin/Boxes/ZTBoxFieldsLayout.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Boxes/ZTBoxSizeHold.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Shapes/ZTShape.h"

#include <algorithm>

namespace kvx {

namespace {
constexpr double plainMeasureEpsilon = 1e-6;
} // namespace

void CZTBoxPlainMeasure::Measure(CLayoutInfo &info, CDSize &asked, bool &widthRead,
                                 double &widthSeen)
{
    assert(!m_box.IsMultiRecord() && !m_box.IsMRBInnerBox() &&
           CZTBoxSizeHold::HoldsNoLayout(m_box));
    assert(!m_flagsKept || m_flags == m_box.RunPositionFlags());
    const CZTShape::SFrame frame = m_box.Rects().GetGeometryFrame(m_epoch);
    // The symbol row's height is the one the hold answers contentMargins() with.
    const CDRect margins = m_box.contentMargins(m_symbolRow);
    if (info.GetLayoutStage() != ILayoutInfo::lsPeerColumnSet &&
        (m_box.CZTBox::IsAutoWidth() || m_uniform)) {
        const double widest = m_uniform ? info.GetUniformBoxSize().cx
                                        : info.GetLevelWidthAt(m_box.Sizing().GetLevelIndex());
        widthRead = true;
        widthSeen = widest;
        if (widest >= plainMeasureEpsilon) {
            const double start = m_box.GetAdjustedSize().cy;
            const double height = start > 0 ? start : widest;
            CDRect inner = CZTShape::GetInnerRect(frame, CDRect(0, 0, widest, height));
            inner.DeflateRect(margins);
            asked.cx = std::max({asked.cx, inner.Width(), 0.0});
        }
    }
    m_box.noteMeasuringChanged();
    asked.cy = std::max(0.0, asked.cy - m_symbolRow);
    m_box.m_innerSize = CDSize(std::max(asked.cx, 0.0), std::max(asked.cy, 0.0));
    m_box.m_innerSize.cy += m_symbolRow;
    m_box.m_innerSize.cx =
        std::max({m_box.m_innerSize.cx, CZTBoxFieldsLayout::leastWidthInSymbols * m_symbol,
                  m_box.GetDottedLineAreaSize().cx});
    m_box.m_fieldsLaidOut = true;
    if (m_box.m_fixedSize || m_uniform) {
        m_box.Sizing().PostFieldsLayout(asked.cx, m_condForm);
    } else if (!(m_flagsKept ? (m_flags & zpfRecAutoWidth) != 0
                             : m_box.CZTGroupBox::IsRecAutoWidth())) {
        // The greatest width is the one the first walk read (CZTBox::GetMaxSize holds it).
        const double limit = m_widest;
        if (!(limit <= plainMeasureEpsilon || limit < asked.cx) &&
            limit + plainMeasureEpsilon <= m_box.m_innerSize.cx) {
            m_box.m_innerSize.cx = limit;
            m_box.m_truncated = true;
        }
    }
    CDRect outer(0, 0, m_box.m_innerSize.cx, m_box.m_innerSize.cy);
    outer.InflateRect(margins.left, margins.top, margins.right, margins.bottom);
    outer = CZTShape::GetOuterRect(frame, outer);
    m_box.m_sizing.outerSize = CDSize(outer.Width(), outer.Height() + 0.0);
}

} // namespace kvx
