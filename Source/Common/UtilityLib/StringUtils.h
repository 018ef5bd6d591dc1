#pragma once
// String, number and trace-text helpers that every deliverable compiles in:
// null-tolerant primitives over zero-terminated 8-bit and UTF-16 (char16_t) text,
// conversion between them through the process's ANSI code page, locale-aware number
// texts, short trace texts for geometry and fonts, the "%1".."%9" placeholder formatter,
// name/id table lookups, an e-mail syntax test and unique "Copy(n) of" names.
//
// Every function accepts null pointers and reports failure by its result; none throws.

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringView>

#include <cstddef>
#include <cstdint>

namespace zt::platform {
struct Rect;
struct Point;
struct Size;
struct LogFontW;
} // namespace zt::platform

namespace zt {

// --- Null-tolerant primitives (8-bit and UTF-16 twins) --------------------------------

/// Length up to the terminator; 0 for null.
size_t TextLength(const char *text);
size_t TextLength(const char16_t *text);

/// Copies src up to (not including) its terminator into dest and returns the end of what
/// was written. Writes no terminator. Does nothing (and returns dest) when either is null.
char *CopyText(char *dest, const char *src);
char16_t *CopyText(char16_t *dest, const char16_t *src);

/// The same, copying at most n characters (nothing for n <= 0).
char *CopyTextN(char *dest, const char *src, ptrdiff_t n);
char16_t *CopyTextN(char16_t *dest, const char16_t *src, ptrdiff_t n);

/// Compares at most n characters, stopping after a terminator: -1, 0 or 1. 8-bit
/// characters compare as signed values, UTF-16 ones as unsigned. A null text counts as
/// empty; equal pointers and n <= 0 give 0.
int CompareTextN(const char *a, const char *b, ptrdiff_t n);
int CompareTextN(const char16_t *a, const char16_t *b, ptrdiff_t n);

/// First occurrence of c (the terminator is found when c is 0); null for a null text or
/// when c does not occur.
const char *FindChar(const char *text, char c);
const char16_t *FindChar(const char16_t *text, char16_t c);

/// First occurrence of pattern in text; an empty (or null) pattern gives text; null when
/// the text is null or the pattern does not occur.
const char *FindText(const char *text, const char *pattern);
const char16_t *FindText(const char16_t *text, const char16_t *pattern);

/// Converts at most n characters of src (never past its terminator) through the ANSI
/// code page into dest, which has room for n elements; returns the end of what was
/// written. Writes no terminator; nothing for n <= 0 or a null pointer (returns dest).
char *NarrowFromWide(char *dest, const char16_t *src, ptrdiff_t n);
char16_t *WideFromNarrow(char16_t *dest, const char *src, ptrdiff_t n);
/// Whole-text forms: n is the source's length.
char *NarrowFromWide(char *dest, const char16_t *src);
char16_t *WideFromNarrow(char16_t *dest, const char *src);

// --- Number and value texts (user's default locale, no flags) --------------------------

QString BoolToText(bool value); ///< "true" or "false"
QString IntToText(int32_t value);
QString UIntToText(uint32_t value); ///< converted through a double
QString DoubleToText(double value);
QString FloatToText(float value);

// --- Trace texts ----------------------------------------------------------------------

QString RectToText(const platform::Rect &rect);    ///< "(left,top-right,bottom)"
QString PointToText(const platform::Point &point); ///< "(x,y)"
QString SizeToText(const platform::Size &size);    ///< "(cx,cy)"
/// The face name in double quotes; "{Bad font handle}" for null or a face name not
/// terminated within its 32 characters.
QString FontToText(const platform::LogFontW *font);

// --- Other operations -----------------------------------------------------------------

/// Splits at the first separator: head before it, tail after it, true. Without one, head
/// is the whole text, tail empty, false. A null text gives false and leaves both alone.
bool SplitAtChar(QStringView text, QString &head, QChar separator, QString &tail);

/// Replaces "%1".."%9" by the values (nothing when the number exceeds their count);
/// "%%" gives "%"; "%" with any other character, or alone at the end, gives nothing.
QString FormatPlaceholders(const QString &templ, const QStringList &values);

/// An "@" that is not first, then a "." with at least one character between them, and
/// at least one character after that "."; false for a null text.
bool IsMailAddressSyntax(QStringView text);

/// Name and id pairs; a table ends with {nullptr, 0}.
struct NameIdA
{
    const char *name;
    int32_t id;
};
struct NameIdW
{
    const char16_t *name;
    int32_t id;
};

/// The name of the first pair with that id; empty when none (or a null table).
QString LookupNameById(const NameIdW *table, int32_t id);
QByteArray LookupNameById(const NameIdA *table, int32_t id);
/// The id of the first pair whose name equals name exactly; 0 when none.
int32_t LookupIdByName(const NameIdW *table, QStringView name);
int32_t LookupIdByName(const NameIdA *table, QByteArrayView name);

/// Reads the copy number of a name against a stripped pattern (a "Copy(%d) of %s"
/// pattern without its "%s"): "Copy of X" is 1, "Copy(3) of X" is 3, anything else 0.
/// On success rest is what follows the pattern (X); untouched otherwise.
int32_t ParseCopyNumber(const QString &strippedPattern, const QString &name, QString &rest);

/// The first of "Copy of X", "Copy(2) of X", ... (from a pattern with one "(%d)" before
/// one "%s") that is not in existing; a name that is already a copy counts on from its
/// number. Empty when the pattern holds no "%d" and its only candidates are all taken.
QString MakeUniqueCopyName(const QString &pattern, const QString &name,
                           const QStringList &existing);

} // namespace zt
