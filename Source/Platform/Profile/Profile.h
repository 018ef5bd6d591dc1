#pragma once
// Stands for GetPrivateProfileString and WritePrivateProfileString: one key of a
// Windows-style ini file ("[Section]" lines, "key=value" lines, ";" comments).
// Section and key names compare without regard to case. Files are 8-bit text in the
// ANSI code page, UTF-16LE with a byte-order mark, or UTF-8 with a byte-order mark;
// a write keeps the file's encoding, line endings and every other line, and replaces
// the file atomically so that a failed write never leaves half a file behind.

#include <QtCore/QString>

namespace zt::platform {

/// The value of `key` in `section` of the ini file, with blanks around it and one
/// pair of enclosing quotes removed; `defaultValue` when the file, section or key is
/// missing. Like a caller's buffer of `bufferSize` characters including its
/// terminator, the answer holds at most bufferSize - 1 characters (nothing for a
/// size of 0 or less).
QString readProfileString(const QString &iniPath, const QString &section, const QString &key,
                          const QString &defaultValue = {}, int bufferSize = 1024);

/// Sets `key` in `section` to `value`, adding the section or key when missing and
/// creating the file (ANSI, CRLF line ends) when it does not exist. False when the
/// file cannot be read or written, or when a name or the value could not be stored
/// as one ini line (empty names, line breaks, "]" in a section name, "=" in a key).
bool writeProfileString(const QString &iniPath, const QString &section, const QString &key,
                        const QString &value);

} // namespace zt::platform
