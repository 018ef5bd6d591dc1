#include "Corvalin/Styles/BoxStyle.h"

#include "Corvalin/Styles/StyleRecord_p.h"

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

std::int32_t CBoxStyle::differingMembers(const CBoxStyle &other, std::int32_t mask) const
{
    std::int32_t differing = 0;
    if ((mask & mShape) && m_shape != other.m_shape)
        differing |= mShape;
    if ((mask & mBackground) && !m_background.IsEqual(other.m_background))
        differing |= mBackground;
    if ((mask & mBorderStyle) && m_borderStyle != other.m_borderStyle)
        differing |= mBorderStyle;
    if ((mask & mBorderColor) && m_borderColor != other.m_borderColor)
        differing |= mBorderColor;
    if ((mask & mBorderPattern) && m_borderPattern != other.m_borderPattern)
        differing |= mBorderPattern;
    if ((mask & mOuterFigure) && m_outerFigure != other.m_outerFigure)
        differing |= mOuterFigure;
    return differing;
}

void CBoxStyle::IntersectMembers(const CBoxStyle &other)
{
    IntersectRecord(*this, other, &CBoxStyle::differingMembers);
}

void CBoxStyle::AssignMembers(const CBoxStyle &other)
{
    AssignRecord(*this, other);
}

void CBoxStyle::CompleteMembers(const CBoxStyle &other)
{
    CompleteRecord(*this, other);
}

bool CBoxStyle::EqualMembers(const CBoxStyle &other) const
{
    return EqualRecords(*this, other, &CBoxStyle::differingMembers);
}

void CBoxStyle::CopyMemberValues(const CBoxStyle &other, std::int32_t mask)
{
    if (this == &other)
        return;
    if (mask & mShape)
        m_shape = other.m_shape;
    if (mask & mBackground)
        m_background = other.m_background;
    if (mask & mBorderStyle)
        m_borderStyle = other.m_borderStyle;
    if (mask & mBorderColor)
        m_borderColor = other.m_borderColor;
    if (mask & mBorderPattern)
        m_borderPattern = other.m_borderPattern;
    if (mask & mOuterFigure)
        m_outerFigure = other.m_outerFigure;
}

} // namespace kvx
