#pragma once
// Stands for the Windows ANSI code page (CP_ACP) and MultiByteToWideChar /
// WideCharToMultiByte. One process-wide code page, windows-1252 unless the setting
// names another; conversion through ICU.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringView>

namespace zt::platform {

/// The name of the ANSI code page in force ("windows-1252" by default).
QString ansiCodePage();

/// Sets the ANSI code page by ICU converter name; false (and no change) when ICU
/// does not know the name. An empty name restores the default.
bool setAnsiCodePage(const QString &name);

/// 8-bit text in the ANSI code page to UTF-16.
QString ansiToUnicode(QByteArrayView bytes);

/// UTF-16 to the ANSI code page; characters it cannot hold become "?".
QByteArray unicodeToAnsi(QStringView text);

/// UTF-16 text as little-endian bytes, two per code unit, with no byte-order mark.
QByteArray utf16LeBytes(QStringView text);

/// Little-endian UTF-16 bytes as text; a last odd byte is ignored.
QString textFromUtf16Le(QByteArrayView bytes);

} // namespace zt::platform
