#include "Tessarin/Services/HostNumbers.h"

#include "Common/UtilityLib/ZTParser.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/Styles/ValueStyleFields.h"
#include "Corvalin/Styles/ValueStyleParsing.h"
#include "Platform/Locale/Locale.h"
#include "Platform/Locale/ValueStyleText.h"

#include <cmath>

namespace kvx {

namespace host_numbers {

using zt::platform::LCID;

constexpr LCID parseLocales[] = {zt::platform::LOCALE_USER_DEFAULT,
                                 zt::platform::LOCALE_SYSTEM_DEFAULT};

bool Succeeded(int result)
{
    return zt::isParseSuccess(result);
}

bool ReadMoneyInLocale(const QString &text, LCID lcid, double &value)
{
    zt::CZTMoneyParser own;
    own.Init(lcid);
    if (Succeeded(own.ParseLoose(text, value)))
        return true;
    const QString symbol = own.GetCurrencySymbol();
    if (symbol != QStringLiteral("$")) {
        zt::CZTMoneyParser dollar;
        dollar.SetLocaleFormat(u"$", lcid);
        if (Succeeded(dollar.ParseLoose(text, value)))
            return true;
    }
    if (symbol != QStringLiteral("\u20AC")) {
        own.SetLocaleFormat(u"\u20AC", lcid);
        if (Succeeded(own.ParseLoose(text, value)))
            return true;
    }
    return false;
}

void SetSeparator(CSeparatorText &field, const QString &text)
{
    field.fill(0);
    for (qsizetype i = 0; i < text.size() && i < qsizetype(field.size()); ++i)
        field[std::size_t(i)] = text[i].unicode();
}

} // namespace host_numbers

QString CHostNumbers::FormatMoney(std::int64_t value, const CMoneyStyle *style)
{
    if (!style)
        return zt::platform::formatMoneyText(zt::platform::LOCALE_USER_DEFAULT, value, nullptr);
    const zt::platform::ValueStyleFields fields = ValueStyleFieldsOf(*style);
    return zt::platform::formatMoneyText(zt::platform::LOCALE_USER_DEFAULT, value, &fields);
}

QString CHostNumbers::FormatAmount(double value, const CAmountStyle *style)
{
    if (!style)
        return zt::platform::formatAmountText(zt::platform::LOCALE_USER_DEFAULT, value, nullptr);
    const zt::platform::ValueStyleFields fields = ValueStyleFieldsOf(*style);
    return zt::platform::formatAmountText(zt::platform::LOCALE_USER_DEFAULT, value, &fields);
}

bool CHostNumbers::ExportStyle(const CMoneyStyle &style, const QString &numberDecimal,
                               CMoneyStyle &out)
{
    if (numberDecimal.isEmpty() || numberDecimal.size() > 3)
        return false;
    out = style;
    host_numbers::SetSeparator(out.m_decimalSeparator, numberDecimal);
    host_numbers::SetSeparator(out.m_thousandsSeparator, QString());
    return true;
}

bool CHostNumbers::ParseAnyNumber(const QString &text, double &value)
{
    using namespace host_numbers;
    const QString trimmed = text.trimmed();
    for (LCID lcid : parseLocales)
        if (ReadMoneyInLocale(trimmed, lcid, value))
            return true;
    for (LCID lcid : parseLocales) {
        zt::CZTPercentParser percent;
        percent.Init(lcid);
        if (Succeeded(percent.ParseLoose(trimmed, value)))
            return true;
    }
    for (LCID lcid : parseLocales) {
        zt::CZTAmountParser amount;
        amount.Init(lcid);
        if (Succeeded(amount.ParseLoose(trimmed, value)))
            return true;
    }
    return false;
}

std::int64_t CHostNumbers::CurrencyOfDouble(double value)
{
    if (!(std::fabs(value) <= zt::MaxCurrencyValue))
        return OverflowMarker;
    const double scaled = std::nearbyint(value * 10000.0);
    // 922337203685477.625 scaled rounds to 2^63, one past the largest value.
    if (scaled >= 9223372036854775807.0)
        return OverflowMarker;
    return static_cast<std::int64_t>(scaled);
}

bool CHostNumbers::ParseMoney(const QString &text, std::int64_t &value,
                              const CMoneyStyle *style)
{
    using namespace host_numbers;
    if (style) {
        zt::CZTMoneyParser parser;
        parser.SetStyleFormat(ParserFormatOf(*style));
        if (Succeeded(parser.ParseLooseCy(text, value)))
            return true;
        if (style->m_members & CMoneyStyle::mCurrencySymbol) {
            const zt::ZTStyleFormat format = ParserFormatOf(*style);
            for (LCID lcid : parseLocales) {
                zt::CZTMoneyParser withSymbol;
                withSymbol.SetLocaleFormat(format.currencySymbol, lcid);
                if (Succeeded(withSymbol.ParseLooseCy(text, value)))
                    return true;
            }
        }
    }
    double number = 0;
    if (!ParseAnyNumber(text, number))
        return false;
    value = CurrencyOfDouble(number);
    return true;
}

bool CHostNumbers::ParseAmount(const QString &text, double &value, const CAmountStyle *style)
{
    if (style) {
        zt::CZTAmountParser parser;
        parser.SetStyleFormat(ParserFormatOf(*style));
        if (host_numbers::Succeeded(parser.ParseLoose(text, value)))
            return true;
    }
    return ParseAnyNumber(text, value);
}

bool CHostNumbers::ParsePercent(const QString &text, std::int64_t &value)
{
    QString trimmed = text;
    while (!trimmed.isEmpty() && trimmed.back().isSpace())
        trimmed.chop(1);
    double number = 0;
    if (!ParseAnyNumber(trimmed, number))
        return false;
    value = CurrencyOfDouble(number);
    return true;
}

} // namespace kvx
