// Feeds arbitrary stored settings of an amount or a money style, and a typed text, to the
// parsers set up from the style. Input: a byte (bit 0: money), the defined-members word (32
// bits), the decimal and the thousands separator (4 UTF-16 units each), the negative and the
// positive order (16 bits each), the currency symbol (7 units), then the text in UTF-16LE.
// Checks what the value parsers rely on: the parser's settings take only the members the style
// defines, and of each text setting the units before its first zero, never its last unit;
// a parse either reads a finite number or fails, and a currency parse that fails leaves its
// output untouched while one that succeeds agrees with the plain parse to the ten-thousandth.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Common/UtilityLib/ZTParser.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/Styles/ValueStyleParsing.h"

#include <QtCore/QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kStyleParsingHead = 1 + 4 + 8 + 8 + 2 + 2 + 14;

template <std::size_t N>
void styleParsingUnits(std::array<char16_t, N> &out, const std::uint8_t *&at)
{
    for (char16_t &unit : out) {
        unit = char16_t(at[0] | (at[1] << 8));
        at += 2;
    }
}

template <std::size_t N> QString styleParsingText(const std::array<char16_t, N> &units)
{
    QString text;
    for (std::size_t i = 0; i + 1 < N && units[i] != 0; ++i)
        text.append(QChar(units[i]));
    return text;
}

template <class Parser> void styleParsingParse(const Parser &parser, QStringView text)
{
    double value = 0;
    if (zt::isParseSuccess(parser.Parse(text, value)))
        ZT_FUZZ_REQUIRE(std::isfinite(value));
    double loose = 0;
    if (zt::isParseSuccess(parser.ParseLoose(text, loose)))
        ZT_FUZZ_REQUIRE(std::isfinite(loose));
    std::int64_t cy = 0x1234;
    const int result = parser.ParseCy(text, cy);
    if (!zt::isParseSuccess(result)) {
        ZT_FUZZ_REQUIRE(cy == 0x1234);
        return;
    }
    double again = 0;
    ZT_FUZZ_REQUIRE(zt::isParseSuccess(parser.Parse(text, again)));
    ZT_FUZZ_REQUIRE(std::fabs(double(cy) / 10000.0 - again) <= 1e-4 + 1e-15 * std::fabs(again));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < kStyleParsingHead)
        return 0;
    const bool money = data[0] & 1;
    const std::uint8_t *at = data + 1;
    std::int32_t members = 0;
    std::memcpy(&members, at, sizeof members);
    at += 4;
    kvx::CSeparatorText decimal{}, thousands{};
    styleParsingUnits(decimal, at);
    styleParsingUnits(thousands, at);
    std::int16_t negative = 0, positive = 0;
    std::memcpy(&negative, at, 2);
    std::memcpy(&positive, at + 2, 2);
    at += 4;
    kvx::CCurrencyText symbol{};
    styleParsingUnits(symbol, at);
    QString text;
    for (std::size_t i = kStyleParsingHead; i + 1 < size; i += 2)
        text.append(QChar(char16_t(data[i] | (data[i + 1] << 8))));

    constexpr std::int32_t numberBits = zt::ZTStyleFormat::GroupingSeparator |
                                        zt::ZTStyleFormat::DecimalSeparator |
                                        zt::ZTStyleFormat::NegativeOrder;
    constexpr std::int32_t moneyBits =
        numberBits | zt::ZTStyleFormat::PositiveOrder | zt::ZTStyleFormat::CurrencySymbol;
    if (money) {
        kvx::CMoneyStyle style(kvx::CMoneyStyle::AllMembers);
        style.m_members = members;
        style.m_decimalSeparator = decimal;
        style.m_thousandsSeparator = thousands;
        style.m_negativeFormat = negative;
        style.m_positiveFormat = positive;
        style.m_currencySymbol = symbol;
        const zt::ZTStyleFormat format = kvx::ParserFormatOf(style);
        ZT_FUZZ_REQUIRE(format.members == (members & moneyBits));
        ZT_FUZZ_REQUIRE(format.currencySymbol == styleParsingText(symbol));
        ZT_FUZZ_REQUIRE(format.decimalSeparator == styleParsingText(decimal));
        ZT_FUZZ_REQUIRE(format.groupingSeparator == styleParsingText(thousands));
        ZT_FUZZ_REQUIRE(format.negativeOrder == negative && format.positiveOrder == positive);
        zt::CZTMoneyParser parser;
        parser.SetStyleFormat(format);
        styleParsingParse(parser, text);
        return 0;
    }
    kvx::CAmountStyle style(kvx::CAmountStyle::AllMembers);
    style.m_members = members;
    style.m_decimalSeparator = decimal;
    style.m_thousandsSeparator = thousands;
    style.m_negativeFormat = negative;
    const zt::ZTStyleFormat format = kvx::ParserFormatOf(style);
    ZT_FUZZ_REQUIRE(format.members == (members & numberBits));
    ZT_FUZZ_REQUIRE(format.decimalSeparator == styleParsingText(decimal));
    ZT_FUZZ_REQUIRE(format.groupingSeparator == styleParsingText(thousands));
    ZT_FUZZ_REQUIRE(format.negativeOrder == negative);
    zt::CZTAmountParser parser;
    parser.SetStyleFormat(format);
    styleParsingParse(parser, text);
    return 0;
}
