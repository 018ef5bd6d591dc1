#include "Corvalin/Styles/ProfileItemStyle.h"

#include "Corvalin/Styles/StyleMembers.h"

namespace kvx {

namespace profileitemstylemembers {

// The members held by value or shared; the owned display properties are handled one by one.
constexpr StyleMember<CProfileItemStyle> kProfileItemPlainMembers[] = {
    member<&CProfileItemStyle::m_itemFlag>(CProfileItemStyle::mItemFlag),
    member<&CProfileItemStyle::m_itemValue>(CProfileItemStyle::mItemValue),
    member<&CProfileItemStyle::m_firstBackground>(CProfileItemStyle::mFirstBackground),
    member<&CProfileItemStyle::m_secondBackground>(CProfileItemStyle::mSecondBackground),
    member<&CProfileItemStyle::m_firstText>(CProfileItemStyle::mFirstText),
    member<&CProfileItemStyle::m_secondText>(CProfileItemStyle::mSecondText),
    member<&CProfileItemStyle::m_firstSource>(CProfileItemStyle::mFirstSource),
    member<&CProfileItemStyle::m_secondSource>(CProfileItemStyle::mSecondSource),
    member<&CProfileItemStyle::m_lastFlag>(CProfileItemStyle::mLastFlag),
};

/// The four owned display properties of a record with their bits.
struct DisplayProperty
{
    std::int32_t bit;
    XProperty *(*of)(const CProfileItemStyle &);
};

template <auto Member> XProperty *displayPropertyOf(const CProfileItemStyle &style)
{
    return (style.*Member).Get();
}

constexpr DisplayProperty kProfileItemDisplayProperties[] = {
    {CProfileItemStyle::mFirstPictureStyle,
     &displayPropertyOf<&CProfileItemStyle::m_firstPictureStyle>},
    {CProfileItemStyle::mFirstPictureShadow,
     &displayPropertyOf<&CProfileItemStyle::m_firstPictureShadow>},
    {CProfileItemStyle::mSecondPictureStyle,
     &displayPropertyOf<&CProfileItemStyle::m_secondPictureStyle>},
    {CProfileItemStyle::mSecondPictureShadow,
     &displayPropertyOf<&CProfileItemStyle::m_secondPictureShadow>},
};

} // namespace profileitemstylemembers

using profileitemstylemembers::kProfileItemDisplayProperties;
using profileitemstylemembers::kProfileItemPlainMembers;

CProfileItemStyle::CProfileItemStyle(std::int32_t members)
    : m_members(members & AllMembers)
{
    makeDisplayProperties();
}

CProfileItemStyle::CProfileItemStyle(const CProfileItemStyle &other)
    : CStyle(other)
    , m_members(0)
{
    makeDisplayProperties();
    AssignMembers(other);
}

CProfileItemStyle &CProfileItemStyle::operator=(const CProfileItemStyle &other)
{
    AssignMembers(other);
    return *this;
}

CProfileItemStyle::~CProfileItemStyle() = default;

void CProfileItemStyle::makeDisplayProperties()
{
    m_firstPictureStyle = XPtr<PictureStyleProp>(new PictureStyleProp);
    m_firstPictureShadow = XPtr<PictureShadowProp>(new PictureShadowProp);
    m_secondPictureStyle = XPtr<PictureStyleProp>(new PictureStyleProp);
    m_secondPictureShadow = XPtr<PictureShadowProp>(new PictureShadowProp);
}

void CProfileItemStyle::IntersectMembers(const CProfileItemStyle &other)
{
    m_members &= other.m_members & AllMembers;
    m_members &= ~DifferingRecordMembers(kProfileItemPlainMembers, *this, other,
                                         m_members & plainMembers, true);
    if (this == &other)
        return;
    for (const auto &display : kProfileItemDisplayProperties) {
        XProperty *own = display.of(*this);
        own->Intersect(*display.of(other));
        if (own->GetMembers() == 0)
            m_members &= ~display.bit;
    }
}

void CProfileItemStyle::AssignMembers(const CProfileItemStyle &other)
{
    if (this == &other)
        return;
    m_members = other.m_members & AllMembers;
    CopyMemberValues(other, AllMembers);
}

void CProfileItemStyle::CompleteMembers(const CProfileItemStyle &other)
{
    if (this == &other)
        return;
    const std::int32_t missing = other.m_members & ~m_members & AllMembers;
    CopyRecordValues(kProfileItemPlainMembers, *this, other, missing & plainMembers);
    for (const auto &display : kProfileItemDisplayProperties)
        display.of(*this)->CompleteFrom(*display.of(other), 0);
    m_members |= missing;
}

bool CProfileItemStyle::EqualMembers(const CProfileItemStyle &other) const
{
    if (m_members != other.m_members)
        return false;
    if (DifferingRecordMembers(kProfileItemPlainMembers, *this, other, m_members & plainMembers))
        return false;
    for (const auto &display : kProfileItemDisplayProperties) {
        if ((m_members & display.bit) && !display.of(*this)->IsEqual(*display.of(other)))
            return false;
    }
    return true;
}

void CProfileItemStyle::CopyMemberValues(const CProfileItemStyle &other, std::int32_t mask)
{
    if (this == &other)
        return;
    CopyRecordValues(kProfileItemPlainMembers, *this, other, mask & plainMembers);
    for (const auto &display : kProfileItemDisplayProperties) {
        if (mask & display.bit)
            display.of(*this)->CopyFrom(*display.of(other));
    }
}

} // namespace kvx
