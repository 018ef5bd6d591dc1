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

ZT_STYLE_RECORD_OPERATIONS(CDateTimeStyle, kDateTimeMembers)

// Amount ------------------------------------------------------------------------------------

ZT_STYLE_RECORD_OPERATIONS(CAmountStyle, kAmountMembers)

// Money -------------------------------------------------------------------------------------

ZT_STYLE_RECORD_OPERATIONS(CMoneyStyle, kMoneyMembers)

// Field value -------------------------------------------------------------------------------

ZT_STYLE_RECORD_OPERATIONS(CFieldValStyle, kFieldValMembers)

// Name --------------------------------------------------------------------------------------

bool CNameStyle::IsNameFormat(std::int32_t code)
{
    return code >= 0 && code <= lastNameFormat && code != 20 && code != 21 && code != 27 &&
           code != 28;
}

ZT_STYLE_RECORD_OPERATIONS(CNameStyle, kNameMembers)

} // namespace kvx
