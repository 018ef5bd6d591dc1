#include "Panovex/Utilities/NumberText.h"

#include "Panovex/Utilities/RegSettings.h"

#include <algorithm>
#include <cmath>

namespace kvx {

int ReplaceDecimalSeparator(QString &text, bool toLocale)
{
    const QString separator = CRegSettings::GetSingletonRegSettings().decimalSeparator();
    if (separator.isEmpty())
        return -1;
    const QChar sep = separator.front();
    const QChar from = toLocale ? QChar(u'.') : sep;
    const QChar to = toLocale ? sep : QChar(u'.');
    const qsizetype at = text.lastIndexOf(from);
    if (at < 0)
        return -1;
    text[at] = to;
    return int(at);
}

QString &TrimRightZero(QString &text)
{
    if (!text.contains(u'.'))
        return text;
    while (text.endsWith(u'0'))
        text.chop(1);
    while (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

int CountIntDigits(double x)
{
    if (!std::isfinite(x))
        return 0;
    const double magnitude = std::fabs(x);
    int n = 0;
    for (double power = 1.0; power <= magnitude; power *= 10.0)
        ++n;
    return n;
}

QString RoundValue(double x, int decimals, int maxDigits)
{
    if (!std::isfinite(x))
        return {};
    if (decimals < 0)
        decimals = 0;
    if (maxDigits > 0) {
        const int n = CountIntDigits(x);
        if (maxDigits < decimals + n)
            decimals = std::max(maxDigits - n, 0);
    }
    QString text = QString::number(x, 'f', decimals);
    TrimRightZero(text);
    const qsizetype point = text.indexOf(u'.');
    if (maxDigits > 0 && point >= 0) {
        const qsizetype d = text.startsWith(u'-') ? point - 1 : point;
        const qsizetype f = text.size() - point - 1;
        if (d < maxDigits && d + f > maxDigits)
            text.chop(d + f - maxDigits);
        else if (d >= maxDigits)
            text.truncate(point);
    }
    return text;
}

} // namespace kvx
