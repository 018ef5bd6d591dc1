#include "ZTAmountParser.h"

#include "Platform/Locale/Locale.h"

namespace zt {

void CZTAmountParser::Init(zt::platform::LCID lcid)
{
    using namespace zt::platform;
    const QString negativeSign = localeInfo(lcid, LOCALE_SNEGATIVESIGN);
    SetDecimalSeparator(localeInfo(lcid, LOCALE_SDECIMAL));
    SetGroupingSeparator(localeInfo(lcid, LOCALE_STHOUSAND));
    BuildPatterns(negativeSign, OrderFromLocale(lcid, LOCALE_INEGNUMBER));
}

void CZTAmountParser::SetFormat(QStringView decimal, QStringView grouping, QStringView negativeSign,
                                int negativeOrder)
{
    SetDecimalSeparator(decimal);
    SetGroupingSeparator(grouping);
    BuildPatterns(negativeSign, negativeOrder);
}

void CZTAmountParser::SetStyleFormat(const ZTStyleFormat &style)
{
    using namespace zt::platform;
    const bool ownDecimal = style.members & ZTStyleFormat::DecimalSeparator;
    const bool ownGrouping = style.members & ZTStyleFormat::GroupingSeparator;
    const bool ownOrder = style.members & ZTStyleFormat::NegativeOrder;
    SetFormat(
        ownDecimal ? style.decimalSeparator : localeInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL),
        ownGrouping ? style.groupingSeparator : localeInfo(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND),
        u"-",
        ownOrder ? style.negativeOrder : OrderFromLocale(LOCALE_USER_DEFAULT, LOCALE_INEGNUMBER));
}

void CZTAmountParser::BuildPatterns(QStringView negativeSign, int negativeOrder)
{
    m_negativeSign = negativeSign.left(MaxNegativeSignLength).toString();
    m_patterns[0] = {QStringLiteral("("), QStringLiteral(")"), 0};
    const bool hasSign = !m_negativeSign.isEmpty();
    m_patterns[1] = {m_negativeSign, QString(), 1, hasSign};
    m_patterns[2] = {QString(), m_negativeSign, 2, hasSign};
    switch (negativeOrder) {
    case 1:
    case 2:
        m_ownNegative = 1;
        break;
    case 3:
    case 4:
        m_ownNegative = 2;
        break;
    default:
        m_ownNegative = 0;
        break;
    }
    m_setUp = true;
}

int CZTAmountParser::ParseWith(QStringView text, double &value, bool loose) const
{
    if (!m_setUp)
        return ParseNotSetUp;
    if (text.isNull())
        return ParseNotANumber;
    qsizetype start = 0;
    qsizetype length = text.size();
    bool negative = false;
    if (loose) {
        for (const Pattern &pattern : m_patterns) {
            if (MatchPattern(text, start, length, pattern)) {
                negative = true;
                break;
            }
        }
    } else {
        negative = MatchPattern(text, start, length, m_patterns[m_ownNegative]);
    }
    double number = 0.0;
    const int result = ReadDigits(text, start, length, number);
    if (isParseSuccess(result))
        value = negative ? -number : number;
    return result;
}

int CZTAmountParser::Parse(QStringView text, double &value) const
{
    return ParseWith(text, value, false);
}

int CZTAmountParser::ParseLoose(QStringView text, double &value) const
{
    return ParseWith(text, value, true);
}

} // namespace zt
