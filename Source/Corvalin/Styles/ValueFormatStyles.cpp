#include "Corvalin/Styles/ValueFormatStyles.h"

#include "Corvalin/Styles/StyleRecord_p.h"

namespace kvx {

namespace {

// The members that amounts and money share, compared alike: integers exactly, separators as
// whole arrays of code units (what stands behind a terminating zero counts too).
template <class Style>
std::int32_t differingNumberMembers(const Style &a, const Style &b, std::int32_t mask)
{
    std::int32_t differing = 0;
    if ((mask & Style::mGrouping) && a.m_grouping != b.m_grouping)
        differing |= Style::mGrouping;
    if ((mask & Style::mThousandsSeparator) && a.m_thousandsSeparator != b.m_thousandsSeparator)
        differing |= Style::mThousandsSeparator;
    if ((mask & Style::mDecimals) && a.m_decimals != b.m_decimals)
        differing |= Style::mDecimals;
    if ((mask & Style::mDecimalSeparator) && a.m_decimalSeparator != b.m_decimalSeparator)
        differing |= Style::mDecimalSeparator;
    if ((mask & Style::mLeadingDigits) && a.m_leadingDigits != b.m_leadingDigits)
        differing |= Style::mLeadingDigits;
    if ((mask & Style::mTrailingZeros) && a.m_trailingZeros != b.m_trailingZeros)
        differing |= Style::mTrailingZeros;
    if ((mask & Style::mNegativeFormat) && a.m_negativeFormat != b.m_negativeFormat)
        differing |= Style::mNegativeFormat;
    return differing;
}

template <class Style> void copyNumberMembers(Style &to, const Style &from, std::int32_t mask)
{
    if (mask & Style::mGrouping)
        to.m_grouping = from.m_grouping;
    if (mask & Style::mThousandsSeparator)
        to.m_thousandsSeparator = from.m_thousandsSeparator;
    if (mask & Style::mDecimals)
        to.m_decimals = from.m_decimals;
    if (mask & Style::mDecimalSeparator)
        to.m_decimalSeparator = from.m_decimalSeparator;
    if (mask & Style::mLeadingDigits)
        to.m_leadingDigits = from.m_leadingDigits;
    if (mask & Style::mTrailingZeros)
        to.m_trailingZeros = from.m_trailingZeros;
    if (mask & Style::mNegativeFormat)
        to.m_negativeFormat = from.m_negativeFormat;
}

} // namespace

// Date and time -----------------------------------------------------------------------------

void CDateTimeStyle::IntersectMembers(const CDateTimeStyle &other)
{
    m_members &= other.m_members & AllMembers;
    if ((m_members & mFormat) && !(m_format == other.m_format))
        m_members &= ~mFormat;
}

void CDateTimeStyle::AssignMembers(const CDateTimeStyle &other)
{
    AssignRecord(*this, other);
}

void CDateTimeStyle::CompleteMembers(const CDateTimeStyle &other)
{
    CompleteRecord(*this, other);
}

bool CDateTimeStyle::EqualMembers(const CDateTimeStyle &other) const
{
    return m_members == other.m_members && (!(m_members & mFormat) || m_format == other.m_format);
}

void CDateTimeStyle::CopyMemberValues(const CDateTimeStyle &other, std::int32_t mask)
{
    if ((mask & mFormat) && this != &other)
        m_format = other.m_format;
}

// Amount ------------------------------------------------------------------------------------

void CAmountStyle::IntersectMembers(const CAmountStyle &other)
{
    m_members &= other.m_members & AllMembers;
    m_members &= ~differingNumberMembers(*this, other, m_members);
}

void CAmountStyle::AssignMembers(const CAmountStyle &other)
{
    AssignRecord(*this, other);
}

void CAmountStyle::CompleteMembers(const CAmountStyle &other)
{
    CompleteRecord(*this, other);
}

bool CAmountStyle::EqualMembers(const CAmountStyle &other) const
{
    return m_members == other.m_members && differingNumberMembers(*this, other, m_members) == 0;
}

void CAmountStyle::CopyMemberValues(const CAmountStyle &other, std::int32_t mask)
{
    copyNumberMembers(*this, other, mask);
}

// Money -------------------------------------------------------------------------------------

namespace {

std::int32_t differingMoneyMembers(const CMoneyStyle &a, const CMoneyStyle &b, std::int32_t mask)
{
    std::int32_t differing = differingNumberMembers(a, b, mask);
    if ((mask & CMoneyStyle::mPositiveFormat) && a.m_positiveFormat != b.m_positiveFormat)
        differing |= CMoneyStyle::mPositiveFormat;
    if ((mask & CMoneyStyle::mCurrencySymbol) && a.m_currencySymbol != b.m_currencySymbol)
        differing |= CMoneyStyle::mCurrencySymbol;
    return differing;
}

} // namespace

void CMoneyStyle::IntersectMembers(const CMoneyStyle &other)
{
    m_members &= other.m_members & AllMembers;
    m_members &= ~differingMoneyMembers(*this, other, m_members);
}

void CMoneyStyle::AssignMembers(const CMoneyStyle &other)
{
    AssignRecord(*this, other);
}

void CMoneyStyle::CompleteMembers(const CMoneyStyle &other)
{
    CompleteRecord(*this, other);
}

bool CMoneyStyle::EqualMembers(const CMoneyStyle &other) const
{
    return m_members == other.m_members && differingMoneyMembers(*this, other, m_members) == 0;
}

void CMoneyStyle::CopyMemberValues(const CMoneyStyle &other, std::int32_t mask)
{
    copyNumberMembers(*this, other, mask);
    if (mask & mPositiveFormat)
        m_positiveFormat = other.m_positiveFormat;
    if (mask & mCurrencySymbol)
        m_currencySymbol = other.m_currencySymbol;
}

// Field value -------------------------------------------------------------------------------

namespace {

std::int32_t differingFieldValMembers(const CFieldValStyle &a, const CFieldValStyle &b,
                                      std::int32_t mask)
{
    std::int32_t differing = 0;
    if ((mask & CFieldValStyle::mLink) && !(a.m_link == b.m_link))
        differing |= CFieldValStyle::mLink;
    if ((mask & CFieldValStyle::mFlag) && a.m_flag != b.m_flag)
        differing |= CFieldValStyle::mFlag;
    if ((mask & CFieldValStyle::mMode) && a.m_mode != b.m_mode)
        differing |= CFieldValStyle::mMode;
    if ((mask & CFieldValStyle::mSecondValue) && !(a.m_secondValue == b.m_secondValue))
        differing |= CFieldValStyle::mSecondValue;
    return differing;
}

} // namespace

void CFieldValStyle::IntersectMembers(const CFieldValStyle &other)
{
    m_members &= other.m_members & AllMembers;
    m_members &= ~differingFieldValMembers(*this, other, m_members);
}

void CFieldValStyle::AssignMembers(const CFieldValStyle &other)
{
    AssignRecord(*this, other);
}

void CFieldValStyle::CompleteMembers(const CFieldValStyle &other)
{
    CompleteRecord(*this, other);
}

bool CFieldValStyle::EqualMembers(const CFieldValStyle &other) const
{
    return m_members == other.m_members && differingFieldValMembers(*this, other, m_members) == 0;
}

void CFieldValStyle::CopyMemberValues(const CFieldValStyle &other, std::int32_t mask)
{
    if (this == &other)
        return;
    if (mask & mLink)
        m_link = other.m_link;
    if (mask & mFlag)
        m_flag = other.m_flag;
    if (mask & mMode)
        m_mode = other.m_mode;
    if (mask & mSecondValue)
        m_secondValue = other.m_secondValue;
}

// Name --------------------------------------------------------------------------------------

bool CNameStyle::IsNameFormat(std::int32_t code)
{
    return code >= 0 && code <= lastNameFormat && code != 20 && code != 21 && code != 27 &&
           code != 28;
}

void CNameStyle::IntersectMembers(const CNameStyle &other)
{
    m_members &= other.m_members & AllMembers;
    if ((m_members & mNameFormat) && m_nameFormat != other.m_nameFormat)
        m_members &= ~mNameFormat;
}

void CNameStyle::AssignMembers(const CNameStyle &other)
{
    AssignRecord(*this, other);
}

void CNameStyle::CompleteMembers(const CNameStyle &other)
{
    CompleteRecord(*this, other);
}

bool CNameStyle::EqualMembers(const CNameStyle &other) const
{
    return m_members == other.m_members &&
           (!(m_members & mNameFormat) || m_nameFormat == other.m_nameFormat);
}

void CNameStyle::CopyMemberValues(const CNameStyle &other, std::int32_t mask)
{
    if (mask & mNameFormat)
        m_nameFormat = other.m_nameFormat;
}

} // namespace kvx
