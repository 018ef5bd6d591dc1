#pragma once
// How the criteria editor reads the contents of a money or number row: by the field's own
// money or amount format, as the field's values are written.

#include "Smorvale/Model/XVariant.h"

#include <QtCore/QString>

#include <optional>

namespace zt {
struct ZTStyleFormat;
}

namespace kvx {

class XObj;

namespace criteria_numbers {

/// The number format of a money or number field; none for another field or one without one.
std::optional<zt::ZTStyleFormat> FormatOf(XObj *field);
/// Money by the money format (failing that, a number in the user's locale), a number by the
/// amount format; empty when the text reads as neither.
XVariant Read(const QString &text, bool money, const zt::ZTStyleFormat *format);

} // namespace criteria_numbers
} // namespace kvx
