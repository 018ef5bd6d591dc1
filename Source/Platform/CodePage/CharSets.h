#pragma once
// Stands for TranslateCharsetInfo (character set <-> Windows code page) and for the code-page
// bit sets of the multi-language services (IMLangCodePages: FS_LATIN1 and so on). What the
// callers rely on: the numbers are the Windows ones, a pair unknown here answers 0, and
// whether a code page holds a text is decided by its ICU converter without substitution.

#include <QtCore/QStringView>

#include <cstdint>
#include <span>

namespace zt::platform {

/// One code page of the bit sets: its bit and its number.
struct CodePageBit
{
    std::uint32_t bit;
    unsigned codePage;
    std::uint8_t charSet;
};

/// The code pages that code-page bit sets name, in bit order.
std::span<const CodePageBit> codePageBits();

/// The code page of a character set (SHIFTJIS_CHARSET 128 gives 932...); 0 when unknown.
unsigned codePageOfCharSet(std::uint8_t charSet);
/// The character set of a code page (1251 gives RUSSIAN_CHARSET 204...); 0 when unknown.
std::uint8_t charSetOfCodePage(unsigned codePage);

/// The number of the ANSI code page in force: N for "windows-N", "cpN" or "ibm-N", 65001 for
/// UTF-8, else 1252.
unsigned ansiCodePageNumber();

/// The bit set of the code pages that hold every character of `text` (0 when none does).
std::uint32_t codePageSetOf(QStringView text);

/// The bit of a code page in the bit sets; 0 when it has none.
std::uint32_t codePageBitOf(unsigned codePage);

} // namespace zt::platform
