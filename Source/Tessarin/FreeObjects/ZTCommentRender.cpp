// A comment balloon painted on the canvas: its shadow in layer 0, its background in layer 3,
// the author band (a salmon fill with the author's name), the border over the band, then the
// comment's rich text. Nothing is painted for a comment that is not shown, not visible, not
// laid out (its box is missing) or wholly outside the canvas's visible region, nor for a pass
// that does not draw comments. The view information's render layer is put back.

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Drawing/TextDrawing.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "Tessarin/RichText/RichHelper.h"
#include "Tessarin/Views/RenderLayerScope.h"
#include "Tessarin/Views/ViewInfo.h"

namespace kvx {

namespace {

zt::gfx::RectF commentRenderRect(const CDRect &r)
{
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

/// The author band's fill: opaque RGB(255, 130, 132).
constexpr std::uint32_t commentAuthorBand = 0x8482FF; // a colour reference: red in the low byte

} // namespace

void CZTComment::Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    if (!graphics || !m_laidOut)
        return;
    if (viewInfo && !viewInfo->IsDrawComments())
        return;
    if (!IsShown(viewInfo) || !IsVisible() ||
        !graphics->isVisible(commentRenderRect(GetDrawRect())))
        return;
    if (!viewInfo)
        return; // the balloon is drawn only in a pass with view information
    XChDrawing *drawing = GetXDrawing();
    IElementHost *chart = GetChart();
    CZTBoxStyle style(drawing, chart);
    const CDRect rect = m_outerRect;
    {
        CRenderLayerScope layer(viewInfo);
        viewInfo->SetRenderLayer(zrlShadows);
        style.Draw(*graphics, viewInfo, rect, true, false);
        viewInfo->SetRenderLayer(zrlBoxes);
        style.SetDrawMode(zbdmBackgroundOnly);
        style.Draw(*graphics, viewInfo, rect, true, false);

        graphics->fillRectangle(
            zt::gfx::Brush::solid(zt::gfx::Color::fromColorRef(commentAuthorBand)),
            commentRenderRect(m_authorRect));
        const QString author = GetAuthorName();
        if (!author.isEmpty()) {
            CDRect band = m_authorRect;
            band.DeflateRect(authorMargin, authorMargin);
            CTextDrawing::DrawTextW(graphics, viewInfo, author, commentRenderRect(band),
                                    m_authorStyle, nullptr, false, -1, false);
        }

        style.SetDrawMode(zbdmBorderOnly);
        style.Draw(*graphics, viewInfo, rect, true, false);
    }
    if (GetEditMode())
        return; // the editor shows the text
    QString text;
    GetViewString(text);
    if (text.isEmpty())
        return;
    CTextStyle textStyle(0);
    drawing->GetTextStyle(textStyle);
    CDRect textRect = m_textRect;
    const int vertical = textStyle.m_alignment & CTextStyle::alignVertMask;
    if (vertical == CTextStyle::alignMiddle || vertical == CTextStyle::alignBottom)
        textRect.OffsetRect(0, m_textOffset);
    CShadowStyle shadow(0);
    const bool shadowed = drawing->GetTextShadowStyle(shadow);
    const bool exact = viewInfo->IsPreviewMode() || viewInfo->IsPrinting() ||
                       viewInfo->IsDCMetafile() || viewInfo->IsScaleMPO();
    CRichHelper::DrawRTFText(graphics, textStyle, text, textRect, viewInfo->GetViewZoom(), exact,
                             shadowed ? &shadow : nullptr, false);
}

} // namespace kvx
