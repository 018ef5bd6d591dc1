// The legend's layout: items made again from the model's entries, measured (twice when a
// text wraps, with the text width raised first when the columns have room to spare), put in
// columns filled top to bottom, the rectangle grown to them; then the frame, the drawing and
// the hit test of frame, samples and texts.

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingLegend.h"
#include "Corvalin/Drawings/DrawingLegendItem.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/FreeObjects/DrawingStyleReaders.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/FreeObjects/LegendHitTestInfo.h"
#include "Tessarin/FreeObjects/ZTLegend.h"
#include "Tessarin/Views/ViewInfo.h"
#include "Tessarin/Views/ZTViewRepaint.h"

#include <algorithm>
#include <cmath>

namespace kvx {

CZTLegend::~CZTLegend()
{
    deleteItems();
}

void CZTLegend::deleteItems()
{
    for (CZTLegendItem *item : m_items)
        delete item;
    m_items.clear();
}

void CZTLegend::makeItems()
{
    XChDrawing *drawing = GetXDrawing();
    auto *legend = drawing ? dynamic_cast<CDrawingLegend *>(drawing->Child()) : nullptr;
    if (!legend)
        return;
    for (const XPtr<CDrawingLegendItem> &entry : legend->Items())
        if (entry)
            new CZTLegendItem(this, entry.Get(), GetChart()); // appends itself
}

bool CZTLegend::IsHiddenLegend()
{
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mFlag1);
    CDataUnknown *object = GetXDrawing();
    return object && object->GetProp(&style, true) && (style.m_members & CDrawingStyle::mFlag1) &&
           style.m_flag1 != 0;
}

void CZTLegend::measure(double &lineHeight, double &textWidth, double &shadowWidth,
                        double &height)
{
    lineHeight = 0.0;
    textWidth = 0.0;
    shadowWidth = 0.0;
    height = 0.0;
    bool first = true;
    for (CZTLegendItem *item : m_items) {
        item->Layout();
        if (item->GetLineCount() > 1)
            m_multiLine = true;
        const CDSize text = item->GetTextSize();
        const double single = text.cy / item->GetLineCount();
        lineHeight = first ? single : std::min(lineHeight, single);
        first = false;
        textWidth = std::max(textWidth, text.cx);
        shadowWidth = std::max(shadowWidth, item->GetShadowRoom().Width());
        height += text.cy + itemGap + item->GetShadowRoom().Height();
    }
    m_textWidth = std::max(m_textWidth, textWidth);
}

void CZTLegend::Layout()
{
    deleteItems();
    makeItems();
    m_textWidth = -1.0;
    XChDrawing *drawing = GetXDrawing();
    CDRect inner = drawing ? CDrawingStyleReaders::Rect(drawing) : CDRect();
    const double g = itemGap, m = margin;
    const int count = static_cast<int>(m_items.size());

    double h = 0, T = 0, S = 0, H = 0;
    measure(h, T, S, H);
    if (m_multiLine) {
        const double room = inner.Width() - 2 * m;
        const double W = 2 * h + 2 * g + T + S;
        int columns = W > 0 ? static_cast<int>(std::floor(room / W)) : 1;
        columns = std::max(1, std::min(columns, count));
        if (W < room / columns)
            m_textWidth += room / columns - W; // the items may wrap less
        measure(h, T, S, H);
    }

    const double W = 2 * h + 2 * g + T + S;
    int columns = W > 0 ? static_cast<int>(std::floor((inner.Width() - 2 * m) / W)) : 1;
    columns = std::max(1, columns);
    const int rows = count / columns + (count % columns ? 1 : 0);
    const double neededWidth = columns * W + 2 * m - g;
    double neededHeight = 0;
    if (columns == 1) {
        neededHeight = H + 2 * m - g;
    } else {
        std::vector<double> totals(static_cast<std::size_t>(columns), 0.0);
        for (int i = 0; i < count; ++i) {
            const int column = rows > 0 ? i / rows : 0;
            if (column < columns)
                totals[static_cast<std::size_t>(column)] += m_items[i]->GetTextSize().cy;
        }
        neededHeight = (rows - 1) * g + *std::max_element(totals.begin(), totals.end()) + 2 * m;
    }
    if (inner.Width() < neededWidth)
        inner.right = inner.left + neededWidth;
    if (inner.Height() < neededHeight)
        inner.bottom = inner.top + neededHeight;

    // Placement relative to the inner rectangle.
    double x0 = (inner.Width() - neededWidth) / 2 + m;
    double x1 = x0 + 2 * h, x2 = x1 + S + g, x3 = x2 + T;
    const double top = (inner.Height() - neededHeight) / 2 + m;
    double y = top;
    int previous = 0;
    for (int i = 0; i < count; ++i) {
        CZTLegendItem *item = m_items[i];
        const int column = rows > 0 ? i / rows : 0;
        while (previous < column) {
            x0 += W, x1 += W, x2 += W, x3 += W;
            y = top;
            ++previous;
        }
        const CDRect room = item->GetShadowRoom();
        const double textHeight = item->GetTextSize().cy;
        CDRect sample(x0, y, x1, y + h);
        sample.OffsetRect(-room.left, -room.top);
        CDRect text(x2, y, x3, y + textHeight);
        text.OffsetRect(0, -room.top);
        const CDRect draw(x0, y, x3, y + textHeight + room.Height());
        item->place(sample, text, draw);
        y += textHeight + g + room.Height();
    }

    // Outline (shape and border) and draw rectangle (shadow) from the inner rectangle.
    CZTFreeObjBox::SetEditRect(nullptr, inner, false);

    IElementHost *chart = GetChart();
    if (!IsEnableOffset())
        return;
    CZTFreeObjBox::Offset(GetObjOffset(chart));
    if (!chart || IsAnchorToPosition())
        return;
    const CDPoint move = OnChartMove(GetDrawRect(), chart->FreeObjectHost().Geometry().GetSize());
    if (std::fabs(move.x) > eps || std::fabs(move.y) > eps)
        CZTFreeObjBox::Offset(move);
}

void CZTLegend::Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    if (!graphics || IsHiddenLegend())
        return;
    CZTFreeObjBox::Render(graphics, viewInfo);
    if (!IsVisible())
        return;
    for (CZTLegendItem *item : m_items)
        item->Render(graphics, viewInfo);
}

CElHitTestInfo *CZTLegend::CreateElHitTestInfo(CDPoint point, EHitTestType type,
                                               CViewInfo *viewInfo)
{
    auto *info = new CLegendHitTestInfo(type);
    if (type != htBody)
        return info;
    const int square = CChartUnits::GetSelSquareSize();
    const CDSize size = viewInfo ? viewInfo->GetABSSize(square, square) : CDSize(0, 0);
    CDRect inside = GetExtRect();
    inside.DeflateRect(size.cx / 2, size.cy / 2);
    if (!inside.PtInRect(point)) {
        info->SetType(htLegend);
        return info;
    }
    for (CZTLegendItem *item : m_items) {
        if (item->GetExtRect().PtInRect(point)) {
            info->SetItem(item, CLegendHitTestInfo::partSample);
            info->SetType(htLegendItem);
            return info;
        }
        if (item->GetInnerRect().PtInRect(point)) {
            info->SetItem(item, CLegendHitTestInfo::partText);
            info->SetType(htLegendItem);
            return info;
        }
    }
    return info;
}

void CZTLegend::SetEditLayout(CZTView *view, const CDRect &rect, bool flag)
{
    (void)flag;
    const CDRect inner = GetInnerRect();
    if (!view || !(rect.bottom > inner.bottom))
        return;
    CDRect grown = inner;
    grown.bottom = rect.bottom;
    ResizeInner(grown);
    CZTViewRepaint::Repaint(view, {GetExtRect()}, 0);
}

} // namespace kvx
