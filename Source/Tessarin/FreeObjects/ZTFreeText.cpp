// A free box (text box, shape or picture) laid out, hit-tested and edited. Layout starts from
// the drawing's stored rectangle each time: a text box grows to its text (never shrinks) and
// writes the grown size back to the drawing, the outline adds the text margin, the shape and
// the border, the draw rectangle the shadow; then the box moves to its anchor and, unless it
// is anchored to a position, back onto the chart for this layout only. Text is measured at the
// screen's resolution in whole pixels, each distinct question once: the box keeps its answers
// (CFreeTextMeasure), so a layout that finds the text, its style and the box unchanged
// measures nothing.

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/AutoText/HFExpansion.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Elements/ElHitTestInfo.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/SelectionInfo.h"
#include "Tessarin/FreeObjects/DrawingStyleReaders.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/FreeObjects/FreeTextMeasure.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/FreeObjects/ZTFreeText.h"
#include "Tessarin/RichText/RichHelper.h"
#include "Tessarin/Shapes/ZTShape.h"
#include "Tessarin/Views/ViewInfo.h"
#include "Tessarin/Views/ZTEditorMaker.h"
#include "Tessarin/Views/ZTViewRepaint.h"

#include <cmath>
#include <memory>

namespace kvx {

namespace {

constexpr double freeTextEps = 1e-6;

/// Inches to whole screen pixels and back.
zt::platform::Size freeTextPixels(const CDSize &size)
{
    const zt::platform::Size dpi = CChartUnits::GetDCResolution();
    return {static_cast<std::int32_t>(std::lround(size.cx * dpi.cx)),
            static_cast<std::int32_t>(std::lround(size.cy * dpi.cy))};
}

CDSize freeTextInches(const zt::platform::Size &pixels)
{
    const zt::platform::Size dpi = CChartUnits::GetDCResolution();
    return {dpi.cx > 0 ? double(pixels.cx) / dpi.cx : 0.0,
            dpi.cy > 0 ? double(pixels.cy) / dpi.cy : 0.0};
}

} // namespace

bool CZTFreeObjBox::measureText(const CTextStyle &style, const QString &text,
                                const CDSize &available, CDSize &needed)
{
    if (!m_measure)
        m_measure = std::make_shared<CFreeTextMeasure>();
    zt::platform::Size pixels;
    if (!m_measure->Measure(style, text, freeTextPixels(available), pixels))
        return false;
    needed = freeTextInches(pixels);
    return true;
}

bool CFreeTextSupport::CarriesText(XChDrawing *drawing)
{
    const int type = drawing ? drawing->Type() : 0;
    return type == CDrawing::typeFreeText || type == CDrawing::typeLabel ||
           type == CDrawing::typeDate || type == CDrawing::typeLineLabel;
}

bool CFreeTextSupport::TextFit(XChDrawing *drawing)
{
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mFlag2);
    CDataUnknown *object = drawing;
    return object && object->GetProp(&style, true) && (style.m_members & CDrawingStyle::mFlag2) &&
           style.m_flag2 == 1;
}

CTextStyle CFreeTextSupport::MeasuringStyle(XChDrawing *drawing)
{
    CTextStyle style(0);
    if (drawing)
        drawing->GetTextStyle(style);
    if (TextFit(drawing)) {
        style.m_wordWrap = 0;
        style.m_members |= CTextStyle::mWordWrap;
    }
    return style;
}

QString CFreeTextSupport::ViewString(XChDrawing *drawing, IElementHost *chart,
                                     CHFExpansion *expansion)
{
    if (!CarriesText(drawing))
        return {};
    XChSubChart *subChart = chart ? chart->GetXSubChart() : nullptr;
    if (CDrawing::IsRichTextKind(drawing->Type())) {
        XVariant stored;
        drawing->GetValue(stored);
        QString rtf = stored.GetKind() == xvText ? stored.GetText() : QString();
        if (!rtf.isEmpty() && subChart) {
            CHFExpansion own;
            CRichHelper::ExposeTags(rtf, subChart, nullptr, expansion ? *expansion : own);
        }
        return rtf;
    }
    XVariant built;
    drawing->GetRichText(built, subChart ? subChart->AsDataUnknown() : nullptr);
    QString text = built.GetKind() == xvText ? built.GetText() : QString();
    if (text.isEmpty()) {
        // A host without a rich-text service: the plain text in the drawing's text style.
        XVariant plain;
        drawing->GetValue(plain);
        text = plain.GetKind() == xvText ? plain.GetText() : QString();
        if (!text.isEmpty()) {
            CTextStyle style(0);
            drawing->GetTextStyle(style);
            CRichHelper::ConvertTextToRTF(text, style);
        }
    }
    return text;
}

void CZTFreeObjBox::GetViewString(QString &out)
{
    out = CFreeTextSupport::ViewString(GetXDrawing(), GetChart(), nullptr);
}

namespace {
/// The stored text of a label (kind 4), empty for every other drawing.
QString freeTextStoredLabel(XChDrawing *drawing)
{
    if (!drawing || drawing->Type() != CDrawing::typeLabel)
        return {};
    XVariant stored;
    drawing->GetValue(stored);
    return stored.GetKind() == xvText ? stored.GetText() : QString();
}
} // namespace

bool CZTFreeObjBox::IsContainsDateTargets()
{
    const QString text = freeTextStoredLabel(GetXDrawing());
    return !text.isEmpty() && CRichHelper::IsRTFTextContainsDateTags(text);
}

bool CZTFreeObjBox::IsContainsMutableTags()
{
    const QString text = freeTextStoredLabel(GetXDrawing());
    return !text.isEmpty() && CRichHelper::IsRTFTextContainsMutableTags(text);
}

bool CZTFreeObjBox::GetFirstDateFormat(unsigned short &format)
{
    const QString text = freeTextStoredLabel(GetXDrawing());
    return !text.isEmpty() && CRichHelper::GetFirstDateFormat(text, format);
}

CDRect CZTFreeObjBox::GetRealInnerRect(CDRect &rect)
{
    if (CFreeTextSupport::CarriesText(GetXDrawing())) {
        const double margin = GetTextMargin();
        rect.DeflateRect(margin, margin);
    }
    return rect;
}

void CZTFreeObjBox::SetRealTextRect(const CDRect &rect)
{
    QString text;
    GetViewString(text);
    if (text.isEmpty()) {
        m_realTextRect = CDRect();
        return;
    }
    CDRect real = rect;
    const CTextStyle style = CFreeTextSupport::MeasuringStyle(GetXDrawing());
    CDSize needed;
    if (!measureText(style, text, rect.Size(), needed)) {
        m_realTextRect = real;
        return;
    }
    const double spareWidth = real.Width() - needed.cx;
    if (spareWidth > freeTextEps) {
        switch (style.m_alignment & 0x6) {
        case 6:
            real.left += spareWidth / 2;
            real.right -= spareWidth / 2;
            break;
        case 2:
            real.left += spareWidth;
            break;
        default:
            real.right -= spareWidth;
            break;
        }
    }
    const double spareHeight = real.Height() - needed.cy;
    if (spareHeight > freeTextEps) {
        const int vertical = style.m_alignment & 0x18;
        if (vertical == 0x18) {
            real.top += spareHeight / 2;
            real.bottom -= spareHeight / 2;
        } else if (vertical != 0) {
            real.top += spareHeight;
        } else {
            real.bottom -= spareHeight;
        }
    }
    m_realTextRect = real;
}

void CZTFreeObjBox::buildOuterRects()
{
    CZTBoxStyle style(GetXDrawing(), GetChart());
    CDRect outline = m_innerRect;
    if (CFreeTextSupport::CarriesText(GetXDrawing())) {
        const double margin = GetTextMargin();
        outline.InflateRect(margin, margin);
    }
    m_extRect = CZTShape::GetOuterRect(style, outline);
    CDRect draw = m_extRect;
    style.GetSizeWithShadow(draw);
    SetRect(draw);
}

void CZTFreeObjBox::Layout()
{
    XChDrawing *drawing = GetXDrawing();
    m_innerRect = drawing ? CDrawingStyleReaders::Rect(drawing) : CDRect();
    m_value = 0.0;
    m_realTextRect = CDRect();
    QString text;
    GetViewString(text);
    if (!text.isEmpty()) {
        const CTextStyle style = CFreeTextSupport::MeasuringStyle(drawing);
        CDSize needed;
        const CDSize box = m_innerRect.Size();
        if (measureText(style, text, box, needed)) {
            // The measured size in whole pixels: compare and grow in those.
            const CDSize offered = freeTextInches(freeTextPixels(box));
            if (needed.cx > offered.cx + freeTextEps || needed.cy > offered.cy + freeTextEps) {
                const double width = std::max(offered.cx, needed.cx);
                const double height = std::max(offered.cy, needed.cy);
                m_innerRect.right = m_innerRect.left + width;
                m_innerRect.bottom = m_innerRect.top + height;
                drawing->SetSize(width, height);
            }
        }
        SetRealTextRect(GetTextRect());
        const int vertical = style.m_alignment & 0x18;
        if (vertical == 0x18 || vertical == 0x8) {
            const CDRect textRect = GetTextRect();
            CDSize used;
            if (measureText(style, text, textRect.Size(), used)) {
                const double spare = textRect.Height() - used.cy;
                if (spare > freeTextEps)
                    m_value = vertical == 0x18 ? spare / 2 : spare;
            }
        }
    }
    buildOuterRects();
    IElementHost *chart = GetChart();
    if (!IsEnableOffset())
        return;
    Offset(GetObjOffset(chart));
    if (!chart || IsAnchorToPosition())
        return;
    const CDPoint move = OnChartMove(GetDrawRect(), chart->FreeObjectHost().Geometry().GetSize());
    if (std::fabs(move.x) > freeTextEps || std::fabs(move.y) > freeTextEps)
        Offset(move);
}

void CZTFreeObjBox::Offset(CDPoint delta)
{
    m_extRect.OffsetRect(delta);
    m_innerRect.OffsetRect(delta);
    m_realTextRect.OffsetRect(delta);
    CDRect draw = GetDrawRect();
    draw.OffsetRect(delta);
    SetRect(draw);
}

void CZTFreeObjBox::ResizeInner(const CDRect &inner)
{
    m_innerRect = inner;
    buildOuterRects();
}

void CZTFreeObjBox::SetEditRect(CZTView *view, CDRect rect, bool flag)
{
    (void)flag;
    const CDRect before = GetDrawRect();
    m_realTextRect = rect;
    ResizeInner(rect);
    CZTViewRepaint::Repaint(view, {GetDrawRect(), before}, editRepaintMargin);
}

void CZTFreeObjBox::PostEditLayout(CZTView *view)
{
    const CDRect before = GetDrawRect();
    Layout();
    CZTViewRepaint::Repaint(view, {GetDrawRect(), before}, editRepaintMargin);
}

bool CZTFreeObjBox::GetSelInfo(CSelectionInfo &info)
{
    info.m_rect = m_extRect;
    return true;
}

bool CZTFreeObjBox::PtIn(CDPoint point, CViewInfo *viewInfo)
{
    (void)viewInfo;
    CDRect outline = m_extRect;
    if (const double scale = UniformScale(); scale != 0.0) {
        outline.OffsetRect(GetUniformedMPOffset(scale));
        outline = CDRect(outline.left * scale, outline.top * scale, outline.right * scale,
                         outline.bottom * scale);
    }
    return outline.PtInRect(point);
}

bool CZTFreeObjBox::InRect(CDRect rect, CViewInfo *viewInfo)
{
    (void)viewInfo;
    return rect.PtInRect(m_extRect.left, m_extRect.top) &&
           rect.PtInRect(m_extRect.right, m_extRect.bottom);
}

int CZTFreeObjBox::PtInSelector(CDPoint point, CViewInfo *viewInfo)
{
    if (!viewInfo || !IsSelect(viewInfo->GetSelection()))
        return 0;
    const int half = CChartUnits::GetSelSquareSize();
    const CDSize size = viewInfo->GetABSSize(half, half);
    for (int handle = 1; handle <= 8; ++handle) {
        if (CSelectionInfo::GetSelTrackRect(m_extRect, size, EHitTestType(handle)).PtInRect(point))
            return handle;
    }
    return 0;
}

CElHitTestInfo *CZTFreeObjBox::CreateElHitTestInfo(CDPoint point, EHitTestType type,
                                                   CViewInfo *viewInfo)
{
    auto *info = new CRectHitTestInfo();
    info->SetType(type);
    if (type != htBody || !viewInfo)
        return info;
    const int half = CChartUnits::GetSelSquareSize();
    const CDSize size = viewInfo->GetABSSize(half, half);
    CDRect inside = m_extRect;
    inside.DeflateRect(size.cx / 2, size.cy / 2);
    if (!inside.PtInRect(point))
        info->SetType(htFrame);
    else if (CFreeTextSupport::CarriesText(GetXDrawing()))
        info->SetType(m_realTextRect.PtInRect(point) ? htText : htFrame);
    return info;
}

CZTEditor *CZTFreeObjBox::CreateEditor(CZTView *view)
{
    return CZTEditorMaker::Make(CZTEditorMaker::EEditorKind::FreeText, this, view);
}

} // namespace kvx
