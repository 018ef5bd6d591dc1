#pragma once
// The user's regional options by their Windows value names ("sDecimal", "sList",
// "iMeasure"...). They are the user's locale here: each name the locale layer knows answers
// its item; only a name it cannot answer is read from the registry store's
// HKEY_CURRENT_USER "Control Panel\International" (which a user or a test may fill), else
// the default of the regional table (empty for a name the table does not hold).

#include "Platform/Registry/Registry.h"

#include <QtCore/QString>

namespace kvx {

/// The regional option of that name; names are matched exactly (case counts).
QString InternationalOption(const QString &valueName);

/// The text of a registry value; empty when the key cannot be opened for reading or the
/// value cannot be read.
QString ReadRegString(zt::platform::RegRoot root, const QString &subKey, const QString &valueName);

} // namespace kvx
