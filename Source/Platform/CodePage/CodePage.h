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

/// Code page numbers as the Windows conversions take them.
constexpr unsigned CP_ACP = 0;        ///< the ANSI code page in force
constexpr unsigned CP_THREAD_ACP = 3; ///< the same here: one code page for the process
constexpr unsigned CP_UTF8 = 65001;

/// UTF-16 to the numbered code page: CP_ACP (or CP_THREAD_ACP) the ANSI code page, CP_UTF8
/// UTF-8, any other number the Windows code page of that number ("windows-<n>", else ICU's
/// "cp<n>" or "ibm-<n>"). Characters the code page cannot hold become "?". A code page
/// unknown here gives a null array, as the Windows conversion gives nothing then.
QByteArray unicodeToCodePage(QStringView text, unsigned codePage);

/// Bytes in the numbered code page to UTF-16 (MultiByteToWideChar): CP_ACP (or CP_THREAD_ACP)
/// the ANSI code page, CP_UTF8 UTF-8, any other number the Windows code page of that number as
/// above. Bytes the code page does not map become U+FFFD. A code page unknown here gives a null
/// string.
QString codePageToUnicode(QByteArrayView bytes, unsigned codePage);

/// UTF-16 text as little-endian bytes, two per code unit, with no byte-order mark.
QByteArray utf16LeBytes(QStringView text);

/// Little-endian UTF-16 bytes as text; a last odd byte is ignored.
QString textFromUtf16Le(QByteArrayView bytes);

} // namespace zt::platform
