#include "Corvalin/Styles/ValueStyleParsing.h"

#include "Common/UtilityLib/ZTParser.h"
#include "Corvalin/Styles/ValueFormatStyles.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace kvx {

namespace {

// The text of a style's array up to its terminator; the last unit is never part of it. Taken
// unit for unit: QString::fromUtf16 would read a leading U+FEFF or U+FFFE as a byte-order mark.
template <std::size_t N> QString textOf(const std::array<char16_t, N> &units)
{
    std::size_t length = 0;
    while (length + 1 < N && units[length] != 0)
        ++length;
    return QString(reinterpret_cast<const QChar *>(units.data()), static_cast<qsizetype>(length));
}

template <class Style> zt::ZTStyleFormat numberFormatOf(const Style &style)
{
    zt::ZTStyleFormat format;
    format.members =
        style.m_members & (zt::ZTStyleFormat::GroupingSeparator |
                           zt::ZTStyleFormat::DecimalSeparator | zt::ZTStyleFormat::NegativeOrder);
    format.groupingSeparator = textOf(style.m_thousandsSeparator);
    format.decimalSeparator = textOf(style.m_decimalSeparator);
    format.negativeOrder = style.m_negativeFormat;
    return format;
}

} // namespace

// The parser's bits are those of the styles' defined-members words.
static constexpr bool sameBit(std::int32_t parserBit, std::int32_t styleBit)
{
    return parserBit == styleBit;
}
static_assert(sameBit(zt::ZTStyleFormat::GroupingSeparator, CAmountStyle::mThousandsSeparator) &&
              sameBit(zt::ZTStyleFormat::DecimalSeparator, CAmountStyle::mDecimalSeparator) &&
              sameBit(zt::ZTStyleFormat::NegativeOrder, CAmountStyle::mNegativeFormat));
static_assert(sameBit(zt::ZTStyleFormat::GroupingSeparator, CMoneyStyle::mThousandsSeparator) &&
              sameBit(zt::ZTStyleFormat::DecimalSeparator, CMoneyStyle::mDecimalSeparator) &&
              sameBit(zt::ZTStyleFormat::NegativeOrder, CMoneyStyle::mNegativeFormat) &&
              sameBit(zt::ZTStyleFormat::PositiveOrder, CMoneyStyle::mPositiveFormat) &&
              sameBit(zt::ZTStyleFormat::CurrencySymbol, CMoneyStyle::mCurrencySymbol));

zt::ZTStyleFormat ParserFormatOf(const CAmountStyle &style)
{
    return numberFormatOf(style);
}

zt::ZTStyleFormat ParserFormatOf(const CMoneyStyle &style)
{
    zt::ZTStyleFormat format = numberFormatOf(style);
    format.members |=
        style.m_members & (zt::ZTStyleFormat::PositiveOrder | zt::ZTStyleFormat::CurrencySymbol);
    format.positiveOrder = style.m_positiveFormat;
    format.currencySymbol = textOf(style.m_currencySymbol);
    return format;
}

} // namespace kvx
