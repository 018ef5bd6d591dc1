// A comment balloon laid out beside its box, shown or hidden, and hit-tested. Layout starts
// from the size of the drawing's stored rectangle each time; the inner rectangle (author band
// and text area) lies a little right of and below the box's corner, is at least as wide as
// the author's name and at least 1.25 inch high; the text margin, the comment shape and the
// shadow go round it. Text is measured at the screen's resolution in whole pixels.
//
// The forced states: the comment speaks of forced shown (0x100) and forced hidden (0x200);
// the drawing keeps them in flag bits of its own, which stored files rely on. Those two bits
// are mapped here and nowhere else.

#include "Tessarin/FreeObjects/ZTComment.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Drawing/TextDrawing.h"
#include "Tessarin/Elements/ChartSettings.h"
#include "Tessarin/Elements/ElHitTestInfo.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/SelectionInfo.h"
#include "Tessarin/FreeObjects/DrawingStyleReaders.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/RichText/RichHelper.h"
#include "Tessarin/Shapes/ZTShape.h"
#include "Tessarin/Views/ViewInfo.h"
#include "Tessarin/Views/ZTEditorMaker.h"
#include "Tessarin/Views/ZTViewRepaint.h"

#include <algorithm>

namespace kvx {

namespace {

constexpr double commentEps = 1e-6;
/// The hit-test type of the balloon outside its text area.
constexpr EHitTestType commentFrameHit = EHitTestType(14);

/// The comment's forced-state bits and the drawing's own, side by side.
struct CCommentFlagBit
{
    std::uint16_t comment;
    std::uint16_t drawing;
};
constexpr CCommentFlagBit commentFlagBits[] = {
    {CZTComment::forceShown, CDrawing::flagForceShow},
    {CZTComment::forceHidden, CDrawing::flagForceHide},
};

/// The author's style: every member set, bold 8-point Arial in dark grey, centred vertically.
CTextStyle commentAuthorStyle()
{
    CTextStyle style(CTextStyle::AllMembers);
    style.SetFaceName(QStringLiteral("Arial"));
    style.m_font.lfHeight = -8;
    style.m_font.lfWeight = 700;
    style.m_font.lfCharSet = 0;
    style.m_color = 0x282828; // RGB(40, 40, 40)
    style.m_alignment = CTextStyle::alignMiddle;
    return style;
}

/// Whether the text style aligns to the middle or the bottom (the text moves down).
bool commentMovesDown(const CTextStyle &style)
{
    const int vertical = style.m_alignment & CTextStyle::alignVertMask;
    return vertical == CTextStyle::alignMiddle || vertical == CTextStyle::alignBottom;
}

} // namespace

const QString &CZTComment::DefaultAuthorLabel()
{
    static const QString label = QStringLiteral("Author");
    return label;
}

CZTComment::CZTComment(XChDrawing *drawing, IElementHost *chart)
    : CZTFreeObj(drawing, chart, false)
    , m_authorStyle(commentAuthorStyle())
{}

QString CZTComment::GetAuthorName() const
{
    XChDrawing *drawing = GetXDrawing();
    // The drawing keeps its comment's author in the comment's extra text.
    return drawing ? drawing->GetCommentExtra() : QString();
}

void CZTComment::GetViewString(QString &out)
{
    out.clear();
    XChDrawing *drawing = GetXDrawing();
    if (!drawing || drawing->Type() != CDrawing::typeComment)
        return;
    XChSubChart *subChart = GetChart() ? GetChart()->GetXSubChart() : nullptr;
    XVariant built;
    drawing->GetRichText(built, subChart ? subChart->AsDataUnknown() : nullptr);
    if (built.GetKind() == xvText)
        out = built.GetText();
    if (out.isEmpty()) {
        // A host without a rich-text service: the stored rich text as it is.
        XVariant stored;
        drawing->GetValue(stored);
        if (stored.GetKind() == xvText)
            out = stored.GetText();
    }
}

CDRect CZTComment::GetRealInnerRect(CDRect &rect)
{
    const double margin = GetTextMargin();
    rect.DeflateRect(margin, margin);
    return rect;
}

CZTBox *CZTComment::ownerBox()
{
    IElementHost *chart = GetChart();
    XPtr<XObj> owner;
    CDrawingStyleReaders::Anchor(GetXDrawing(), &owner);
    auto *position = dynamic_cast<XChPosition *>(owner.Get());
    CZTGroupBox *node = chart && position ? chart->Finder().FindBox(position, 7) : nullptr;
    return node ? node->AsBox() : nullptr;
}

void CZTComment::buildOuterRects(const CDRect &inner)
{
    CZTBoxStyle style(GetXDrawing(), GetChart());
    m_outerRect = CZTShape::GetOuterRect(style, inner);
    m_authorRect = inner;
    m_authorRect.bottom = m_authorRect.top + m_authorSize.cy;
    m_textRect.top = m_authorRect.bottom + GetTextMargin();
    CDRect draw = m_outerRect;
    style.GetSizeWithShadow(draw);
    SetRect(draw);
}

void CZTComment::Layout()
{
    m_laidOut = false;
    m_authorRect = m_textRect = m_outerRect = CDRect();
    m_authorSize = CDSize();
    m_textOffset = 0.0;
    SetRect(CDRect());
    XChDrawing *drawing = GetXDrawing();
    CZTBox *box = drawing ? ownerBox() : nullptr;
    if (!box)
        return; // the chart shows no box for the comment: nothing to place it by
    IElementHost *chart = GetChart();
    const CZTBoxStyle style(drawing, chart);
    const CDRect stored = CDrawingStyleReaders::Rect(drawing);
    CDRect r(0, 0, stored.Width(), stored.Height());

    const CDRect mark = box->Rects().GetCommentRect(nullptr);
    const CZTBoxStyle boxStyle(box, false);
    r.OffsetRect(style.GetBorderWidth() + 0.25, mark.Height() / 2 + GetTextMargin() +
                                                    boxStyle.GetBorderWidth() +
                                                    style.GetBorderWidth() - 0.625);

    QString author = GetAuthorName();
    if (author.isEmpty())
        author = DefaultAuthorLabel(); // measured only
    m_authorSize = CTextDrawing::GetTextSize(author, m_authorStyle, 0.0);
    m_authorSize.cx += 2 * authorMargin;
    m_authorSize.cy += 2 * authorMargin;

    const double minHeight = std::max(m_authorSize.cy, minInnerHeight);
    if (r.Width() < m_authorSize.cx - commentEps || r.Height() < minHeight - commentEps) {
        const double width = std::max(r.Width(), m_authorSize.cx);
        const double height = std::max(r.Height(), minHeight);
        r.right = r.left + width;
        r.bottom = r.top + height;
    }
    r.top += m_authorSize.cy;

    QString text;
    GetViewString(text);
    CTextStyle textStyle(0);
    drawing->GetTextStyle(textStyle);
    if (!text.isEmpty() && commentMovesDown(textStyle)) {
        const zt::platform::Size dpi = CChartUnits::GetDCResolution();
        const zt::platform::Size available{static_cast<std::int32_t>(r.Width() * dpi.cx + 0.5),
                                           static_cast<std::int32_t>(r.Height() * dpi.cy + 0.5)};
        zt::platform::Size measured;
        if (dpi.cy > 0 && CRichHelper::GetRTFSize(textStyle, text, available, measured)) {
            const double textHeight = double(measured.cy) / dpi.cy;
            const double spare = r.Height() - textHeight;
            if (spare > commentEps)
                m_textOffset =
                    (textStyle.m_alignment & CTextStyle::alignVertMask) == CTextStyle::alignMiddle
                        ? spare / 2
                        : spare;
        }
    }
    m_textRect = r;

    r.top -= m_authorSize.cy;
    r.InflateRect(GetTextMargin(), GetTextMargin());
    buildOuterRects(r);
    m_laidOut = true;

    if (IsEnableOffset())
        Offset(GetObjOffset(chart)); // the balloon is placed relative to its box
}

void CZTComment::Offset(CDPoint delta)
{
    CDRect draw = GetDrawRect();
    draw.OffsetRect(delta);
    SetRect(draw);
    m_textRect.OffsetRect(delta);
    m_outerRect.OffsetRect(delta);
    m_authorRect.OffsetRect(delta);
}

void CZTComment::SetEditRect(CZTView *view, CDRect rect, bool flag)
{
    (void)flag;
    const CDRect before = GetDrawRect();
    m_textRect = rect;
    CDRect inner = rect;
    inner.top -= m_authorSize.cy;
    inner.InflateRect(GetTextMargin(), GetTextMargin());
    buildOuterRects(inner);
    CZTViewRepaint::Repaint(view, {GetDrawRect(), before}, repaintMargin);
}

void CZTComment::PostEditLayout(CZTView *view)
{
    const CDRect before = GetDrawRect();
    Layout();
    CZTViewRepaint::Repaint(view, {GetDrawRect(), before}, repaintMargin);
}

// ---- visibility and the forced states ---------------------------------------------------

std::uint16_t CZTComment::GetForceFlags() const
{
    XChDrawing *drawing = GetXDrawing();
    if (!drawing)
        return 0;
    std::uint16_t flags = 0;
    for (const CCommentFlagBit &bit : commentFlagBits)
        if (drawing->Flags() & bit.drawing)
            flags |= bit.comment;
    return flags;
}

void CZTComment::setForceFlags(std::uint16_t flags)
{
    XChDrawing *drawing = GetXDrawing();
    if (!drawing)
        return;
    // The drawing style's two display flags carry the drawing's force-show and force-hide
    // bits; they live for the session and make no undo step.
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mFlag1 | CDrawingStyle::mFlag2);
    style.m_flag1 = (flags & forceShown) ? 1 : 0;
    style.m_flag2 = (flags & forceHidden) ? 1 : 0;
    drawing->SetProp(&style);
}

void CZTComment::ForceShowComment()
{
    if (!IsForceShowComment())
        setForceFlags(static_cast<std::uint16_t>((GetForceFlags() | forceShown) & ~forceHidden));
}

void CZTComment::ForceHideComment()
{
    if (!IsForceHideComment())
        setForceFlags(static_cast<std::uint16_t>((GetForceFlags() | forceHidden) & ~forceShown));
}

bool CZTComment::IsShown(CViewInfo *viewInfo)
{
    // Being edited: in edit mode within a pass of a chart view (which edits one element at a
    // time); without a view nothing is being edited.
    if (GetEditMode() && viewInfo && viewInfo->GetView())
        return true;
    if (IsSelect(viewInfo ? viewInfo->GetSelection() : nullptr))
        return true;
    IElementHost *chart = GetChart();
    if (chart && chart->Settings().IsShowComments() && !IsForceHideComment())
        return true;
    return IsForceShowComment();
}

// ---- hit tests ----------------------------------------------------------------------------

bool CZTComment::GetSelInfo(CSelectionInfo &info)
{
    info.m_rect = m_outerRect;
    return true;
}

bool CZTComment::PtIn(CDPoint point, CViewInfo *viewInfo)
{
    return m_laidOut && IsShown(viewInfo) && m_outerRect.PtInRect(point);
}

int CZTComment::PtInSelector(CDPoint point, CViewInfo *viewInfo)
{
    if (!m_laidOut || !viewInfo || !IsSelect(viewInfo->GetSelection()))
        return 0;
    const int half = CChartUnits::GetSelSquareSize();
    const CDSize size = viewInfo->GetABSSize(half, half);
    for (int handle = 1; handle <= 8; ++handle) {
        if (CSelectionInfo::GetSelTrackRect(m_outerRect, size, EHitTestType(handle))
                .PtInRect(point))
            return handle;
    }
    return 0;
}

CElHitTestInfo *CZTComment::CreateElHitTestInfo(CDPoint point, EHitTestType type,
                                                CViewInfo *viewInfo)
{
    auto *info = new CRectHitTestInfo();
    info->SetType(type);
    if (type != htBody)
        return info;
    const int half = CChartUnits::GetSelSquareSize();
    const CDSize size = viewInfo ? viewInfo->GetABSSize(half, half) : CDSize();
    CDRect inside = m_outerRect;
    inside.DeflateRect(size.cx / 2, size.cy / 2);
    info->SetType(inside.PtInRect(point) && m_textRect.PtInRect(point) ? htText : commentFrameHit);
    return info;
}

CZTEditor *CZTComment::CreateEditor(CZTView *view)
{
    return CZTEditorMaker::Make(CZTEditorMaker::EEditorKind::Comment, this, view);
}

} // namespace kvx
