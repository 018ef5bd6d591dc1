// Feeds arbitrary typed texts to the in-place editors' amount and money reading. Input: a
// selector byte (bit 0 money, bit 1 the format's separators equal, bit 2 a currency symbol),
// a byte choosing the format's separators, then the text in UTF-16LE. Checks what the editors
// rely on: the reading never grows the text beyond its separators' replacements, a number
// read is finite, money read is either exact or the overflow marker and agrees with the
// amount reading of the same text, and an amount read and shown in its edit form reads back
// as the same number.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Platform/Locale/Locale.h"
#include "Smorvale/Model/XVariant.h"
#include "TessarinEdit/Validators/ZTAmountValidator.h"
#include "TessarinEdit/Validators/ZTEditFormat.h"
#include "TessarinEdit/Validators/ZTMoneyValidator.h"

#include <QtCore/QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

struct SEditValueSeparators
{
    char16_t decimal;
    char16_t thousands;
};

// Separators a format may hold: distinct pairs that are neither digits nor signs.
constexpr std::array<SEditValueSeparators, 5> kEditValueSeparators = {{
    {u'.', u','},
    {u',', u'.'},
    {u',', u' '},
    {u'.', u'\''},
    {u',', u'\u00a0'},
}};

kvx::CAmountStyle editValueAmountFormat(const SEditValueSeparators &pair, bool equal)
{
    kvx::CAmountStyle format(kvx::CAmountStyle::AllMembers);
    format.m_grouping = 3;
    format.m_decimalSeparator = {pair.decimal, 0, 0, 0};
    format.m_thousandsSeparator = {equal ? pair.decimal : pair.thousands, 0, 0, 0};
    format.m_decimals = 2;
    format.m_negativeFormat = 1; // -1.1
    format.m_leadingDigits = 0;
    return format;
}

kvx::CMoneyStyle editValueMoneyFormat(const kvx::CAmountStyle &amount, bool symbol)
{
    kvx::CMoneyStyle format(kvx::CMoneyStyle::AllMembers);
    format.m_grouping = amount.m_grouping;
    format.m_decimalSeparator = amount.m_decimalSeparator;
    format.m_thousandsSeparator = amount.m_thousandsSeparator;
    format.m_decimals = 2;
    format.m_negativeFormat = 1;
    format.m_positiveFormat = 0;
    format.m_currencySymbol = {};
    if (symbol) {
        format.m_currencySymbol[0] = u'E';
        format.m_currencySymbol[1] = u'U';
        format.m_currencySymbol[2] = u'R';
    }
    return format;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    zt::platform::setUserDefaultLCID(1033);
    const bool money = data[0] & 1;
    const bool equal = data[0] & 2;
    const bool symbol = data[0] & 4;
    const SEditValueSeparators &pair = kEditValueSeparators[data[1] % kEditValueSeparators.size()];
    QString text;
    for (std::size_t at = 2; at + 1 < size; at += 2)
        text.append(QChar(char16_t(data[at] | (data[at + 1] << 8))));

    const kvx::CAmountStyle amountFormat = editValueAmountFormat(pair, equal);
    const kvx::CMoneyStyle moneyFormat = editValueMoneyFormat(amountFormat, symbol);
    const QString decimal(QChar(pair.decimal));
    const QString thousands(QChar(equal ? pair.decimal : pair.thousands));
    const QString normal = kvx::edit_format::NormalisedNumberText(
        text, decimal, thousands, symbol ? QStringLiteral("EUR") : QString());
    // Every replacement is the locale's one-character decimal separator or nothing.
    ZT_FUZZ_REQUIRE(normal.size() <= text.size());

    double amount = 0;
    const bool readAmount = kvx::CZTAmountValidator::ParseAmount(text, amountFormat, amount);
    if (readAmount)
        ZT_FUZZ_REQUIRE(std::isfinite(amount));

    if (money) {
        std::int64_t cy = 0;
        const bool readMoney = kvx::CZTMoneyValidator::ParseMoney(text, moneyFormat, cy);
        if (readMoney && !symbol) {
            // Without a symbol, money and amounts read the same texts.
            ZT_FUZZ_REQUIRE(readAmount);
            if (cy != kvx::edit_format::moneyOverflow)
                ZT_FUZZ_REQUIRE(std::fabs(double(cy) / 10000.0 - amount) <=
                                1e-4 + 1e-12 * std::fabs(amount));
        }
        return 0;
    }

    if (readAmount && !equal && std::fabs(amount) <= 1e15) {
        kvx::XVariant value;
        value.SetAmount(amount);
        QString shown;
        ZT_FUZZ_REQUIRE(kvx::FormatEditAmount(value, amountFormat, shown, nullptr));
        double back = 0;
        ZT_FUZZ_REQUIRE(kvx::CZTAmountValidator::ParseAmount(shown, amountFormat, back));
        ZT_FUZZ_REQUIRE(std::fabs(back - amount) <= 1e-9 + 1e-12 * std::fabs(amount));
    }
    return 0;
}
