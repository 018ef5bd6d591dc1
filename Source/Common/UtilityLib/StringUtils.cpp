#include "Common/UtilityLib/StringUtils.h"

#include "Platform/CodePage/CodePage.h"
#include "Platform/Gdi/Geometry.h"
#include "Platform/Gdi/LogFont.h"
#include "Platform/Variant/Variant.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace zt {

namespace {

template <typename Char> size_t lengthOf(const Char *text)
{
    if (!text)
        return 0;
    size_t n = 0;
    while (text[n])
        ++n;
    return n;
}

template <typename Char> Char *copyUpTo(Char *dest, const Char *src, ptrdiff_t limit)
{
    if (!dest || !src)
        return dest;
    ptrdiff_t i = 0;
    for (; i < limit && src[i]; ++i)
        dest[i] = src[i];
    return dest + i;
}

// Compare is the character type whose ordering the comparison uses.
template <typename Compare, typename Char>
int compareUpTo(const Char *a, const Char *b, ptrdiff_t n)
{
    if (n <= 0 || a == b)
        return 0;
    static const Char empty[1] = {0};
    if (!a)
        a = empty;
    if (!b)
        b = empty;
    for (ptrdiff_t i = 0; i < n; ++i) {
        const Compare ca = Compare(a[i]);
        const Compare cb = Compare(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
    return 0;
}

template <typename Char> const Char *findChar(const Char *text, Char c)
{
    if (!text)
        return nullptr;
    for (const Char *p = text;; ++p) {
        if (*p == c)
            return p;
        if (*p == 0)
            return nullptr;
    }
}

template <typename Char> const Char *findText(const Char *text, const Char *pattern)
{
    if (!text)
        return nullptr;
    if (!pattern || !*pattern)
        return text;
    for (const Char *p = text; *p; ++p) {
        size_t k = 0;
        while (pattern[k] && p[k] == pattern[k])
            ++k;
        if (!pattern[k])
            return p;
    }
    return nullptr;
}

// Substitutes "%d" and "%s" of a copy-name pattern (the callers' string resource);
// the pattern never acts as a printf format, so a stray "%" or "%n" is harmless.
QString formatCopyPattern(const QString &pattern, int64_t number, const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'%' && i + 1 < pattern.size()) {
            const QChar next = pattern[i + 1];
            if (next == u'd') {
                out += QString::number(number);
                ++i;
                continue;
            }
            if (next == u's') {
                out += text;
                ++i;
                continue;
            }
            if (next == u'%') {
                out += u'%';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

const QString CopyNumberMarker = QStringLiteral("(%d)");

} // namespace

// --- Primitives -------------------------------------------------------------------------

size_t TextLength(const char *text)
{
    return lengthOf(text);
}

size_t TextLength(const char16_t *text)
{
    return lengthOf(text);
}

char *CopyText(char *dest, const char *src)
{
    return copyUpTo(dest, src, std::numeric_limits<ptrdiff_t>::max());
}

char16_t *CopyText(char16_t *dest, const char16_t *src)
{
    return copyUpTo(dest, src, std::numeric_limits<ptrdiff_t>::max());
}

char *CopyTextN(char *dest, const char *src, ptrdiff_t n)
{
    return copyUpTo(dest, src, n);
}

char16_t *CopyTextN(char16_t *dest, const char16_t *src, ptrdiff_t n)
{
    return copyUpTo(dest, src, n);
}

int CompareTextN(const char *a, const char *b, ptrdiff_t n)
{
    return compareUpTo<signed char>(a, b, n);
}

int CompareTextN(const char16_t *a, const char16_t *b, ptrdiff_t n)
{
    return compareUpTo<char16_t>(a, b, n);
}

const char *FindChar(const char *text, char c)
{
    return findChar(text, c);
}

const char16_t *FindChar(const char16_t *text, char16_t c)
{
    return findChar(text, c);
}

const char *FindText(const char *text, const char *pattern)
{
    return findText(text, pattern);
}

const char16_t *FindText(const char16_t *text, const char16_t *pattern)
{
    return findText(text, pattern);
}

char *NarrowFromWide(char *dest, const char16_t *src, ptrdiff_t n)
{
    if (!dest || !src || n <= 0)
        return dest;
    qsizetype count = qsizetype(std::min<size_t>(size_t(n), TextLength(src)));
    QByteArray bytes = platform::unicodeToAnsi(QStringView(src, count));
    // A multi-byte code page can need more bytes than there are characters: convert
    // fewer characters rather than write past the buffer or split a character.
    while (bytes.size() > n && count > 0) {
        --count;
        if (count > 0 && QChar::isLowSurrogate(src[count]) &&
            QChar::isHighSurrogate(src[count - 1]))
            --count;
        bytes = platform::unicodeToAnsi(QStringView(src, count));
    }
    std::memcpy(dest, bytes.constData(), size_t(bytes.size()));
    return dest + bytes.size();
}

char16_t *WideFromNarrow(char16_t *dest, const char *src, ptrdiff_t n)
{
    if (!dest || !src || n <= 0)
        return dest;
    const qsizetype count = qsizetype(std::min<size_t>(size_t(n), TextLength(src)));
    const QString text = platform::ansiToUnicode(QByteArrayView(src, count));
    const qsizetype written = std::min<qsizetype>(text.size(), qsizetype(n));
    std::copy_n(reinterpret_cast<const char16_t *>(text.utf16()), written, dest);
    return dest + written;
}

char *NarrowFromWide(char *dest, const char16_t *src)
{
    return NarrowFromWide(dest, src, ptrdiff_t(TextLength(src)));
}

char16_t *WideFromNarrow(char16_t *dest, const char *src)
{
    return WideFromNarrow(dest, src, ptrdiff_t(TextLength(src)));
}

// --- Number texts -----------------------------------------------------------------------

QString BoolToText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString IntToText(int32_t value)
{
    return platform::textFromInt(value).value_or(QString());
}

QString UIntToText(uint32_t value)
{
    return platform::textFromDouble(double(value)).value_or(QString());
}

QString DoubleToText(double value)
{
    return platform::textFromDouble(value).value_or(QString());
}

QString FloatToText(float value)
{
    return platform::textFromFloat(value).value_or(QString());
}

// --- Trace texts ------------------------------------------------------------------------

QString RectToText(const platform::Rect &rect)
{
    return QStringLiteral("(%1,%2-%3,%4)")
        .arg(rect.left)
        .arg(rect.top)
        .arg(rect.right)
        .arg(rect.bottom);
}

QString PointToText(const platform::Point &point)
{
    return QStringLiteral("(%1,%2)").arg(point.x).arg(point.y);
}

QString SizeToText(const platform::Size &size)
{
    return QStringLiteral("(%1,%2)").arg(size.cx).arg(size.cy);
}

QString FontToText(const platform::LogFontW *font)
{
    if (font) {
        const char16_t *face = font->lfFaceName;
        const char16_t *end = std::find(face, face + platform::LogFontW::FaceSize, u'\0');
        if (end != face + platform::LogFontW::FaceSize)
            return u'"' + QString::fromUtf16(face, end - face) + u'"';
    }
    return QStringLiteral("{Bad font handle}");
}

// --- Other operations -------------------------------------------------------------------

bool SplitAtChar(QStringView text, QString &head, QChar separator, QString &tail)
{
    if (text.isNull())
        return false;
    const qsizetype at = text.indexOf(separator);
    if (at < 0) {
        head = text.toString();
        tail.clear();
        return false;
    }
    head = text.left(at).toString();
    tail = text.mid(at + 1).toString();
    return true;
}

QString FormatPlaceholders(const QString &templ, const QStringList &values)
{
    // Sized first so that the result is allocated once.
    qsizetype size = 0;
    for (qsizetype i = 0; i < templ.size(); ++i) {
        if (templ[i] != u'%') {
            ++size;
            continue;
        }
        if (++i >= templ.size())
            break;
        const QChar c = templ[i];
        if (c == u'%')
            ++size;
        else if (c >= u'1' && c <= u'9' && c.unicode() - u'1' < values.size())
            size += values[c.unicode() - u'1'].size();
    }
    QString out;
    out.reserve(size);
    for (qsizetype i = 0; i < templ.size(); ++i) {
        if (templ[i] != u'%') {
            out += templ[i];
            continue;
        }
        if (++i >= templ.size())
            break;
        const QChar c = templ[i];
        if (c == u'%')
            out += u'%';
        else if (c >= u'1' && c <= u'9' && c.unicode() - u'1' < values.size())
            out += values[c.unicode() - u'1'];
    }
    return out;
}

bool IsMailAddressSyntax(QStringView text)
{
    const qsizetype at = text.indexOf(u'@');
    if (at <= 0)
        return false;
    const qsizetype dot = text.indexOf(u'.', at + 1);
    return dot > at + 1 && dot + 1 < text.size();
}

QString LookupNameById(const NameIdW *table, int32_t id)
{
    if (!table)
        return QString();
    for (const NameIdW *entry = table; entry->name; ++entry)
        if (entry->id == id)
            return QString::fromUtf16(entry->name);
    return QString();
}

QByteArray LookupNameById(const NameIdA *table, int32_t id)
{
    if (!table)
        return QByteArray();
    for (const NameIdA *entry = table; entry->name; ++entry)
        if (entry->id == id)
            return QByteArray(entry->name);
    return QByteArray();
}

int32_t LookupIdByName(const NameIdW *table, QStringView name)
{
    if (!table)
        return 0;
    for (const NameIdW *entry = table; entry->name; ++entry)
        if (QStringView(entry->name) == name)
            return entry->id;
    return 0;
}

int32_t LookupIdByName(const NameIdA *table, QByteArrayView name)
{
    if (!table)
        return 0;
    for (const NameIdA *entry = table; entry->name; ++entry)
        if (QByteArrayView(entry->name) == name)
            return entry->id;
    return 0;
}

int32_t ParseCopyNumber(const QString &strippedPattern, const QString &name, QString &rest)
{
    const qsizetype marker = strippedPattern.indexOf(CopyNumberMarker);
    if (marker < 0)
        return 0;
    if (!name.startsWith(QStringView(strippedPattern).left(marker)))
        return 0;
    qsizetype at = marker;
    int64_t number = 1;
    if (at < name.size() && name[at] == u'(') {
        ++at;
        number = 0;
        while (at < name.size() && name[at] >= u'0' && name[at] <= u'9') {
            number = number * 10 + (name[at].unicode() - u'0');
            if (number > std::numeric_limits<int32_t>::max())
                return 0; // not a copy number we could count on from
            ++at;
        }
        if (at >= name.size() || name[at] != u')')
            return 0;
        ++at;
    }
    const QStringView after = QStringView(strippedPattern).mid(marker + CopyNumberMarker.size());
    if (!QStringView(name).mid(at).startsWith(after))
        return 0;
    rest = name.mid(at + after.size());
    return int32_t(number);
}

QString MakeUniqueCopyName(const QString &pattern, const QString &name, const QStringList &existing)
{
    QString stripped = pattern;
    stripped.remove(QStringLiteral("%s"));
    QString rest;
    int64_t n = ParseCopyNumber(stripped, name, rest);
    QString withoutNumber = pattern;
    withoutNumber.remove(CopyNumberMarker);
    // Candidates differ from one another while the pattern holds its "%d", so one not
    // listed is met within existing.size() + 2 steps. A pattern without it repeats
    // itself: give up instead of looping for ever.
    QString previous;
    for (;;) {
        ++n;
        QString candidate;
        if (n < 2) {
            rest = name;
            candidate = formatCopyPattern(withoutNumber, 0, name);
        } else {
            candidate = formatCopyPattern(pattern, n, rest);
        }
        if (!existing.contains(candidate, Qt::CaseSensitive))
            return candidate;
        if (candidate == previous)
            return QString();
        previous = candidate;
    }
}

} // namespace zt
