#include "Tessarin/Layout/DrillMaker.h"

#include "Tessarin/Layout/LayoutContext.h"
#include "Tessarin/Layout/LayoutInterfaces.h"

namespace kvx::nsLayout {

CDrillMaker::CDrillMaker(IContour *contour, bool drilled, CLayoutArena &arena)
    : CEmptyMaker(contour, 0, arena)
    , m_drilled(drilled)
{
    m_noChildren = true;
}

void CDrillMaker::Arrange(CLayoutInfo *)
{
    if (m_drilled) {
        const int w = ToUnits(Context()->m_drillSize.cx);
        const int h = ToUnits(Context()->m_drillSize.cy);
        const int left = m_bottomPoint.x - w / 2;
        m_branchOutline.AddRect({left, m_box.bottom, left + w, m_box.bottom + h});
    }
    double height = 0;
    int alignment = 0;
    if (m_contour->IsDrillLabel(height, alignment)) {
        const int centre = (m_box.left + m_box.right) / 2;
        const int left = alignment == 1 ? centre : m_box.left;
        const int right = alignment == 0 ? centre : m_box.right;
        m_branchOutline.AddRect({left, m_box.bottom, right, m_box.bottom + ToUnits(height)});
    }
}

void CDrillMaker::StretchTo(int height)
{
    if (!m_drilled) {
        CLayoutMaker::StretchTo(height);
        return;
    }
    const int amount = m_box.top + height - m_boxOutline.Rect().bottom;
    if (amount <= 0 || m_branchOutline.IsEmpty())
        return;
    const CRect &branch = m_branchOutline.Rect();
    const int top = m_boxOutline.Rect().bottom;
    CRect filler{branch.left, top, branch.right, top + amount};
    if (filler.bottom < branch.bottom) {
        CLayoutRects cut(m_branchOutline.Pool());
        m_branchOutline.CutAt(filler.bottom, cut);
    } else {
        filler.bottom = branch.bottom;
        m_branchOutline.Reset(true);
    }
    m_boxOutline.AddRect(filler);
}

} // namespace kvx::nsLayout
