#pragma once

// The code page of a text, for text drawing and date formatting: the character set a text's
// first run needs, and a text converted into the 8-bit form of a code page.

#include <QtCore/QByteArray>
#include <QtCore/QStringView>

#include <cstdint>

namespace kvx {

/// The Windows character set of the code page that covers the first run of `text` (the
/// code-page finder's pick; 0 for the ANSI code page, an empty text or a run no code page
/// holds).
std::uint8_t GetTextCharSet(QStringView text);

/// `text` in the 8-bit form of `codePage` (no default character: a character the code page
/// lacks is left to the converter's own replacement); an empty text gives an empty string.
QByteArray ToCodePageText(QStringView text, unsigned codePage);

} // namespace kvx
