#pragma once
// The character sets of fonts as chart documents name them ("ansi", "greek", "russian" ...),
// and the one table from a font character set to the Windows code page in which a text in
// that set is stored as bytes. Every writer and reader of encoded texts asks this table.

#include <QtCore/QString>

#include <cstdint>

namespace ZT4 {

/// The Windows code page of a font character set; 0 for a set without an entry (1, 2, 77,
/// 130, 163 and 255 among them).
unsigned CharsetToCodePage(std::int32_t charSet);

/// The name written for a character set; "ansi" for every set without a name.
QString CharsetName(std::int32_t charSet);

/// The character set a name stands for, exactly and with letter case ("hangul" is a second
/// name of 129); 0 for any other text.
std::int32_t CharsetFromName(const QString &name);

} // namespace ZT4
