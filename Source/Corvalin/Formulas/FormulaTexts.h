#pragma once

// The text functions of formula fields: upper and lower case by the case rules of the language
// of the ANSI code page (Turkish dotted and dotless i, Greek, Lithuanian ...), through ICU and
// without touching the process locale; trimming; and the parts of a text that Left, Mid and
// Right cut.

#include <QtCore/QString>

namespace kvxutils::formula_texts {

/// `text` in upper or lower case by the case rules of the ANSI code page's language.
QString UpperCase(const QString &text);
QString LowerCase(const QString &text);
/// The ICU locale whose case rules go with a Windows code page ("" for the root rules).
const char *CaseLocaleOf(unsigned codePage);

/// `text` without leading and trailing white space, every inner run of it one blank.
QString Trimmed(const QString &text);

/// The first `count` characters of `text`, `count` limited to 1 .. the length.
QString LeftPart(const QString &text, double count);
/// `text` from the 1-based `start` to its end, `start` limited to 1 .. the length.
QString TextFrom(const QString &text, double start);
/// The last `count` characters of `text`, `count` limited to 1 .. the length.
QString RightPart(const QString &text, double count);

} // namespace kvxutils::formula_texts
