#include "Corvalin/Styles/BoxStyle.h"

#include "Corvalin/Styles/StyleMembers.h"

namespace kvx {

void CBackground::SetType(std::int32_t type)
{
    if (type < bkTransparent || type > bkPicture)
        type = bkSimple;
    m_type = type;
    m_color = 0xffffff;
    m_flags = 0;
    switch (type) {
    case bkTransparent:
        m_color = noColor;
        break;
    case bkGradient:
        m_gradientStyle = 0;
        m_gradientFlags = 0;
        m_gradientVariant = 0;
        m_secondColor = 0;
        break;
    case bkTexture:
        m_fitting = textureFitting;
        m_sizeX = 20.0 / 72.0;
        m_sizeY = 25.0 / 72.0;
        break;
    case bkPicture:
        m_fitting = pictureFitting;
        m_sizeX = 20.0 / 72.0;
        m_sizeY = 25.0 / 72.0;
        m_rectFlags = 0;
        m_rect = {};
        break;
    default:
        break;
    }
}

bool CBackground::IsEqual(const CBackground &other) const
{
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case bkTransparent:
        return true;
    case bkSimple:
        return m_color == other.m_color;
    case bkGradient:
        return m_flags == other.m_flags && m_color == other.m_color &&
               m_gradientStyle == other.m_gradientStyle &&
               m_gradientFlags == other.m_gradientFlags &&
               m_gradientVariant == other.m_gradientVariant && m_secondColor == other.m_secondColor;
    case bkTexture:
    case bkPicture:
        // Bit 11 of the fitting word only inverts a second picture flag that the drawing
        // does not use for comparing looks.
        return (m_flags & 0xc0) == (other.m_flags & 0xc0) && m_color == other.m_color &&
               (m_fitting & 0x7ff) == (other.m_fitting & 0x7ff) &&
               NearlyEqual(m_sizeX, other.m_sizeX) && NearlyEqual(m_sizeY, other.m_sizeY) &&
               m_picture.Equals(other.m_picture) && m_rectFlags == other.m_rectFlags &&
               (!(m_rectFlags & 1) || m_rect == other.m_rect);
    default:
        return false;
    }
}

namespace {

constexpr StyleMember<CBoxStyle> kBoxMembers[] = {
    member<&CBoxStyle::m_shape>(CBoxStyle::mShape),
    member<&CBoxStyle::m_background>(CBoxStyle::mBackground, ECompare::Own),
    member<&CBoxStyle::m_borderStyle>(CBoxStyle::mBorderStyle),
    member<&CBoxStyle::m_borderColor>(CBoxStyle::mBorderColor),
    member<&CBoxStyle::m_borderPattern>(CBoxStyle::mBorderPattern),
    member<&CBoxStyle::m_outerFigure>(CBoxStyle::mOuterFigure),
};

} // namespace

ZT_STYLE_RECORD_OPERATIONS(CBoxStyle, kBoxMembers)

} // namespace kvx
