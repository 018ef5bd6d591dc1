#include "Tessarin/Layout/MultiColumnMaker.h"

#include "Tessarin/Layout/LayoutContext.h"

#include <algorithm>
#include <climits>

namespace kvx::nsLayout {

CMultiColumnMaker::CMultiColumnMaker(IContour *contour, int code, CLayoutArena &arena)
    : CLayoutMaker(contour, code, arena)
{}

int CMultiColumnMaker::CountOf(int code)
{
    const int count = int((unsigned(code) >> 16) & 0xFFFFu);
    return std::max(1, count);
}

void CMultiColumnMaker::Prepare()
{
    CLayoutMaker::Prepare();
    if ((m_style & 0x1F) != 22)
        m_candidate = false;
}

void CMultiColumnMaker::Arrange(CLayoutInfo *)
{
    if (ChildCount() == 0)
        return;
    ArrangeRows();
    PlaceColumns();
}

int CMultiColumnMaker::columns() const
{
    return std::max(1, ColumnCount());
}

int CMultiColumnMaker::LastRowShift() const
{
    if ((m_style & 0x1F) != 22)
        return 0;
    const int c = columns(), n = ChildCount();
    const int empty = ((c - n) % c + c) % c;
    if (m_style & 0x20)
        return empty / 2;
    if (m_style & 0x40)
        return empty;
    return 0;
}

int CMultiColumnMaker::ColumnOf(int index) const
{
    const int c = columns(), n = ChildCount();
    const int lastRowStart = n / c * c;
    return index % c + (index >= lastRowStart ? LastRowShift() : 0);
}

void CMultiColumnMaker::ArrangeRows()
{
    const int n = ChildCount(), c = columns();
    const int alignment = Context()->m_alignment;
    int offset = TopSpacing() + BottomSpacing() + BottomAllowance().cy;
    for (int start = 0; start < n; start += c) {
        const int end = std::min(n, start + c);
        if (start > 0)
            offset += m_children[size_t(start)]->SideAllowance().cy;
        BeginRow(offset);
        int g = 0, f = 0;
        for (int i = start; i < end; ++i) {
            const CLayoutMaker &child = *m_children[size_t(i)];
            g = std::max(g, int(child.BoxOutline().Rect().height()));
            if (child.HasBranchOutline())
                f = std::max(f, int(child.BranchOutline().Rect().height()));
        }
        const int bandTop = m_bottomPoint.y + offset;
        int margin = INT_MAX;
        for (int i = start; i < end; ++i) {
            CLayoutMaker &child = *m_children[size_t(i)];
            const CRect &box = child.BoxRect();
            const int height = int(box.height());
            switch (alignment) {
            case 2: {
                const int down = (g - height) / 2;
                child.Offset(0, bandTop + down - box.top, true);
                if (child.HasBranchOutline())
                    child.StretchTo(g - down);
                break;
            }
            case 3:
                child.Offset(0, bandTop + g - box.bottom, true);
                margin = std::min(margin, child.BoxRect().bottom - child.ConnectionPoint().y);
                break;
            default:
                child.Offset(0, bandTop - box.top, true);
                if (child.HasBranchOutline())
                    child.StretchTo(g);
                margin = std::min(margin, child.ConnectionPoint().y - child.BoxRect().top);
                break;
            }
        }
        if (alignment == 1 || alignment == 3)
            for (int i = start; i < end; ++i) {
                CLayoutMaker &child = *m_children[size_t(i)];
                if (alignment == 3)
                    child.SetConnectFromBottom(margin);
                else
                    child.SetConnectFromTop(margin);
            }
        offset += f + g + RowGap();
    }
}

} // namespace kvx::nsLayout
