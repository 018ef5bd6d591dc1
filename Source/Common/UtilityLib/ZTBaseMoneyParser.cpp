#include "ZTBaseMoneyParser.h"

#include "Platform/Locale/Locale.h"

namespace zt {

namespace {
/// The negative patterns whose symbol stands before the number.
bool symbolPrecedes(int patternIndex)
{
    switch (patternIndex) {
    case 0:
    case 2:
    case 5:
    case 7:
    case 8:
        return true;
    default:
        return false;
    }
}

int negativeIndexForOrder(int order)
{
    switch (order) {
    case 4:
    case 15:
        return 1;
    case 1:
    case 9:
        return 2;
    case 5:
    case 8:
        return 3;
    case 6:
        return 4;
    case 12:
        return 5;
    case 13:
        return 6;
    case 2:
        return 7;
    case 3:
    case 11:
        return 8;
    case 7:
    case 10:
        return 9;
    default: // 0, 14 and anything unknown
        return 0;
    }
}
} // namespace

void CZTBaseMoneyParser::SetMoneyFormat(QStringView decimal, QStringView grouping,
                                        QStringView negativeSign, QStringView symbol,
                                        int negativeOrder, int positiveOrder)
{
    SetDecimalSeparator(decimal);
    SetGroupingSeparator(grouping);
    BuildPatterns(negativeSign, symbol, negativeOrder, positiveOrder);
}

void CZTBaseMoneyParser::BuildPatterns(QStringView negativeSign, QStringView symbol,
                                       int negativeOrder, int positiveOrder)
{
    const QString n = negativeSign.left(MaxNegativeSignLength).toString();
    const QString c = symbol.left(MaxSymbolLength).toString();
    const QString open = QStringLiteral("(");
    const QString close = QStringLiteral(")");
    const QString blank = QStringLiteral(" ");
    // The placements that carry the negative sign mean nothing without one: they would
    // read a positive amount as negative.
    const bool s = !n.isEmpty();
    m_patterns = {{
        {open + c, close, 1},             // ($1)
        {open, c + close, 2},             // (1$)
        {n + c, QString(), 1, s},         // -$1
        {n, c, 2, s},                     // -1$
        {QString(), n + c, 0, s},         // 1-$
        {c + blank + n, QString(), 0, s}, // $ -1
        {QString(), n + blank + c, 0, s}, // 1- $
        {c + n, QString(), 0, s},         // $-1
        {c, n, 1, s},                     // $1-
        {QString(), c + n, 2, s},         // 1$-
        {QString(), c, 2},                // 1$
        {c, QString(), 1},                // $1
    }};
    m_ownNegative = negativeIndexForOrder(negativeOrder);
    m_ownPositive = (positiveOrder == 1 || positiveOrder == 3) ? 0 : 1;
    m_setUp = true;
}

int CZTBaseMoneyParser::ReadMatched(QStringView text, qsizetype start, qsizetype length,
                                    int patternIndex, double &value) const
{
    double number = 0.0;
    int result = ReadDigits(text, start, length, number);
    if (!isParseSuccess(result))
        return result;
    if (patternIndex < FirstPositive) {
        number = -number;
        if (symbolPrecedes(patternIndex))
            result |= ParseSymbolFirst;
    } else if (patternIndex == FirstPositive + 1) {
        result |= ParseSymbolFirst;
    }
    value = number;
    return result;
}

int CZTBaseMoneyParser::ParseWith(QStringView text, double &value, bool loose) const
{
    if (!m_setUp)
        return ParseNotSetUp;
    if (text.isNull())
        return ParseNotANumber;
    // The strict form tries the locale's own negative placement, then its own positive one;
    // the loose form every placement in order.
    const int own[] = {m_ownNegative, FirstPositive + m_ownPositive};
    const int tries = loose ? PatternCount : 2;
    for (int attempt = 0; attempt < tries; ++attempt) {
        const int index = loose ? attempt : own[attempt];
        qsizetype start = 0;
        qsizetype length = text.size();
        if (MatchPattern(text, start, length, m_patterns[index]))
            return ReadMatched(text, start, length, index, value);
    }
    return ParseNotANumber;
}

int CZTBaseMoneyParser::Parse(QStringView text, double &value) const
{
    return ParseWith(text, value, false);
}

int CZTBaseMoneyParser::ParseLoose(QStringView text, double &value) const
{
    return ParseWith(text, value, true);
}

void CZTBaseMoneyParser::SetStyleFormat(const ZTStyleFormat &style)
{
    using namespace zt::platform;
    auto text = [&style](int32_t bit, const QString &own, uint32_t item) {
        return (style.members & bit) ? own : localeInfo(LOCALE_USER_DEFAULT, item);
    };
    auto order = [&style](int32_t bit, int own, uint32_t item) {
        return (style.members & bit) ? own : OrderFromLocale(LOCALE_USER_DEFAULT, item);
    };
    SetMoneyFormat(
        text(ZTStyleFormat::DecimalSeparator, style.decimalSeparator, LOCALE_SMONDECIMALSEP),
        text(ZTStyleFormat::GroupingSeparator, style.groupingSeparator, LOCALE_SMONTHOUSANDSEP),
        u"-", text(ZTStyleFormat::CurrencySymbol, style.currencySymbol, LOCALE_SCURRENCY),
        order(ZTStyleFormat::NegativeOrder, style.negativeOrder, LOCALE_INEGCURR),
        order(ZTStyleFormat::PositiveOrder, style.positiveOrder, LOCALE_ICURRENCY));
}

} // namespace zt
