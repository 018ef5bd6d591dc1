#include "Tessarin/BoxContent/ZTExtField.h"

namespace kvx {

namespace {

/// The properties present in `over` replace those of `style`; the others stay.
template <class Style> void layStyleOver(Style &style, const Style &over)
{
    style.CopyMemberValues(over, over.m_members);
    style.m_members |= over.m_members;
}

} // namespace

CZTExtField::CZTExtField(CZTContentBox *box, kvxl6::ILSField *item, CZTBoxLayoutInfo *info,
                         XChField *field)
    : CZTField(box, item, info, field)
{}

template <class Style>
void CZTExtField::layOverOwn(Style &style, const Style &conditional, const Style &plain)
{
    if (m_smartField)
        layStyleOver(style, conditional);
    layStyleOver(style, plain);
}

void CZTExtField::GetTextStyle(CTextStyle &style)
{
    CZTField::GetTextStyle(style);
    layOverOwn(style, m_condTextFormat, m_textFormat);
}

void CZTExtField::GetTextShadow(CShadowStyle &style)
{
    CZTField::GetTextShadow(style);
    layOverOwn(style, m_condShadowFormat, m_shadowFormat);
}

bool CZTExtField::GetImageStyle(CZtImageStyle &style)
{
    CZTField::GetImageStyle(style);
    layOverOwn(style, m_condImageStyle, m_imageStyle);
    return true;
}

void CZTExtField::GetImageShadow(CShadowStyle &style)
{
    CZTField::GetImageShadow(style);
    layOverOwn(style, m_condImageShadow, m_imageShadow);
}

kvxpu::IPUPicture *CZTExtField::GetPicture()
{
    return m_picture ? m_picture : CZTField::GetPicture();
}

void CZTExtField::SetSideStyles(const CBoxStyle *styles)
{
    if (!styles)
        return;
    for (std::size_t side = 0; side < m_sideStyles.size(); ++side)
        m_sideStyles[side] = styles[side];
}

void CZTExtField::SetCondSideStyles(const CBoxStyle *styles)
{
    if (!styles)
        return;
    for (std::size_t side = 0; side < m_condSideStyles.size(); ++side)
        m_condSideStyles[side] = styles[side];
}

} // namespace kvx
