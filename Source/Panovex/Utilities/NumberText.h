#pragma once
// Number text as every window shows it: the decimal separator swapped between "." and the
// user's, trailing zeros trimmed, integer digits counted and values rounded to a number of
// decimals and of significant digits. Numbers are formatted with "." whatever the C
// library's locale; a value that is not a finite number has no digits and no text.

#include <QtCore/QString>

namespace kvx {

/// With `toLocale`, the last "." becomes the first character of the shared regional
/// snapshot's decimal separator; without, the last such character becomes ".". The
/// position replaced, or -1 (text unchanged) when the character searched for is missing.
int ReplaceDecimalSeparator(QString &text, bool toLocale);

/// Only for a text holding ".": every trailing "0", then every trailing ".", removed.
QString &TrimRightZero(QString &text);

/// The smallest n >= 0 with 10^n above |x|: 0 below 1, 1 up to 9.99..., 2 from 10.
int CountIntDigits(double x);

/// `x` with `decimals` decimals (fewer when `maxDigits` > 0 would be exceeded), trailing
/// zeros trimmed, then, when `maxDigits` > 0, cut to at most that many digits around the
/// point (the point and what follows it dropped when the integer part alone reaches it).
QString RoundValue(double x, int decimals, int maxDigits);

} // namespace kvx
