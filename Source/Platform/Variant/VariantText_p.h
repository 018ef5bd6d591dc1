#pragma once
// What the number and date conversions of the variant layer share: the blanks and bidi marks
// that they skip around a value.

#include <QtCore/QString>
#include <QtCore/QStringView>

namespace zt::platform::varianttext {

bool isVariantBlank(QChar c);
bool isVariantBidiMark(QChar c);
/// Text without bidi marks and without blanks at either end.
QString cleaned(QStringView text);

} // namespace zt::platform::varianttext
