#pragma once
// Stands for the class library's application profile (SetRegistryKey, GetProfileString,
// WriteProfileString, GetProfileInt, WriteProfileInt, GetProfileBinary, WriteProfileBinary)
// kept in the registry store: entry E of section S is value E of
//   HKEY_CURRENT_USER\Software\<registry key>\<profile name>\S
// Both names are set once by the program at start-up; until they are, reads answer their
// defaults and writes store nothing (there is no second settings file to fall back on).
// Strings are REG_SZ (UTF-16LE with its terminating zero), numbers REG_DWORD, binary entries
// REG_BINARY. Safe from any thread; every write is on disk when the call returns, so another
// process reads it at once.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace zt::platform {

/// Sets the registry key (the maker's name) and the profile name (the program's name). An
/// empty registry key switches the profile off again.
void setProfileRegistryKey(const QString &registryKey, const QString &profileName);
QString profileRegistryKey();
QString profileName();
/// "Software\<registry key>\<profile name>"; empty while no registry key is set.
QString profileKeyPath();

/// The string of the entry; `defaultValue` when the profile, section or entry is missing or
/// the entry holds no string.
QString getProfileString(const QString &section, const QString &entry,
                         const QString &defaultValue = {});
/// Stores the string (creating the section). False when no profile is set or the store
/// cannot be written.
bool writeProfileString(const QString &section, const QString &entry, const QString &value);
/// Removes the entry; true when it is gone afterwards.
bool deleteProfileEntry(const QString &section, const QString &entry);
/// Removes the section with all its entries; true when it is gone afterwards.
bool deleteProfileSection(const QString &section);

/// The number of the entry; `defaultValue` when it is missing or holds no number.
int getProfileInt(const QString &section, const QString &entry, int defaultValue);
bool writeProfileInt(const QString &section, const QString &entry, int value);

/// The bytes of a binary entry into `out`; false, `out` emptied, when it is missing or holds
/// no bytes.
bool getProfileBinary(const QString &section, const QString &entry, QByteArray &out);
bool writeProfileBinary(const QString &section, const QString &entry, const QByteArray &value);

} // namespace zt::platform
