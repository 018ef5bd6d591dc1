#include "Tessarin/Pages/ZTBookPageText.h"

#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Tessarin/Drawing/TextDrawing.h"

namespace kvx {

void CZTBookPageText::Draw(zt::gfx::Canvas *graphics, CViewInfo *viewInfo, const QString &text,
                           const CDRect &rect, const CTextStyle &style, bool clip)
{
    const zt::gfx::RectF layout{rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top};
    int token = 0;
    if (clip) {
        token = graphics->save();
        graphics->setClip(layout, zt::gfx::CombineMode::Replace);
    }
    CTextDrawing::DrawTextW(graphics, viewInfo, text, layout, style, nullptr, true, -1, false);
    if (clip)
        graphics->restore(token);
}

void CZTBookPageText::DrawPageNumbers(zt::gfx::Canvas *graphics, CViewInfo *viewInfo,
                                      const QString &text, const CDRect &rect, CTextStyle &style)
{
    const std::uint8_t kept = style.m_alignment;
    style.m_alignment = kPageNumberAlignment;
    Draw(graphics, viewInfo, text, rect, style, false);
    style.m_alignment = kept;
}

CDSize CZTBookPageText::LineSize(const QString &text, const CTextStyle &style)
{
    CTextStyle line(style);
    line.m_wordWrap = 0;
    return CTextDrawing::GetTextSize(text, line, -1.0);
}

double CZTBookPageText::LineWidth(const QString &text, const CTextStyle &style)
{
    return LineSize(text, style).cx;
}

} // namespace kvx
