#pragma once

// nsAW: which code pages can encode a text, and character sets <-> code pages. A code-page
// set is a bit set of the Windows code pages (1 for 1252, 2 for 1250, 4 for 1251 ...); code
// page 0 stands for the ANSI code page in force. GetCodePages is the one finder of a code
// page covering a text: the drawing of charts asks it too.

#include <cstdint>
#include <vector>

namespace nsAW {

/// Splits `text` (zero-terminated UTF-16, null counts as empty) into runs that one set of
/// code pages covers, longest first from the start; appends each run's set and length (either
/// vector may be null; both are emptied first). A text that yields no run gives set 0 over the
/// whole length. Answers the first set.
unsigned long GetCodePages(const char16_t *text, std::vector<unsigned long> *codePageSets,
                           std::vector<long> *runLengths);

/// As GetCodePages, with each run's set turned into one code page, the ANSI code page first
/// when the set holds it (0 when no code page holds the run). Answers the first code page.
unsigned int GetCodePage(const char16_t *text, std::vector<unsigned int> *codePages,
                         std::vector<long> *runLengths);

/// The code page of a character set: for 0 and 1 the ANSI code page (and its character set
/// into `defaultCharSet` when given), 950 for 2, else the code page associated with the
/// set or 0.
unsigned int GetCodePage(unsigned char charSet, unsigned char *defaultCharSet);

/// The character set of a code page (0 for the ANSI code page); 0 when unknown.
unsigned char GetCharSet(unsigned int codePage);

} // namespace nsAW
