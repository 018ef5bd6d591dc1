#include "Tessarin/Boxes/ExtZTBox.h"

#include "Platform/Canvas/Canvas.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Boxes/BoxSupport.h"
#include "Tessarin/Boxes/ZTBoxPainter.h"

namespace kvx {

CExtZTBox::CExtZTBox(IElementHost *chart, CZTGroupBox *parent, XChPosition *position, int level)
    : CZTBox(chart, parent, position, level)
{}

void CExtZTBox::SetPosLayout(const CPosLayout *layout)
{
    if (layout)
        m_posLayout.emplace(*layout);
    else
        m_posLayout.reset();
}

void CExtZTBox::SetMargins(const CDRect *margins)
{
    if (margins)
        m_margins = *margins;
    else
        m_margins.reset();
}

const CPosLayout *CExtZTBox::layoutWith(std::int32_t member) const
{
    return m_posLayout && (m_posLayout->m_members & member) ? &*m_posLayout : nullptr;
}

bool CExtZTBox::IsRecAutoWidth()
{
    if (const CPosLayout *layout = layoutWith(CPosLayout::mAutoWidth))
        return layout->HasOption(poAutoWidth);
    return CZTBox::IsRecAutoWidth();
}

bool CExtZTBox::IsRecAutoHeight()
{
    if (const CPosLayout *layout = layoutWith(CPosLayout::mAutoHeight))
        return layout->HasOption(poAutoHeight);
    return CZTBox::IsRecAutoHeight();
}

bool CExtZTBox::IsRecFixedSize()
{
    if (const CPosLayout *layout = layoutWith(CPosLayout::mFixedSize))
        return layout->HasOption(poFixedSize);
    return IsFixedSize();
}

CDSize CExtZTBox::GetMinSize(bool withConditionalFormats)
{
    const CPosLayout *layout = layoutWith(CPosLayout::mBoxSize);
    if (!layout)
        return CZTBox::GetMinSize(withConditionalFormats);
    CDSize size = layout->m_boxSize;
    // As for a plain box, only the automatic width is tested, for both sides.
    if (IsAutoWidth()) {
        if (GetLayoutFlags() & lfAutoWidthDropped)
            size.cx = 0;
        if (GetLayoutFlags() & lfAutoHeightDropped)
            size.cy = 0;
    }
    return size;
}

double CExtZTBox::GetMaxSize(bool withConditionalFormats)
{
    if (const CPosLayout *layout = layoutWith(CPosLayout::mBoxSize))
        return layout->m_maxWidth;
    return CZTBox::GetMaxSize(withConditionalFormats);
}

CDRect CExtZTBox::GetMargins()
{
    return m_margins ? *m_margins : CZTBox::GetMargins();
}

CDRect CExtZTBox::GetDefMargins() const
{
    return m_margins ? *m_margins : CZTBox::GetDefMargins();
}

double CExtZTBox::GetMargin(int side)
{
    if (!m_margins)
        return CZTBox::GetMargin(side);
    switch (side) {
    case 0:
        return m_margins->left;
    case 1:
        return m_margins->top;
    case 2:
        return m_margins->right;
    case 3:
        return m_margins->bottom;
    default:
        return 0.0;
    }
}

void CExtZTBox::CorrectMargin(int side, double value)
{
    if (!m_margins) {
        CZTBox::CorrectMargin(side, value);
        return;
    }
    double *sides[] = {&m_margins->left, &m_margins->top, &m_margins->right, &m_margins->bottom};
    if (side < 0 || side > 3)
        return;
    double &margin = *sides[side];
    if (value >= margin)
        margin = value;
}

void CExtZTBox::SetBoxStyle(const CBoxStyle *style)
{
    if (style)
        m_boxStyle.emplace(*style);
    else
        m_boxStyle.reset();
}

void CExtZTBox::SetShadowStyle(const CShadowStyle *shadow)
{
    if (shadow)
        m_shadowStyle.emplace(*shadow);
    else
        m_shadowStyle.reset();
}

void CExtZTBox::GetBoxStyle(CBoxStyle &style) const
{
    CBoxStyle own(CBoxStyle::AllMembers);
    CZTBox::GetBoxStyle(own);
    if (!m_boxStyle) {
        style = own;
        return;
    }
    style = *m_boxStyle;
    CompleteBoxStyle(style, own);
}

void CExtZTBox::Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    if (!graphics)
        return;
    graphics->setPageUnit(zt::gfx::PageUnit::Inch);
    if (!m_boxStyle) {
        Painter().DrawBox(graphics, viewInfo, false);
    } else {
        CZTBoxStyle drawing(*m_boxStyle, GetChart());
        const CZTBoxStyle own(this, false);
        CompleteBoxStyle(drawing.BoxStyle(), own.BoxStyle());
        static_cast<CShadowStyle &>(drawing) =
            m_shadowStyle ? *m_shadowStyle : static_cast<const CShadowStyle &>(own);
        drawing.Init2();
        drawing.Draw(*graphics, viewInfo, GetBorderRect(false), true, false);
    }
    // Then the content the box was laid out with, over its frame.
    if (CZTBoxLayoutInfo *content = GetBoxLayoutInfo())
        content->Render(graphics, viewInfo);
}

} // namespace kvx
