#include "Panovex/Resources/DialogUnits.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>

#include <cmath>

namespace kvx {
namespace {

/// value * numerator / denominator rounded half away from zero, as the dialog layout rounds.
int scaledDialogUnit(int value, int numerator, int denominator)
{
    if (denominator == 0)
        return 0;
    return int(std::lround(double(value) * numerator / denominator));
}

} // namespace

QSize dialogBaseUnits(const QFont &font)
{
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // (letters / 26 + 1) / 2: the average of 52 letters, rounded.
    return QSize((letters / 26 + 1) / 2, metrics.height());
}

QRect mapDialogRect(const QRect &dialogUnits, const QFont &font)
{
    const QSize base = dialogBaseUnits(font);
    const int left = scaledDialogUnit(dialogUnits.left(), base.width(), 4);
    const int top = scaledDialogUnit(dialogUnits.top(), base.height(), 8);
    const int right = scaledDialogUnit(dialogUnits.left() + dialogUnits.width(), base.width(), 4);
    const int bottom = scaledDialogUnit(dialogUnits.top() + dialogUnits.height(), base.height(), 8);
    return QRect(left, top, right - left, bottom - top);
}

} // namespace kvx
