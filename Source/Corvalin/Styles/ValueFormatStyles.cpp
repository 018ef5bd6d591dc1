#include "Corvalin/Styles/ValueFormatStyles.h"

#include "Corvalin/Styles/StyleMembers.h"

namespace kvx {

// Integers compare exactly, separators and symbols as whole arrays of code units (what stands
// behind a terminating zero counts too).

namespace {

constexpr StyleMember<CDateTimeStyle> kDateTimeMembers[] = {
    member<&CDateTimeStyle::m_format>(CDateTimeStyle::mFormat),
};

constexpr StyleMember<CAmountStyle> kAmountMembers[] = {
    member<&CAmountStyle::m_grouping>(CAmountStyle::mGrouping),
    member<&CAmountStyle::m_thousandsSeparator>(CAmountStyle::mThousandsSeparator),
    member<&CAmountStyle::m_decimals>(CAmountStyle::mDecimals),
    member<&CAmountStyle::m_decimalSeparator>(CAmountStyle::mDecimalSeparator),
    member<&CAmountStyle::m_leadingDigits>(CAmountStyle::mLeadingDigits),
    member<&CAmountStyle::m_trailingZeros>(CAmountStyle::mTrailingZeros),
    member<&CAmountStyle::m_negativeFormat>(CAmountStyle::mNegativeFormat),
};

constexpr StyleMember<CMoneyStyle> kMoneyMembers[] = {
    member<&CMoneyStyle::m_grouping>(CMoneyStyle::mGrouping),
    member<&CMoneyStyle::m_thousandsSeparator>(CMoneyStyle::mThousandsSeparator),
    member<&CMoneyStyle::m_decimals>(CMoneyStyle::mDecimals),
    member<&CMoneyStyle::m_decimalSeparator>(CMoneyStyle::mDecimalSeparator),
    member<&CMoneyStyle::m_leadingDigits>(CMoneyStyle::mLeadingDigits),
    member<&CMoneyStyle::m_trailingZeros>(CMoneyStyle::mTrailingZeros),
    member<&CMoneyStyle::m_negativeFormat>(CMoneyStyle::mNegativeFormat),
    member<&CMoneyStyle::m_positiveFormat>(CMoneyStyle::mPositiveFormat),
    member<&CMoneyStyle::m_currencySymbol>(CMoneyStyle::mCurrencySymbol),
};

constexpr StyleMember<CFieldValStyle> kFieldValMembers[] = {
    member<&CFieldValStyle::m_link>(CFieldValStyle::mLink),
    member<&CFieldValStyle::m_flag>(CFieldValStyle::mFlag),
    member<&CFieldValStyle::m_mode>(CFieldValStyle::mMode),
    member<&CFieldValStyle::m_secondValue>(CFieldValStyle::mSecondValue),
};

constexpr StyleMember<CNameStyle> kNameMembers[] = {
    member<&CNameStyle::m_nameFormat>(CNameStyle::mNameFormat),
};

} // namespace

// Date and time -----------------------------------------------------------------------------

void CDateTimeStyle::IntersectMembers(const CDateTimeStyle &other)
{
    IntersectRecord(kDateTimeMembers, *this, other);
}

void CDateTimeStyle::AssignMembers(const CDateTimeStyle &other)
{
    AssignRecord(kDateTimeMembers, *this, other);
}

void CDateTimeStyle::CompleteMembers(const CDateTimeStyle &other)
{
    CompleteRecord(kDateTimeMembers, *this, other);
}

bool CDateTimeStyle::EqualMembers(const CDateTimeStyle &other) const
{
    return EqualRecords(kDateTimeMembers, *this, other);
}

void CDateTimeStyle::CopyMemberValues(const CDateTimeStyle &other, std::int32_t mask)
{
    CopyRecordValues(kDateTimeMembers, *this, other, mask);
}

// Amount ------------------------------------------------------------------------------------

void CAmountStyle::IntersectMembers(const CAmountStyle &other)
{
    IntersectRecord(kAmountMembers, *this, other);
}

void CAmountStyle::AssignMembers(const CAmountStyle &other)
{
    AssignRecord(kAmountMembers, *this, other);
}

void CAmountStyle::CompleteMembers(const CAmountStyle &other)
{
    CompleteRecord(kAmountMembers, *this, other);
}

bool CAmountStyle::EqualMembers(const CAmountStyle &other) const
{
    return EqualRecords(kAmountMembers, *this, other);
}

void CAmountStyle::CopyMemberValues(const CAmountStyle &other, std::int32_t mask)
{
    CopyRecordValues(kAmountMembers, *this, other, mask);
}

// Money -------------------------------------------------------------------------------------

void CMoneyStyle::IntersectMembers(const CMoneyStyle &other)
{
    IntersectRecord(kMoneyMembers, *this, other);
}

void CMoneyStyle::AssignMembers(const CMoneyStyle &other)
{
    AssignRecord(kMoneyMembers, *this, other);
}

void CMoneyStyle::CompleteMembers(const CMoneyStyle &other)
{
    CompleteRecord(kMoneyMembers, *this, other);
}

bool CMoneyStyle::EqualMembers(const CMoneyStyle &other) const
{
    return EqualRecords(kMoneyMembers, *this, other);
}

void CMoneyStyle::CopyMemberValues(const CMoneyStyle &other, std::int32_t mask)
{
    CopyRecordValues(kMoneyMembers, *this, other, mask);
}

// Field value -------------------------------------------------------------------------------

void CFieldValStyle::IntersectMembers(const CFieldValStyle &other)
{
    IntersectRecord(kFieldValMembers, *this, other);
}

void CFieldValStyle::AssignMembers(const CFieldValStyle &other)
{
    AssignRecord(kFieldValMembers, *this, other);
}

void CFieldValStyle::CompleteMembers(const CFieldValStyle &other)
{
    CompleteRecord(kFieldValMembers, *this, other);
}

bool CFieldValStyle::EqualMembers(const CFieldValStyle &other) const
{
    return EqualRecords(kFieldValMembers, *this, other);
}

void CFieldValStyle::CopyMemberValues(const CFieldValStyle &other, std::int32_t mask)
{
    CopyRecordValues(kFieldValMembers, *this, other, mask);
}

// Name --------------------------------------------------------------------------------------

bool CNameStyle::IsNameFormat(std::int32_t code)
{
    return code >= 0 && code <= lastNameFormat && code != 20 && code != 21 && code != 27 &&
           code != 28;
}

void CNameStyle::IntersectMembers(const CNameStyle &other)
{
    IntersectRecord(kNameMembers, *this, other);
}

void CNameStyle::AssignMembers(const CNameStyle &other)
{
    AssignRecord(kNameMembers, *this, other);
}

void CNameStyle::CompleteMembers(const CNameStyle &other)
{
    CompleteRecord(kNameMembers, *this, other);
}

bool CNameStyle::EqualMembers(const CNameStyle &other) const
{
    return EqualRecords(kNameMembers, *this, other);
}

void CNameStyle::CopyMemberValues(const CNameStyle &other, std::int32_t mask)
{
    CopyRecordValues(kNameMembers, *this, other, mask);
}

} // namespace kvx
