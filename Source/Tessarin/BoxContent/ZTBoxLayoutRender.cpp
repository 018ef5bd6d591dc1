// CZTBoxLayoutInfo: drawing a box's content: every label and sub-box in its cell (clipped to
// the box when the box is truncated), then the cell borders, those on the box's outline drawn
// along the outline.

#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/CanvasPath.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/BoxContent/ZTSubBox.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/BoxStyles/ZTCellBorders.h"
#include "Tessarin/Shapes/ZTShape.h"
#include "Tessarin/Views/ViewInfo.h"

#include <optional>
#include <utility>
#include <vector>

namespace kvx {

namespace {

/// The highlight laid over a label being searched for: green at alpha 80.
constexpr zt::gfx::Color kRenderHighlight = zt::gfx::Color::fromArgb(80, 0, 255, 0);

zt::gfx::RectF renderRectOf(const CDRect &rect)
{
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}

double renderGapAt(const std::vector<double> &values, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < values.size()
               ? values[static_cast<std::size_t>(index)]
               : 0.0;
}

/// Hands a label the box's inner rectangle slot while it draws, and takes it back.
struct SRenderInnerShared
{
    SRenderInnerShared(CZTLabel *label, CZTContentBox *box, std::optional<CDRect> &inner)
        : m_label(label)
    {
        if (m_label)
            m_label->SetPaintInnerRect(box, &inner);
    }
    ~SRenderInnerShared()
    {
        if (m_label)
            m_label->SetPaintInnerRect(nullptr, nullptr);
    }
    SRenderInnerShared(const SRenderInnerShared &) = delete;
    SRenderInnerShared &operator=(const SRenderInnerShared &) = delete;

private:
    CZTLabel *m_label;
};

} // namespace

void CZTBoxLayoutInfo::Render(zt::gfx::Canvas *canvas, CViewInfo *view)
{
    if (!m_box || !canvas)
        return;
    CDPoint boxPosition, textPosition;
    CDSize boxSize, textSize;
    m_box->GetBoxAndTextPosition(boxPosition, boxSize, textPosition, textSize);
    if (view && !view->IsDCMetafile() && !view->IsPrinting() &&
        view->IsSmallTextSize(textSize, m_aboveHeight, m_belowHeight))
        return;

    const bool truncated = m_box->IsTruncated();
    const CDRect boxRect = m_box->GetRect(false);
    // A truncated box clips each element to its cell's part of the box. Elements in a row
    // that clip alike share one clip, each drawn within a save and restore of its own. The
    // box's inner rectangle is found once, for the clips and the labels' texts.
    std::optional<CDRect> inner;
    std::optional<CDRect> clipped;
    int clipToken = -1;
    for (CZTBoxElement *element : m_elements) {
        auto *label = dynamic_cast<CZTLabel *>(element);
        auto *subBox = label ? nullptr : dynamic_cast<CZTSubBox *>(element);
        if (!label && !subBox)
            continue;
        const CDPoint origin = GetCellOrigin(element, boxPosition, textPosition, boxSize);
        if (label)
            label->SetDrawInfo(origin, textPosition, textSize);
        int token = -1;
        if (truncated) {
            CDRect clip;
            if (element->IsAboveOrBelow()) {
                const bool right = element->GetGridCol() == -3 || element->GetGridCol() == -1;
                const double half = boxRect.Width() / 2.0;
                const double left = boxRect.left + (right ? half : 0.0);
                clip = CDRect(left, boxRect.top, left + half, boxRect.bottom);
            } else {
                if (!inner)
                    inner = m_box->GetInnerRect(nullptr);
                clip = *inner;
            }
            if (!clipped || !(*clipped == clip)) {
                if (clipToken >= 0)
                    canvas->restore(clipToken);
                clipToken = canvas->save();
                canvas->setClip(renderRectOf(clip), zt::gfx::CombineMode::Intersect);
                clipped = clip;
            }
            token = canvas->save();
        }
        {
            const SRenderInnerShared shared(label, m_box, inner);
            element->Render(canvas, view);
        }
        if (label && label->IsHighlight()) {
            CDRect edit;
            if (label->GetEditRect(edit))
                canvas->fillRectangle(zt::gfx::Brush::solid(kRenderHighlight), renderRectOf(edit));
        }
        if (token >= 0)
            canvas->restore(token);
    }
    if (clipToken >= 0)
        canvas->restore(clipToken);

    if ((m_rows > 1 || m_columns > 1 || m_box->HasCellBorder()) && !m_box->IsMRBInnerBox())
        DrawGrid(canvas, view);
}

void CZTBoxLayoutInfo::DrawGrid(zt::gfx::Canvas *canvas, CViewInfo *view)
{
    if (!m_box || !canvas)
        return;
    CDRect grid = m_box->GetRect(false);
    grid.top += m_aboveHeight;
    grid.bottom -= m_belowHeight;
    const double border = m_box->PaintStyle().GetBorderWidth();
    grid.DeflateRect(border, border);
    DrawCellBorders(canvas, view, grid);
}

void CZTBoxLayoutInfo::DrawCellBorders(zt::gfx::Canvas *canvas, CViewInfo *view,
                                       const CDRect &grid)
{
    if (!canvas)
        return;
    int token = -1;
    for (CZTBoxElement *element : m_elements) {
        if (!element || !element->HasBorder())
            continue;
        CBoxStyle styles[4] = {CBoxStyle(0), CBoxStyle(0), CBoxStyle(0), CBoxStyle(0)};
        const CBoxStyle *sides[4] = {nullptr, nullptr, nullptr, nullptr};
        CDRect cell;
        bool outer = false;
        CExtBorderList list;
        if (!PrepareCellBorderStyles(element, grid, styles, sides, cell, outer, list))
            continue;
        if (m_box && m_box->IsTruncated())
            outer = true;
        if (outer && token < 0 && m_box) {
            // The first cell on the outline clips every later border to the box's inside.
            token = canvas->save();
            const CZTBoxStyle &own = m_box->PaintStyle();
            zt::gfx::CanvasPath path;
            CZTShape::GetInnerGraphicPath(own.m_shape, m_box->GetBorderRect(false), path,
                                          own.GetBorderWidth(), 0.0);
            canvas->setClip(path, zt::gfx::CombineMode::Intersect);
        }
        if (!list.IsEmpty())
            CZTBoxStyle::DrawExtCellBorder(*canvas, view, m_box, &list);
        CZTBoxStyle::DrawCellBorder(*canvas, cell, sides, view);
    }
    if (token >= 0)
        canvas->restore(token);
}

bool CZTBoxLayoutInfo::PrepareCellBorderStyles(CZTBoxElement *element, const CDRect &grid,
                                               CBoxStyle *styles, const CBoxStyle *sides[4],
                                               CDRect &cell, bool &outer, CExtBorderList &list)
{
    if (!element || !element->HasBorder() || !styles)
        return false;
    kvxl6::ILSItem *item = element->GetEditMode() ? element->GetEditElemLSItem() : nullptr;
    if (!item)
        item = element->GetLSItem6();
    if (!item)
        return false;
    bool present[4] = {false, false, false, false};
    for (int side = 0; side < 4; ++side) {
        styles[side] = CBoxStyle(CBoxStyle::mBorderStyle | CBoxStyle::mBorderColor |
                                 CBoxStyle::mBorderPattern);
        present[side] = item->GetBorder(side + 1, styles[side]) &&
                        (styles[side].m_members & CBoxStyle::mBorderStyle) &&
                        styles[side].m_borderStyle != brNone;
        sides[side] = nullptr;
    }
    auto *label = dynamic_cast<CZTLabel *>(element);
    const int row = element->GetGridRow();
    const int column = element->GetGridCol();
    if (!label || column < 0)
        return false;

    int lastColumn = column, lastRow = row;
    if (element->IsMerge() && m_layout) {
        if (nsLayoutBox::ICell *spanned = m_layout->GetCell(row, column)) {
            int columnSpan = 1, rowSpan = 1;
            spanned->GetSpans(&columnSpan, &rowSpan);
            lastColumn = column + std::max(columnSpan, 1) - 1;
            lastRow = row + std::max(rowSpan, 1) - 1;
        }
    }
    const CDPoint at(label->GetOrigin().x + label->GetCellOrigin().x,
                     label->GetOrigin().y + label->GetCellOrigin().y);
    const CDSize size = label->GetSize();
    cell = CDRect(at.x, at.y, at.x + size.cx, at.y + size.cy);
    CDRect inner = cell;
    const CDRect start = cell;
    const bool ignore = element->IsIgnoreMargins();
    bool moved[4] = {false, false, false, false};
    auto toOutline = [&](int side) {
        outer = true;
        if (present[side])
            moved[side] = true;
    };

    if (element->IsLeftCellField()) {
        if (column == 0 && ignore) {
            cell.left = grid.left;
            toOutline(0);
        } else if (column == 0) {
            cell.left -= element->GetLeftBorderWidth() / 2.0;
        } else {
            cell.left -= renderGapAt(m_vGridlineWidths, column - 1) / 2.0;
            inner.left = cell.left;
        }
    }
    if (row > 0) {
        cell.top -= renderGapAt(m_hGridlineHeights, row - 1) / 2.0;
        inner.top = cell.top;
    } else if (ignore) {
        cell.top = grid.top;
        toOutline(1);
    } else {
        cell.top -= element->GetTopBorderWidth() / 2.0;
    }
    if (element->IsRightCellField()) {
        if (lastColumn + 1 < m_columns) {
            cell.right += renderGapAt(m_vGridlineWidths, lastColumn) / 2.0;
            inner.right = cell.right;
        } else if (ignore) {
            cell.right = grid.right;
            toOutline(2);
        } else {
            cell.right += element->GetRightBorderWidth() / 2.0;
        }
    }
    if (lastRow + 1 < m_rows) {
        cell.bottom += renderGapAt(m_hGridlineHeights, lastRow) / 2.0;
        inner.bottom = cell.bottom;
    } else if (ignore) {
        cell.bottom = grid.bottom;
        toOutline(3);
    } else {
        cell.bottom += element->GetBottomBorderWidth() / 2.0;
    }

    // Each side on the outline becomes a strip from the grid's edge to the cell's; strips of
    // equal style are one entry.
    std::vector<std::pair<const CBoxStyle *, CDRect>> strips;
    for (int side = 0; side < 4; ++side) {
        if (!moved[side])
            continue;
        CDRect strip = inner;
        switch (side) {
        case 0:
            strip.left = grid.left;
            strip.right = start.left;
            break;
        case 1:
            strip.top = grid.top;
            strip.bottom = start.top;
            break;
        case 2:
            strip.right = grid.right;
            strip.left = start.right;
            break;
        default:
            strip.bottom = grid.bottom;
            strip.top = start.bottom;
            break;
        }
        bool merged = false;
        for (auto &[style, rect] : strips) {
            if (style->EqualMembers(styles[side])) {
                rect.UnionRect(strip);
                merged = true;
                break;
            }
        }
        if (!merged)
            strips.emplace_back(&styles[side], strip);
    }
    for (const auto &[style, rect] : strips)
        list.Add(style, rect);
    for (int side = 0; side < 4; ++side)
        sides[side] = present[side] && !moved[side] ? &styles[side] : nullptr;
    return true;
}

} // namespace kvx
