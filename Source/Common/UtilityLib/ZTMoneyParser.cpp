#include "ZTMoneyParser.h"

#include "Platform/Locale/Locale.h"

#include <cmath>

namespace zt {

void CZTMoneyParser::Init(zt::platform::LCID lcid)
{
    const QString symbol = zt::platform::localeInfo(lcid, zt::platform::LOCALE_SCURRENCY);
    SetLocaleFormat(symbol, lcid);
}

void CZTMoneyParser::SetLocaleFormat(QStringView symbol, zt::platform::LCID lcid)
{
    using namespace zt::platform;
    SetFormat(localeInfo(lcid, LOCALE_SMONDECIMALSEP), localeInfo(lcid, LOCALE_SMONTHOUSANDSEP),
              localeInfo(lcid, LOCALE_SNEGATIVESIGN), OrderFromLocale(lcid, LOCALE_INEGCURR),
              OrderFromLocale(lcid, LOCALE_ICURRENCY), symbol);
}

void CZTMoneyParser::SetFormat(QStringView decimal, QStringView grouping, QStringView negativeSign,
                               int negativeOrder, int positiveOrder, QStringView symbol)
{
    m_currencySymbol = symbol.left(MaxSymbolLength).toString();
    SetMoneyFormat(decimal, grouping, negativeSign, m_currencySymbol, negativeOrder, positiveOrder);
}

int CZTMoneyParser::ParseLimited(QStringView text, double &value, bool loose) const
{
    double number = 0.0;
    int result = ParseWith(text, number, loose);
    // Written so that a value that is not a number fails the range check too.
    if (isParseSuccess(result) && !(std::fabs(number) <= MaxCurrencyValue))
        result = ParseOutOfRange;
    if (isParseSuccess(result))
        value = number;
    return result;
}

int CZTMoneyParser::Parse(QStringView text, double &value) const
{
    return ParseLimited(text, value, false);
}

int CZTMoneyParser::ParseLoose(QStringView text, double &value) const
{
    return ParseLimited(text, value, true);
}

} // namespace zt
