#include "Corvalin/Styles/LSBoxLayoutStyles.h"

#include "Corvalin/Styles/StyleMembers.h"

#include <cmath>

namespace kvx {

// Box layout ---------------------------------------------------------------------------------

namespace {

// A margin is equal within the layout tolerance and intersects when nearly equal.
template <double CDRect::*Side>
constexpr StyleMember<CLSBoxLayoutStyle> lsMarginRow(std::int32_t bit)
{
    return StyleMember<CLSBoxLayoutStyle>{
        bit, ECompare::Own, ECompare::Nearly,
        [](CLSBoxLayoutStyle &to, const CLSBoxLayoutStyle &from) {
            to.m_margins.*Side = from.m_margins.*Side;
        },
        [](const CLSBoxLayoutStyle &a, const CLSBoxLayoutStyle &b, ECompare rule) {
            const double x = a.m_margins.*Side;
            const double y = b.m_margins.*Side;
            if (rule == ECompare::Nearly)
                return NearlyEqual(x, y);
            return std::fabs(x - y) <= CLSBoxLayoutStyle::marginTolerance;
        }};
}

constexpr StyleMember<CLSBoxLayoutStyle> kLSBoxLayoutMembers[] = {
    lsMarginRow<&CDRect::top>(CLSBoxLayoutStyle::mTopMargin),
    lsMarginRow<&CDRect::left>(CLSBoxLayoutStyle::mLeftMargin),
    lsMarginRow<&CDRect::right>(CLSBoxLayoutStyle::mRightMargin),
    lsMarginRow<&CDRect::bottom>(CLSBoxLayoutStyle::mBottomMargin),
    member<&CLSBoxLayoutStyle::m_rows>(CLSBoxLayoutStyle::mRows),
    member<&CLSBoxLayoutStyle::m_columns>(CLSBoxLayoutStyle::mColumns),
    member<&CLSBoxLayoutStyle::m_setting1>(CLSBoxLayoutStyle::mSetting1),
    member<&CLSBoxLayoutStyle::m_setting2>(CLSBoxLayoutStyle::mSetting2),
    member<&CLSBoxLayoutStyle::m_setting3>(CLSBoxLayoutStyle::mSetting3),
};

} // namespace

ZT_STYLE_RECORD_OPERATIONS(CLSBoxLayoutStyle, kLSBoxLayoutMembers)

CLSBoxLayoutStyle CLSBoxLayoutStyle::DesignDefault()
{
    CLSBoxLayoutStyle layout(AllMembers);
    constexpr double twoPoints = 2.0 / 72.0;
    layout.m_margins = {twoPoints, twoPoints, twoPoints, twoPoints};
    layout.m_rows = 1;
    layout.m_columns = 1;
    return layout;
}

// Item ---------------------------------------------------------------------------------------

namespace {

constexpr StyleMember<CLSItemStyle> kLSItemMembers[] = {
    bits<&CLSItemStyle::m_options, std::uint32_t(lioOptionA)>(CLSItemStyle::mOptionA),
    bits<&CLSItemStyle::m_options, std::uint32_t(lioOptionB)>(CLSItemStyle::mOptionB),
    bits<&CLSItemStyle::m_options, std::uint32_t(lioOptionC)>(CLSItemStyle::mOptionC),
    bits<&CLSItemStyle::m_options, std::uint32_t(lioOptionD)>(CLSItemStyle::mOptionD),
    member<&CLSItemStyle::m_setting>(CLSItemStyle::mSetting),
    bits<&CLSItemStyle::m_options, std::uint32_t(lioValueMask)>(CLSItemStyle::mValue),
    member<&CLSItemStyle::m_size, &CDSize::cx>(CLSItemStyle::mSize, ECompare::Nearly),
    member<&CLSItemStyle::m_size, &CDSize::cy>(CLSItemStyle::mSize, ECompare::Nearly),
    member<&CLSItemStyle::m_data>(CLSItemStyle::mData),
};

} // namespace

void CLSItemStyle::IntersectMembers(const CLSItemStyle &other)
{
    IntersectRecord(kLSItemMembers, *this, other);
}

void CLSItemStyle::AssignMembers(const CLSItemStyle &other)
{
    AssignRecord(kLSItemMembers, *this, other);
    m_options = other.m_options;
}

void CLSItemStyle::CompleteMembers(const CLSItemStyle &other)
{
    CompleteRecord(kLSItemMembers, *this, other);
}

bool CLSItemStyle::EqualMembers(const CLSItemStyle &other) const
{
    return EqualRecords(kLSItemMembers, *this, other);
}

void CLSItemStyle::CopyMemberValues(const CLSItemStyle &other, std::int32_t mask)
{
    CopyRecordValues(kLSItemMembers, *this, other, mask);
}

} // namespace kvx
