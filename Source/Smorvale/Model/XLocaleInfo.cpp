#include "Smorvale/Model/XLocaleInfo.h"

#include "Platform/Locale/Collation.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <cmath>

namespace kvx {

void XLocaleInfo::FormatText(QString &out, const QString &text, int) const
{
    out = text;
}

void XLocaleInfo::FormatAmount(QString &out, double value, CAmountStyle *) const
{
    out = QLocale::c().toString(value, 'g', 15);
}

void XLocaleInfo::FormatDate(QString &out, double date, const QString &, bool) const
{
    // Beyond about 8000 years either way there is no calendar date to write.
    if (!std::isfinite(date) || std::fabs(date) > 3.0e6) {
        out.clear();
        return;
    }
    out = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(date))).toString(Qt::ISODate);
}

int XLocaleInfo::CompareNames(const QString &first, const QString &second) const
{
    QString a;
    QString b;
    FormatName(a, first, 15);
    FormatName(b, second, 15);
    return zt::platform::compareStrings(zt::platform::LOCALE_USER_DEFAULT, a, b);
}

} // namespace kvx
