#include "Corvalin/FieldDefs/QtLocaleInfo.h"

#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/Styles/ValueStyleFields.h"
#include "Platform/DateTime/LocaleDateFormat.h"

#include <QString>


namespace kvx {

namespace qt_locale_info {

QString OnlyDigits(const QString &text)
{
    QString out;
    for (QChar c : text) {
        if (c.isDigit())
            out.append(c);
    }
    return out;
}

} // namespace qt_locale_info

CQtLocaleInfo::CQtLocaleInfo(const QLocale &locale)
    : m_locale(locale)
    , m_lcid(zt::platform::lcidOfLocaleName(locale.name()))
{}

CQtLocaleInfo::~CQtLocaleInfo() = default;

const CQtLocaleInfo &CQtLocaleInfo::UserDefault()
{
    static const CQtLocaleInfo user;
    return user;
}

void CQtLocaleInfo::FormatName(QString &out, const QString &name, int format) const
{
    out = format >= 1 && format <= CNameStyle::lastNameFormat ? name.simplified() : name;
}

void CQtLocaleInfo::FormatMoney(QString &out, std::int64_t amount, CMoneyStyle *style) const
{
    // The same formatter as every host's, so that a project shows the same text with and
    // without one.
    const zt::platform::ValueStyleFields fields = style ? ValueStyleFieldsOf(*style)
                                                        : zt::platform::ValueStyleFields{};
    out = zt::platform::formatMoneyText(m_lcid, amount, style ? &fields : nullptr);
}

void CQtLocaleInfo::FormatText(QString &out, const QString &text, int category) const
{
    const QString digits = qt_locale_info::OnlyDigits(text);
    out = text;
    switch (category) {
    case 2: // ZIP code
        if (digits.size() == 5)
            out = digits;
        break;
    case 3: // ZIP code +4
        if (digits.size() == 9)
            out = digits.left(5) + QLatin1Char('-') + digits.mid(5);
        break;
    case 4: // phone number
        if (digits.size() == 10)
            out = QLatin1Char('(') + digits.left(3) + QStringLiteral(") ") + digits.mid(3, 3) +
                  QLatin1Char('-') + digits.mid(6);
        else if (digits.size() == 7)
            out = digits.left(3) + QLatin1Char('-') + digits.mid(3);
        break;
    case 5: // social security number
        if (digits.size() == 9)
            out = digits.left(3) + QLatin1Char('-') + digits.mid(3, 2) + QLatin1Char('-') +
                  digits.mid(5);
        break;
    default:
        break;
    }
}

void CQtLocaleInfo::FormatAmount(QString &out, double value, CAmountStyle *style) const
{
    const zt::platform::ValueStyleFields fields = style ? ValueStyleFieldsOf(*style)
                                                        : zt::platform::ValueStyleFields{};
    out = zt::platform::formatAmountText(m_lcid, value, style ? &fields : nullptr);
}

void CQtLocaleInfo::FormatDate(QString &out, double date, const QString &format, bool) const
{
    // The locale's own names and pictures; the C locale formats as en-US.
    out = zt::platform::formatOleDate(date, format, m_lcid);
}

} // namespace kvx
