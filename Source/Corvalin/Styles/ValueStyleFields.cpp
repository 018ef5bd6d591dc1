#include "Corvalin/Styles/ValueStyleFields.h"

#include "Corvalin/Styles/ValueFormatStyles.h"

namespace kvx {

namespace value_style_fields {

template <std::size_t Size> QString FieldText(const std::array<char16_t, Size> &text)
{
    std::size_t length = 0;
    while (length < Size && text[length])
        ++length;
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(length));
}

template <class Style> zt::platform::ValueStyleFields NumberFields(const Style &style)
{
    zt::platform::ValueStyleFields fields;
    fields.grouping = style.m_grouping;
    fields.thousandSeparator = FieldText(style.m_thousandsSeparator);
    fields.digits = style.m_decimals;
    fields.decimalSeparator = FieldText(style.m_decimalSeparator);
    fields.trailingZeros = style.m_trailingZeros;
    fields.negativeOrder = style.m_negativeFormat;
    fields.leadingDigits = style.m_leadingDigits;
    return fields;
}

} // namespace value_style_fields

zt::platform::ValueStyleFields ValueStyleFieldsOf(const CMoneyStyle &style)
{
    zt::platform::ValueStyleFields fields = value_style_fields::NumberFields(style);
    fields.members = style.m_members & CMoneyStyle::AllMembers;
    fields.positiveOrder = style.m_positiveFormat;
    fields.currencySymbol = value_style_fields::FieldText(style.m_currencySymbol);
    return fields;
}

zt::platform::ValueStyleFields ValueStyleFieldsOf(const CAmountStyle &style)
{
    zt::platform::ValueStyleFields fields = value_style_fields::NumberFields(style);
    fields.members = style.m_members & CAmountStyle::AllMembers;
    return fields;
}

} // namespace kvx
