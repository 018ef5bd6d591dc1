#pragma once
// Stands for CompareStringW without flags: two texts ordered as a locale sorts them (ICU's
// collation of the locale, case-sensitive).

#include "Platform/Locale/Locale.h"

#include <QtCore/QString>

namespace zt::platform {

/// Negative when `first` sorts before `second`, 0 when they are equal, positive after.
int compareStrings(LCID lcid, const QString &first, const QString &second);

} // namespace zt::platform
