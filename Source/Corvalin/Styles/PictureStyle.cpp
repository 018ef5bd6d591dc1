#include "Corvalin/Styles/PictureStyle.h"

#include "Corvalin/Styles/StyleRecord_p.h"

#include <cmath>

namespace kvx {

namespace {

// Scale and rectangle coordinates are equal within a millionth.
bool closeEnough(double a, double b)
{
    return std::fabs(a - b) <= 1e-6;
}

bool sameSize(const CDSize &a, const CDSize &b)
{
    return closeEnough(a.cx, b.cx) && closeEnough(a.cy, b.cy);
}

bool sameRect(const CDRect &a, const CDRect &b)
{
    return closeEnough(a.left, b.left) && closeEnough(a.top, b.top) &&
           closeEnough(a.right, b.right) && closeEnough(a.bottom, b.bottom);
}

} // namespace

std::int32_t CZtImageStyle::differingMembers(const CZtImageStyle &other, std::int32_t mask) const
{
    std::int32_t differing = 0;
    // The rectangle is compared whatever the size mode says.
    if ((mask & mSize) && (m_sizeMode != other.m_sizeMode || !sameSize(m_scale, other.m_scale) ||
                           !sameRect(m_rect, other.m_rect)))
        differing |= mSize;
    if ((mask & mKeepAspect) && m_keepAspect != other.m_keepAspect)
        differing |= mKeepAspect;
    if ((mask & mSecondFlag) && m_secondFlag != other.m_secondFlag)
        differing |= mSecondFlag;
    if ((mask & mFrameStyle) && m_frameStyle != other.m_frameStyle)
        differing |= mFrameStyle;
    if ((mask & mFrameColor) && m_frameColor != other.m_frameColor)
        differing |= mFrameColor;
    if ((mask & mFramePattern) && m_framePattern != other.m_framePattern)
        differing |= mFramePattern;
    if ((mask & mBackground) && !m_background.IsEqual(other.m_background))
        differing |= mBackground;
    if ((mask & mAlignment) && m_alignment != other.m_alignment)
        differing |= mAlignment;
    return differing;
}

void CZtImageStyle::IntersectMembers(const CZtImageStyle &other)
{
    IntersectRecord(*this, other, &CZtImageStyle::differingMembers);
}

void CZtImageStyle::AssignMembers(const CZtImageStyle &other)
{
    if (this == &other)
        return;
    m_members = other.m_members;
    CopyMemberValues(other, AllMembers);
}

void CZtImageStyle::CompleteMembers(const CZtImageStyle &other)
{
    const std::int32_t missing = other.m_members & ~m_members;
    CopyMemberValues(other, missing);
    m_members |= missing & AllMembers;
}

bool CZtImageStyle::EqualMembers(const CZtImageStyle &other) const
{
    return EqualRecords(*this, other, &CZtImageStyle::differingMembers);
}

void CZtImageStyle::CopyMemberValues(const CZtImageStyle &other, std::int32_t mask)
{
    if (this == &other)
        return;
    if (mask & mSize) {
        m_sizeMode = other.m_sizeMode;
        m_scale = other.m_scale;
        m_rect = other.m_rect;
    }
    if (mask & mKeepAspect)
        m_keepAspect = other.m_keepAspect;
    if (mask & mSecondFlag)
        m_secondFlag = other.m_secondFlag;
    if (mask & mFrameStyle)
        m_frameStyle = other.m_frameStyle;
    if (mask & mFrameColor)
        m_frameColor = other.m_frameColor;
    if (mask & mFramePattern)
        m_framePattern = other.m_framePattern;
    if (mask & mBackground)
        m_background = other.m_background;
    if (mask & mAlignment)
        m_alignment = other.m_alignment;
}

double CZtImageStyle::HorizontalOffset(std::uint8_t alignment, double width, double placeWidth)
{
    switch (alignment & alignHorzMask) {
    case alignRight:
        return placeWidth - width;
    case alignCentre:
        return (placeWidth - width) / 2.0;
    default:
        return 0.0;
    }
}

double CZtImageStyle::VerticalOffset(std::uint8_t alignment, double height, double placeHeight)
{
    switch (alignment & alignVertMask) {
    case alignBottom:
        return placeHeight - height;
    case alignMiddle:
        return (placeHeight - height) / 2.0;
    default:
        return 0.0;
    }
}

bool CPictureImage::sameSource(const CPictureImage &other) const
{
    return m_sourceKind == other.m_sourceKind && m_dataFormat == other.m_dataFormat &&
           m_data == other.m_data && m_sourceText == other.m_sourceText;
}

void CPictureImage::IntersectMembers(const CPictureImage &other)
{
    m_members &= other.m_members & AllMembers;
    if ((m_members & mSource) && !sameSource(other))
        m_members = 0;
}

void CPictureImage::AssignMembers(const CPictureImage &other)
{
    if (this == &other)
        return;
    m_members = other.m_members;
    CopyMemberValues(other, AllMembers);
}

void CPictureImage::CompleteMembers(const CPictureImage &other)
{
    if (other.m_members & ~m_members)
        AssignMembers(other);
}

bool CPictureImage::EqualMembers(const CPictureImage &other) const
{
    if (m_members != other.m_members)
        return false;
    return !(m_members & mSource) || sameSource(other);
}

void CPictureImage::CopyMemberValues(const CPictureImage &other, std::int32_t mask)
{
    if (this == &other || !(mask & mSource))
        return;
    m_sourceKind = other.m_sourceKind;
    m_dataFormat = other.m_dataFormat;
    m_data = other.m_data;
    m_sourceText = other.m_sourceText;
}

namespace {

void copyBit(std::uint32_t &word, std::uint32_t from, std::uint32_t bit)
{
    word = (word & ~bit) | (from & bit);
}

} // namespace

std::int32_t CPictureStyle::differingMembers(const CPictureStyle &other, std::int32_t mask) const
{
    const std::uint32_t changed = m_picture ^ other.m_picture;
    std::int32_t differing = 0;
    if ((mask & mStretched) && (changed & bitStretched))
        differing |= mStretched;
    if ((mask & mFrameUnlocked) && (changed & bitFrameUnlocked))
        differing |= mFrameUnlocked;
    if ((mask & mScaleMode) && (changed & bitScaleMode))
        differing |= mScaleMode;
    if ((mask & mAlignment) && (changed & alignmentMask))
        differing |= mAlignment;
    if ((mask & mSize) &&
        !(NearlyEqual(m_sizeX, other.m_sizeX) && NearlyEqual(m_sizeY, other.m_sizeY)))
        differing |= mSize;
    return differing;
}

void CPictureStyle::IntersectMembers(const CPictureStyle &other)
{
    IntersectRecord(*this, other, &CPictureStyle::differingMembers);
}

void CPictureStyle::AssignMembers(const CPictureStyle &other)
{
    if (this == &other)
        return;
    m_members = other.m_members & AllMembers;
    m_picture = other.m_picture;
    m_sizeX = other.m_sizeX;
    m_sizeY = other.m_sizeY;
    m_color = other.m_color;
}

void CPictureStyle::CompleteMembers(const CPictureStyle &other)
{
    const std::int32_t missing = other.m_members & ~m_members;
    CopyMemberValues(other, missing);
    m_members |= missing & AllMembers;
}

bool CPictureStyle::EqualMembers(const CPictureStyle &other) const
{
    return EqualRecords(*this, other, &CPictureStyle::differingMembers);
}

void CPictureStyle::CopyMemberValues(const CPictureStyle &other, std::int32_t mask)
{
    if (this == &other)
        return;
    if (mask & mStretched)
        copyBit(m_picture, other.m_picture, bitStretched);
    if (mask & mFrameUnlocked)
        copyBit(m_picture, other.m_picture, bitFrameUnlocked);
    if (mask & mScaleMode)
        copyBit(m_picture, other.m_picture, bitScaleMode);
    if (mask & mAlignment)
        copyBit(m_picture, other.m_picture, alignmentMask);
    if (mask & mSize) {
        m_sizeX = other.m_sizeX;
        m_sizeY = other.m_sizeY;
    }
}

} // namespace kvx
