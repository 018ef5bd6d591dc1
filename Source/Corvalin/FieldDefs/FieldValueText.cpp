#include "Corvalin/FieldDefs/FieldValueText.h"

#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XVariant.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QString>

#include <cmath>

namespace kvx {

namespace field_value_text {
/// Day 0 of the dates the fields keep.
const QDate oleEpoch(1899, 12, 30);
/// The day numbers of 1 January 1 and 31 December 9999, the dates an invariant text holds.
constexpr double firstDay = -693593.0;
constexpr double lastDay = 2958465.0;

bool invariantNumber(const QString &text, double &out)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

bool invariantDate(const QString &text, double &out)
{
    const QString trimmed = text.trimmed();
    QDateTime moment = QDateTime::fromString(trimmed, Qt::ISODate);
    if (!moment.isValid()) {
        const QDate date = QDate::fromString(trimmed, Qt::ISODate);
        if (!date.isValid())
            return false;
        out = static_cast<double>(oleEpoch.daysTo(date));
        return true;
    }
    const double days = static_cast<double>(oleEpoch.daysTo(moment.date()));
    out = days + moment.time().msecsSinceStartOfDay() / 86400000.0;
    return true;
}

int invariantPicture(const QString &text, QString &out)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    const QString lower = trimmed.toLower();
    if (lower.startsWith(u"http://") || lower.startsWith(u"https://") ||
        lower.startsWith(u"ftp://")) {
        out = trimmed;
        return 2;
    }
    // A local file by its absolute path (Qt's own ":/" resource paths are none).
    if (!trimmed.startsWith(u'/'))
        return 0;
    // Cleaning drops a last "/", which may bare a blank ("/a /" gives "/a "), and trimming
    // may bare another "/": both are done until nothing changes, so that the reference reads
    // back as itself.
    QString cleaned = trimmed;
    for (QString before; cleaned != before;) {
        before = cleaned;
        cleaned = QDir::cleanPath(before).trimmed();
    }
    out = cleaned;
    return 1;
}
} // namespace field_value_text

bool CFieldValueText::MoneyFromDouble(double value, std::int64_t &out)
{
    // The largest money value is (2^63 - 1) / 10000; its nearest double still fits once
    // scaled, the next one up does not.
    constexpr double limit = 922337203685477.5807;
    if (!std::isfinite(value) || std::fabs(value) > limit)
        return false;
    const double scaled = std::round(value * 10000.0);
    if (scaled >= 9223372036854775807.0 || scaled < -9223372036854775807.0)
        return false;
    out = static_cast<std::int64_t>(scaled);
    return true;
}

int CFieldValueText::ParsePicture(const QString &text, QString &out) const
{
    if (m_locale)
        return m_locale->ParsePicture(text, out);
    return field_value_text::invariantPicture(text, out);
}

bool CFieldValueText::ParsePercent(const QString &text, std::int64_t &out) const
{
    if (m_locale)
        return m_locale->ParsePercent(text, out);
    QString number = text.trimmed();
    if (number.endsWith(u'%'))
        number.chop(1);
    double value = 0;
    return field_value_text::invariantNumber(number, value) && MoneyFromDouble(value, out);
}

bool CFieldValueText::ParseAmount(const QString &text, double &out) const
{
    if (m_locale)
        return m_locale->ParseAmount(text, out, nullptr);
    return field_value_text::invariantNumber(text, out);
}

bool CFieldValueText::ParseMoney(const QString &text, std::int64_t &out, CMoneyStyle *style) const
{
    if (m_locale)
        return m_locale->ParseMoney(text, out, style);
    double value = 0;
    return field_value_text::invariantNumber(text, value) && MoneyFromDouble(value, out);
}

bool CFieldValueText::ParseDate(const QString &text, double &out) const
{
    if (m_locale)
        return m_locale->ParseDate(text, out);
    return field_value_text::invariantDate(text, out);
}

void CFieldValueText::ConvertText(const XVariant &source, int type, std::int32_t schema,
                                  XVariant &target) const
{
    const bool isText = source.GetKind() == xvText;
    const QString text = isText ? source.GetText() : QString();
    switch (type) {
    case ftMoney: {
        target.Clear();
        std::int64_t money = 0;
        const bool parsed =
            schema == percentSchema ? ParsePercent(text, money) : ParseMoney(text, money, nullptr);
        if (isText && parsed)
            target.SetMoney(money);
        return;
    }
    case ftAmount: {
        target.Clear();
        double number = 0;
        if (isText && ParseAmount(text, number))
            target.SetAmount(number);
        return;
    }
    case ftPicture: {
        target.Clear();
        QString reference;
        const int kind = isText ? ParsePicture(text, reference) : 0;
        if (kind == 1 || kind == 2)
            target.SetText(reference);
        return;
    }
    case ftDate: {
        target.Clear();
        double date = 0;
        if (isText && ParseDate(text, date))
            target.SetDate(date);
        return;
    }
    case ftText:
    case ftName:
    case 0:
        if (!isText)
            return;
        if (text.isEmpty())
            target.Clear();
        else
            target = source;
        return;
    default:
        return;
    }
}

QString CFieldValueText::Format(const XVariant &value) const
{
    switch (value.GetKind()) {
    case xvText:
        return value.GetText();
    case xvMoney: {
        QString out;
        if (m_locale) {
            m_locale->FormatMoney(out, value.GetMoney(), nullptr);
            return out;
        }
        return QLocale::c().toString(static_cast<double>(value.GetMoney()) / 10000.0, 'f', 2);
    }
    case xvAmount: {
        // Fifteen digits, as amounts are shown; but fifteen round the largest doubles past
        // the largest one, which then reads as no number: those take the fewest digits that
        // read back as the same double.
        const double number = value.GetDouble();
        const QString shown = QLocale::c().toString(number, 'g', 15);
        bool read = false;
        const double back = QLocale::c().toDouble(shown, &read);
        if (!std::isfinite(number) || (read && std::isfinite(back)))
            return shown;
        return QLocale::c().toString(number, 'g', QLocale::FloatingPointShortest);
    }
    case xvDate: {
        // A stored date outside the years 1 to 9999 (or no number) has no invariant form.
        const double days = value.GetDouble();
        if (!std::isfinite(days) || days < field_value_text::firstDay ||
            days >= field_value_text::lastDay + 1)
            return {};
        const QDate date =
            field_value_text::oleEpoch.addDays(static_cast<qint64>(std::floor(days)));
        return date.toString(Qt::ISODate);
    }
    default:
        return {};
    }
}

} // namespace kvx
