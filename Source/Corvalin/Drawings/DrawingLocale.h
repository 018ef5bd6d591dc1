#pragma once

// The locale through which drawings and table cells write numbers and dates: the one the host
// gives the project, or the user's own for a project made without a host.

#include <QString>

namespace kvx {

class CDataUnknown;
class XLocaleInfo;
class XVariant;

namespace drawing_locale {

/// The locale service of the project `object` belongs to; the user's locale when the project
/// has no host or the host keeps no locale service.
const XLocaleInfo &LocaleOf(CDataUnknown *object);

/// A constant's value as a cell shows it: a text as it stands, a number as an amount and a
/// date as the short date of `locale`; any other kind of value shows nothing.
QString ConstantText(const XVariant &value, const XLocaleInfo &locale);

} // namespace drawing_locale
} // namespace kvx
