#include "Corvalin/Styles/PictureStyle.h"

#include "Corvalin/Styles/StyleMembers.h"

namespace kvx {

namespace {

// The size member is the size mode, the scale and the rectangle together (the rectangle is
// compared whatever the size mode says); scale and rectangle are equal within a millionth.
constexpr StyleMember<CZtImageStyle> kImageMembers[] = {
    member<&CZtImageStyle::m_sizeMode>(CZtImageStyle::mSize),
    member<&CZtImageStyle::m_scale, &CDSize::cx>(CZtImageStyle::mSize, ECompare::Close),
    member<&CZtImageStyle::m_scale, &CDSize::cy>(CZtImageStyle::mSize, ECompare::Close),
    member<&CZtImageStyle::m_rect, &CDRect::left>(CZtImageStyle::mSize, ECompare::Close),
    member<&CZtImageStyle::m_rect, &CDRect::top>(CZtImageStyle::mSize, ECompare::Close),
    member<&CZtImageStyle::m_rect, &CDRect::right>(CZtImageStyle::mSize, ECompare::Close),
    member<&CZtImageStyle::m_rect, &CDRect::bottom>(CZtImageStyle::mSize, ECompare::Close),
    member<&CZtImageStyle::m_keepAspect>(CZtImageStyle::mKeepAspect),
    member<&CZtImageStyle::m_secondFlag>(CZtImageStyle::mSecondFlag),
    member<&CZtImageStyle::m_frameStyle>(CZtImageStyle::mFrameStyle),
    member<&CZtImageStyle::m_frameColor>(CZtImageStyle::mFrameColor),
    member<&CZtImageStyle::m_framePattern>(CZtImageStyle::mFramePattern),
    member<&CZtImageStyle::m_background>(CZtImageStyle::mBackground, ECompare::Own),
    member<&CZtImageStyle::m_alignment>(CZtImageStyle::mAlignment),
};

} // namespace

void CZtImageStyle::IntersectMembers(const CZtImageStyle &other)
{
    IntersectRecord(kImageMembers, *this, other);
}

void CZtImageStyle::AssignMembers(const CZtImageStyle &other)
{
    if (this == &other)
        return;
    m_members = other.m_members; // the whole word, as the other holds it
    CopyRecordValues(kImageMembers, *this, other, AllMembers);
}

void CZtImageStyle::CompleteMembers(const CZtImageStyle &other)
{
    CompleteRecord(kImageMembers, *this, other);
}

bool CZtImageStyle::EqualMembers(const CZtImageStyle &other) const
{
    return EqualRecords(kImageMembers, *this, other);
}

void CZtImageStyle::CopyMemberValues(const CZtImageStyle &other, std::int32_t mask)
{
    CopyRecordValues(kImageMembers, *this, other, mask);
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

// The colour is no member of its own: it travels only when a whole record is assigned.
constexpr StyleMember<CPictureStyle> kPictureMembers[] = {
    bits<&CPictureStyle::m_picture, CPictureStyle::bitStretched>(CPictureStyle::mStretched),
    bits<&CPictureStyle::m_picture, CPictureStyle::bitFrameUnlocked>(CPictureStyle::mFrameUnlocked),
    bits<&CPictureStyle::m_picture, CPictureStyle::bitScaleMode>(CPictureStyle::mScaleMode),
    bits<&CPictureStyle::m_picture, CPictureStyle::alignmentMask>(CPictureStyle::mAlignment),
    member<&CPictureStyle::m_sizeX>(CPictureStyle::mSize, ECompare::Nearly),
    member<&CPictureStyle::m_sizeY>(CPictureStyle::mSize, ECompare::Nearly),
};

} // namespace

void CPictureStyle::IntersectMembers(const CPictureStyle &other)
{
    IntersectRecord(kPictureMembers, *this, other);
}

void CPictureStyle::AssignMembers(const CPictureStyle &other)
{
    if (this == &other)
        return;
    m_picture = other.m_picture; // the whole word, bits of no member included
    m_color = other.m_color;
    AssignRecord(kPictureMembers, *this, other);
}

void CPictureStyle::CompleteMembers(const CPictureStyle &other)
{
    CompleteRecord(kPictureMembers, *this, other);
}

bool CPictureStyle::EqualMembers(const CPictureStyle &other) const
{
    return EqualRecords(kPictureMembers, *this, other);
}

void CPictureStyle::CopyMemberValues(const CPictureStyle &other, std::int32_t mask)
{
    CopyRecordValues(kPictureMembers, *this, other, mask);
}

void ImageStyleFromPicture(const CPictureStyle &picture, CZtImageStyle &image)
{
    std::int32_t members = 0;
    const std::uint32_t word = picture.m_picture;
    if ((picture.m_members & CPictureStyle::mScaleMode) &&
        (picture.m_members & CPictureStyle::mSize)) {
        if (word & CPictureStyle::bitScaleMode) {
            image.m_sizeMode = ismAutoFrame;
            image.m_scale = CDSize{picture.m_sizeX, picture.m_sizeY};
        } else {
            image.m_sizeMode = ismAutoScale;
            image.m_rect = CDRect{0.0, 0.0, picture.m_sizeX, picture.m_sizeY};
        }
        members |= CZtImageStyle::mSize;
    }
    if (picture.m_members & CPictureStyle::mStretched) {
        image.m_keepAspect = (word & CPictureStyle::bitStretched) ? 0 : 1;
        members |= CZtImageStyle::mKeepAspect;
    }
    if (picture.m_members & CPictureStyle::mFrameUnlocked) {
        image.m_secondFlag = (word & CPictureStyle::bitFrameUnlocked) ? 0 : 1;
        members |= CZtImageStyle::mSecondFlag;
    }
    if (picture.m_members & CPictureStyle::mAlignment) {
        image.m_alignment = static_cast<std::uint8_t>(word & CPictureStyle::alignmentMask);
        members |= CZtImageStyle::mAlignment;
    }
    image.m_members = members;
}

} // namespace kvx
