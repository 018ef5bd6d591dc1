// CZTLabel: the cell background's rectangle, the background itself and the drawing of a
// label's text in its cell.

#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/CanvasPath.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTCellTextKeep.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Drawing/TextDrawing.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Shapes/ZTShape.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace kvx {

namespace {

/// A quarter point in inches: neighbouring cell backgrounds overlap by this on inner edges.
constexpr double kBackgroundHairline = 0.25 / 72.0;

/// The last row and column the element's cell covers.
struct CCellEnd
{
    int row;
    int column;
};

CCellEnd cellEndOf(CZTLabel &label, CZTBoxLayoutInfo &info)
{
    CCellEnd end{label.GetGridRow(), label.GetGridCol()};
    if (!label.IsMerge())
        return end;
    kvxl6::ILSBoxLayout *layout = info.GetXBoxLayout();
    nsLayoutBox::ICell *cell = layout ? layout->GetCell(end.row, end.column) : nullptr;
    if (!cell)
        return end;
    int columns = 1, rows = 1;
    cell->GetSpans(&columns, &rows);
    if (rows > 1)
        end.row += rows - 1;
    if (columns > 1)
        end.column += columns - 1;
    return end;
}

/// Whether a text holds an auto-text tag ("&[" opens one).
bool labelRenderHasTags(const QString &text)
{
    return text.contains(QLatin1String("&["));
}

QString trimmedText(const QString &text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

/// Ends a line of `text` before `at`: the blank there ends it, else a line separator put in
/// (the marked `range` moves with the characters after it); a line that starts after a line
/// break of its own is left as it is.
void breakLineAt(QString &text, int at, CCharRange *range)
{
    if (at <= 0 || at > text.size())
        return;
    const QChar before = text[at - 1];
    if (before == u'\n' || before == u'\r' || before == QChar::LineSeparator)
        return;
    if (before == u' ') {
        text[at - 1] = QChar::LineSeparator;
        return;
    }
    text.insert(at, QChar::LineSeparator);
    if (!range)
        return;
    if (range->first >= at)
        ++range->first;
    else if (range->first + range->length > at)
        ++range->length;
}

} // namespace

CDRect CZTLabel::GetBackgroundRect(bool &touchesBorder, bool extend)
{
    const double q = extend ? kBackgroundHairline : 0.0;
    touchesBorder = false;
    const CDPoint at(m_origin.x + m_cellOrigin.x, m_origin.y + m_cellOrigin.y);
    const CDSize size = GetSize();
    CDRect rect(at.x, at.y, at.x + size.cx, at.y + size.cy);
    CZTBoxLayoutInfo *info = GetBoxLayoutInfo();
    if (GetGridCol() < 0 || !info)
        return rect;

    const int row = GetGridRow(), column = GetGridCol();
    const CCellEnd end = cellEndOf(*this, *info);
    // Arrays of the layout info answer 0 beyond their counts, so a cell reaching past the
    // grid widens by nothing there.
    const int lastRow = info->GetRowCount() - 1, lastColumn = info->GetColumnCount() - 1;
    CZTContentBox *box = GetContentBox();
    const bool ignoreMargins =
        IsIgnoreMargins() && !info->IsSubBoxLayoutInfo() && !(box && box->IsMRBInnerBox());
    CDRect border = rect;
    if (box) {
        border = box->GetBorderRect(false);
        const double width = box->PaintStyle().GetBorderWidth();
        border.DeflateRect(width, width);
    }
    const bool useBorder = ignoreMargins && box;

    if (row > 0) {
        rect.top -= info->GetHGridlineHeight(row - 1) / 2.0 + q;
    } else if (useBorder) {
        rect.top = border.top;
        touchesBorder = true;
    } else {
        rect.top -= GetTopBorderWidth() / 2.0;
    }

    if (end.row < lastRow) {
        rect.bottom += info->GetHGridlineHeight(end.row) / 2.0 + q;
    } else if (useBorder) {
        rect.bottom = border.bottom;
        touchesBorder = true;
    } else {
        rect.bottom += GetBottomBorderWidth() / 2.0;
    }

    if (IsLeftCellField()) {
        if (column > 0) {
            rect.left -= info->GetVGridlineWidth(column - 1) / 2.0;
        } else if (useBorder) {
            rect.left = border.left;
            touchesBorder = true;
        } else {
            rect.left -= GetLeftBorderWidth() / 2.0;
        }
    }
    if (column > 0 || !IsLeftCellField())
        rect.left -= q;

    if (IsRightCellField()) {
        if (end.column < lastColumn) {
            rect.right += info->GetVGridlineWidth(end.column) / 2.0;
        } else if (useBorder) {
            rect.right = border.right;
            touchesBorder = true;
        } else {
            rect.right += GetRightBorderWidth() / 2.0;
        }
    }
    if (end.column < lastColumn || !IsRightCellField())
        rect.right += q;
    return rect;
}

void CZTLabel::DrawCellBackground(zt::gfx::Canvas *canvas, CViewInfo *view)
{
    CZTBoxLayoutInfo *info = GetBoxLayoutInfo();
    kvxl6::ILSItem *item = GetEditMode() ? (info ? info->GetEditItem() : nullptr) : GetLSItem6();
    if (!item || !canvas)
        return;
    CZTContentBox *box = GetContentBox();
    CZTBoxStyle cell(item, GetChart(), box);
    cell.SetDrawMode(zbdmBackgroundOnly);
    cell.SetIgnoreBorderWidth(true);
    bool touches = false;
    const CDRect rect = GetBackgroundRect(touches, true);
    int token = -1;
    if (touches && box && !box->IsMRBInnerBox()) {
        const CZTBoxStyle &own = box->PaintStyle();
        token = canvas->save();
        zt::gfx::CanvasPath path;
        CZTShape::GetInnerGraphicPath(own.m_shape, box->GetBorderRect(false), path,
                                      double(float(own.GetBorderWidth())), 0.0);
        canvas->setClip(path, view && view->IsClipped() ? zt::gfx::CombineMode::Intersect
                                                        : zt::gfx::CombineMode::Replace);
    }
    cell.Draw(*canvas, view, rect, true, false);
    if (token >= 0)
        canvas->restore(token);
}

void CZTLabel::Render(zt::gfx::Canvas *canvas, CViewInfo *view)
{
    if (!canvas)
        return;
    if (GetEditMode() && !(view && view->IsPrinting())) {
        DrawCellBackground(canvas, view);
        return;
    }
    const CDPoint at(m_textOrigin.x + m_cellOrigin.x, m_textOrigin.y + m_cellOrigin.y);
    if (IsHasBackground())
        DrawCellBackground(canvas, view);
    // Fields draw their values through their own branch; a plain label draws its text.
    if (GetType() != zteLabel) {
        RenderValue(canvas, view);
        return;
    }
    RenderCellText(canvas, view);
}

void CZTLabel::ReadCellText(SZTCellText &out, CViewInfo *view)
{
    (void)view;
    kvxl6::ILSItem *item = GetLSItem6();
    out.drawn = item != nullptr;
    if (!item)
        return;
    GetTextStyle(out.style);
    CorrectTextStyle(out.style);
    GetTextShadow(out.shadow);
    item->GetCaption(out.value);
    // Tags (the date, the page) fill in anew at each paint.
    out.keepable = !labelRenderHasTags(out.value);
    GetLabelText(out.value);
}

void CZTLabel::RenderCellText(zt::gfx::Canvas *canvas, CViewInfo *view)
{
    if (!canvas)
        return;
    IElementHost *chart = GetChart();
    const std::uint32_t epoch = chart ? chart->PageState().PaintEpoch() : 0;
    bool clipped = false;
    int first = -1, count = 0;
    if (epoch == 0) {
        SZTCellText read;
        ReadCellText(read, view);
        if (!read.drawn)
            return;
        GetCellTextMarks(view, clipped, first, count);
        DrawCellText(canvas, view, read.value, read.prefix, read.style, read.shadow, clipped, first,
                     count);
        return;
    }
    if (!m_textKeep)
        m_textKeep = std::make_unique<CZTCellTextKeep>();
    const SZTCellText *read = m_textKeep->KeptFor(epoch);
    if (!read) {
        SZTCellText fresh;
        ReadCellText(fresh, view);
        read = &m_textKeep->Keep(std::move(fresh), epoch);
    }
    if (!read->drawn)
        return;
    GetCellTextMarks(view, clipped, first, count);
    // The drawing adjusts the alignment of its own copy of the style.
    CTextStyle style = read->style;
    DrawCellText(canvas, view, read->value, read->prefix, style, read->shadow, clipped, first, count,
                 m_textKeep.get());
}

void CZTLabel::DrawCellText(zt::gfx::Canvas *canvas, CViewInfo *view, const QString &value,
                            const QString &prefix, CTextStyle &style, const CShadowStyle &shadow,
                            bool clipped, int first, int count, CZTCellTextKeep *keep)
{
    if (!canvas)
        return;
    CZTContentBox *box = GetContentBox();
    if (CZTGroupBox *holder = box ? box->GetParent() : nullptr) {
        const std::uint8_t rest = style.m_alignment & ~CTextStyle::alignHorzMask;
        if (holder->FieldsAreRight()) {
            if (m_rightEdge)
                style.m_alignment = std::uint8_t(rest | CTextStyle::alignRight);
        } else if (holder->FieldsAreLeft() && m_leftEdge) {
            style.m_alignment = std::uint8_t(rest | CTextStyle::alignLeft);
        }
    }
    const CDPoint at(m_textOrigin.x + m_cellOrigin.x, m_textOrigin.y + m_cellOrigin.y);
    CDRect rect(at.x, at.y, at.x + m_textSize.cx, at.y + m_textSize.cy);
    if (!prefix.isEmpty()) {
        CTextStyle left = style;
        left.m_alignment = std::uint8_t(left.m_alignment & ~CTextStyle::alignHorzMask);
        CTextDrawing::DrawTextW(canvas, view, prefix, {at.x, at.y, m_labelSize.cx, m_labelSize.cy},
                                left, &shadow, false, -1, false, nullptr,
                                keep ? &keep->PrefixLayout() : nullptr);
        rect.left += m_labelSize.cx;
    }
    const QString shown = trimmedText(value);
    int cutToken = -1;
    if (clipped && !shown.isEmpty() && box) {
        CDRect limit;
        if (IsAboveOrBelow()) {
            limit = box->GetRect(false);
        } else if (m_paintInner && m_paintInnerOf == box) {
            if (!*m_paintInner)
                *m_paintInner = box->GetInnerRect(nullptr);
            limit = **m_paintInner;
        } else {
            limit = box->GetInnerRect(nullptr);
        }
        rect.bottom = std::min(rect.bottom, limit.bottom);
        if (rect.top > limit.bottom)
            return;
        if (IsTextCut()) {
            // The lines that do not fit the text area are not drawn over the cells below.
            const CDRect across = box->GetRect(false);
            cutToken = canvas->save();
            canvas->setClip({across.left, rect.top, across.Width(), rect.bottom - rect.top},
                            zt::gfx::CombineMode::Intersect);
        }
    }
    // The range comes with the value from outside: it never reaches past the drawn text.
    CCharRange range;
    const CCharRange *marked = nullptr;
    if (first >= 0 && count > 0 && first < shown.size()) {
        range.first = first;
        range.length = int(std::min<qsizetype>(count, shown.size() - first));
        marked = &range;
    }
    // A wrapping text is drawn in the lines it was measured in (the box was sized for them),
    // not wrapped again by the canvas at the zoom's font: its lines end where the
    // measurement ends them, and the canvas does not wrap.
    QString drawn = shown;
    bool wrap = style.m_wordWrap > 0;
    if (wrap) {
        // Where the lines break is kept with the cell's read: repaints of the same text in the
        // same width do not lay it out again.
        const double width = rect.right - rect.left;
        std::vector<int> fresh;
        const std::vector<int> *kept = keep ? keep->KeptLineStarts(shown, width) : nullptr;
        if (!kept) {
            fresh = CTextDrawing::GetLineStarts(shown, style, width);
            if (keep)
                kept = &keep->KeepLineStarts(shown, width, std::move(fresh));
        }
        const std::vector<int> &starts = kept ? *kept : fresh;
        for (auto at = starts.rbegin(); at != starts.rend(); ++at)
            breakLineAt(drawn, *at, marked ? &range : nullptr);
        wrap = false;
    }
    CTextDrawing::DrawTextW(canvas, view, drawn,
                            {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top},
                            style, &shadow, wrap, -1, false, marked,
                            keep ? &keep->ValueLayout() : nullptr);
    if (cutToken >= 0)
        canvas->restore(cutToken);
}

} // namespace kvx
