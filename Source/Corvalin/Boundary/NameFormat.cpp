#include "Corvalin/Boundary/NameFormat.h"

#include "Corvalin/Boundary/CodePages.h"
#include "Platform/CodePage/CharSets.h"

#include <QStringList>

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace formatname {

namespace {

// ---- Character classes of a text's code page ----------------------------------------------

/// The character classes and case mapping of one code page: a character outside the code
/// page is no letter and keeps its case, and a case is changed only into a character the code
/// page holds. Without a code page every character is classed by its Unicode properties.
/// Nothing global is switched: names format alike on every thread.
class NameCharClasses
{
public:
    explicit NameCharClasses(const QString &text)
    {
        // Every code page holds ASCII and classes it alike: a text of ASCII alone needs no
        // search for its code page.
        const bool ascii =
            std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
        if (ascii)
            return;
        const unsigned codePage =
            nsAW::GetCodePage(reinterpret_cast<const char16_t *>(text.utf16()), nullptr, nullptr);
        m_bit = codePage ? zt::platform::codePageBitOf(codePage) : 0;
    }

    bool IsLower(QChar c) const { return holds(c) && u_islower(c.unicode()); }
    QChar ToUpper(QChar c) const { return mapped(c, u_toupper(c.unicode())); }
    QChar ToLower(QChar c) const { return mapped(c, u_tolower(c.unicode())); }

private:
    bool holds(QChar c) const
    {
        if (c.isSurrogate())
            return false; // a character outside the basic plane has no case here
        if (!m_bit || c.unicode() < 0x80)
            return true; // every code page holds ASCII
        return (zt::platform::codePageSetOf(QStringView(&c, 1)) & m_bit) != 0;
    }
    QChar mapped(QChar c, UChar32 to) const
    {
        if (to == static_cast<UChar32>(c.unicode()) || to > 0xFFFF || !holds(c))
            return c;
        const QChar other(static_cast<char16_t>(to));
        return holds(other) ? other : c;
    }

    std::uint32_t m_bit = 0;
};

/// Each white-space-separated word with its first character in upper case; a word with no
/// lower-case letter after its first character has those letters put in lower case.
QString capitalisedWords(const QString &text, const NameCharClasses &classes)
{
    QString out = text;
    qsizetype at = 0;
    while (at < out.size()) {
        if (out.at(at).isSpace()) {
            ++at;
            continue;
        }
        qsizetype end = at;
        while (end < out.size() && !out.at(end).isSpace())
            ++end;
        out[at] = classes.ToUpper(out.at(at));
        bool anyLower = false;
        for (qsizetype i = at + 1; i < end && !anyLower; ++i)
            anyLower = classes.IsLower(out.at(i));
        if (!anyLower) {
            for (qsizetype i = at + 1; i < end; ++i)
                out[i] = classes.ToLower(out.at(i));
        }
        at = end;
    }
    return out;
}

QString upperFirst(const QString &part, const NameCharClasses &classes)
{
    if (part.isEmpty())
        return part;
    QString out = part;
    out[0] = classes.ToUpper(out.at(0));
    return out;
}

QString upperAll(const QString &part, const NameCharClasses &classes)
{
    QString out = part;
    for (QChar &c : out)
        c = classes.ToUpper(c);
    return out;
}

// ---- Splitting ----------------------------------------------------------------------------

constexpr std::array<const char16_t *, 3> particlesBeforeArticle = {u"DE", u"VAN", u"VON"};
constexpr std::array<const char16_t *, 4> articles = {u"LA", u"LOS", u"DER", u"DEN"};
constexpr std::array<const char16_t *, 27> particles = {
    u"D'",  u"DA",    u"DAL",   u"DE",  u"DEL", u"DELA",   u"DELOS",  u"DES",    u"DEN",
    u"DI",  u"DU",    u"LA",    u"LE",  u"LOS", u"O'",     u"MC",     u"MAC",    u"ST.",
    u"SAN", u"SANTA", u"SAINT", u"VAN", u"VON", u"VANDEN", u"VANDER", u"VONDEN", u"VONDER"};

enum ParticleClass : int {
    pcNone = 0,
    pcParticle = 1,      ///< a particle that only the word after it may follow
    pcBeforeArticle = 2, ///< may take an article after it ("van der", "de los")
    pcArticle = 3,
};

template <std::size_t N>
bool listHolds(const std::array<const char16_t *, N> &list, QStringView word)
{
    for (const char16_t *entry : list) {
        if (word.compare(QStringView(entry), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

/// The class of a word, compared with the lists in upper case (the word is not changed).
ParticleClass particleClassOf(QStringView word)
{
    if (word.size() > 6)
        return pcNone; // longer than every entry
    if (listHolds(particlesBeforeArticle, word))
        return pcBeforeArticle;
    if (listHolds(articles, word))
        return pcArticle;
    return listHolds(particles, word) ? pcParticle : pcNone;
}

bool isNameSeparator(QChar c)
{
    return c.isSpace() || c == u',' || c == u'.';
}

QString trimmedRight(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

/// Collects the parts of one name text while its words are read.
class NameParts
{
public:
    /// A word ended by a separator (`comma` when that was a comma).
    void AddWord(const QString &word, bool comma)
    {
        const ParticleClass kind = particleClassOf(word);
        if (m_pendingClass == pcNone && kind != pcNone) {
            hold(word, kind);
            return;
        }
        if (m_pendingClass == pcBeforeArticle && kind == pcArticle) {
            hold(word, kind);
            return;
        }
        addPart(word, comma);
    }

    /// The rest of the text after the last separator.
    void Finish(const QString &rest)
    {
        if (!rest.isEmpty() || !m_pending.isEmpty())
            addPart(rest, false);
        if (m_inserted == 1)
            m_parts.insert(1, QString());
    }

    const QStringList &Parts() const { return m_parts; }

private:
    void hold(const QString &word, ParticleClass kind)
    {
        m_pending += word.endsWith(u'.') ? word : word + u' ';
        m_pendingClass = kind;
    }

    void addPart(const QString &word, bool comma)
    {
        const QString part = trimmedRight(m_pending + word);
        m_pending.clear();
        m_pendingClass = pcNone;
        if (m_inserting && m_inserted < 2) {
            m_parts.insert(m_inserted++, part);
            return;
        }
        m_parts.append(part);
        if (comma && m_parts.size() == 1 && !m_inserting)
            m_inserting = true;
    }

    QStringList m_parts;
    QString m_pending;
    ParticleClass m_pendingClass = pcNone;
    bool m_inserting = false;
    int m_inserted = 0;
};

// ---- Formats ------------------------------------------------------------------------------

enum NamePiece : std::uint8_t {
    npNone,
    npFirst,
    npMiddle,
    npLast,
    npSuffix,
    npFirstInitial,
    npMiddleInitial,
    npLastUpper,
};

/// A piece of a format and whether a comma follows it.
struct FormatPiece
{
    NamePiece piece = npNone;
    bool comma = false;
};

using FormatPieces = std::array<FormatPiece, 4>;

constexpr FormatPiece p(NamePiece piece)
{
    return {piece, false};
}
constexpr FormatPiece c(NamePiece piece)
{
    return {piece, true};
}

// The formats 1 to 62 with the last name as it is; formats that show the last name in
// capitals are listed with npLast and turned by lastInCapitals.
constexpr std::array<FormatPieces, lastNameFormat> nameFormats = {{
    // 1-7
    {p(npFirst), p(npMiddle), p(npLast), p(npSuffix)},
    {p(npFirst), p(npMiddleInitial), p(npLast), p(npSuffix)},
    {p(npFirst), p(npLast), p(npSuffix)},
    {p(npFirstInitial), p(npMiddleInitial), p(npLast), p(npSuffix)},
    {p(npFirstInitial), p(npLast), p(npSuffix)},
    {p(npLast)},
    {p(npLast), p(npSuffix)},
    // 8-14
    {p(npFirst), p(npMiddle), p(npLastUpper), p(npSuffix)},
    {p(npFirst), p(npMiddleInitial), p(npLastUpper), p(npSuffix)},
    {p(npFirst), p(npLastUpper), p(npSuffix)},
    {p(npFirstInitial), p(npMiddleInitial), p(npLastUpper), p(npSuffix)},
    {p(npFirstInitial), p(npLastUpper), p(npSuffix)},
    {p(npLastUpper)},
    {p(npLastUpper), p(npSuffix)},
    // 15-21
    {c(npLast), p(npFirst), p(npMiddle), p(npSuffix)},
    {c(npLast), p(npFirst), p(npMiddleInitial), p(npSuffix)},
    {c(npLast), p(npFirst), p(npSuffix)},
    {c(npLast), p(npFirstInitial), p(npMiddleInitial), p(npSuffix)},
    {c(npLast), p(npFirstInitial), p(npSuffix)},
    {p(npLast)},
    {p(npLast), p(npSuffix)},
    // 22-28
    {c(npLastUpper), p(npFirst), p(npMiddle), p(npSuffix)},
    {c(npLastUpper), p(npFirst), p(npMiddleInitial), p(npSuffix)},
    {c(npLastUpper), p(npFirst), p(npSuffix)},
    {c(npLastUpper), p(npFirstInitial), p(npMiddleInitial), p(npSuffix)},
    {c(npLastUpper), p(npFirstInitial), p(npSuffix)},
    {p(npLastUpper)},
    {c(npLastUpper), p(npSuffix)},
    // 29-33
    {p(npFirst), p(npMiddle), p(npLast)},
    {p(npFirst), p(npMiddleInitial), p(npLast)},
    {p(npFirstInitial), p(npMiddleInitial), p(npLast)},
    {p(npFirst), p(npLast)},
    {p(npFirstInitial), p(npLast)},
    // 34-35
    {p(npMiddle), p(npFirst), p(npLast), p(npSuffix)},
    {p(npMiddle), p(npLast), p(npSuffix), p(npFirst)},
    // 36-40
    {p(npFirst), p(npMiddle), p(npLastUpper)},
    {p(npFirst), p(npMiddleInitial), p(npLastUpper)},
    {p(npFirstInitial), p(npMiddleInitial), p(npLastUpper)},
    {p(npFirst), p(npLastUpper)},
    {p(npFirstInitial), p(npLastUpper)},
    // 41-42
    {p(npMiddle), p(npFirst), p(npLastUpper), p(npSuffix)},
    {p(npMiddle), p(npLastUpper), p(npSuffix), p(npFirst)},
    // 43-47
    {c(npLast), p(npFirst), p(npMiddle)},
    {c(npLast), p(npFirst), p(npMiddleInitial)},
    {c(npLast), p(npFirstInitial), p(npMiddleInitial)},
    {c(npLast), p(npFirst)},
    {c(npLast), p(npFirstInitial)},
    // 48-52
    {c(npLastUpper), p(npFirst), p(npMiddle)},
    {c(npLastUpper), p(npFirst), p(npMiddleInitial)},
    {c(npLastUpper), p(npFirstInitial), p(npMiddleInitial)},
    {c(npLastUpper), p(npFirst)},
    {c(npLastUpper), p(npFirstInitial)},
    // 53-57
    {p(npLast), c(npSuffix), p(npFirst), p(npMiddle)},
    {p(npLast), c(npSuffix), p(npFirst), p(npMiddleInitial)},
    {p(npLast), c(npSuffix), p(npFirstInitial), p(npMiddleInitial)},
    {p(npLast), c(npSuffix), p(npFirst)},
    {p(npLast), c(npSuffix), p(npFirstInitial)},
    // 58-62
    {p(npLastUpper), c(npSuffix), p(npFirst), p(npMiddle)},
    {p(npLastUpper), c(npSuffix), p(npFirst), p(npMiddleInitial)},
    {p(npLastUpper), c(npSuffix), p(npFirstInitial), p(npMiddleInitial)},
    {p(npLastUpper), c(npSuffix), p(npFirst)},
    {p(npLastUpper), c(npSuffix), p(npFirstInitial)},
}};

QString initialOf(const QString &part)
{
    return part.isEmpty() ? QString() : part.left(1) + u'.';
}

struct DecodedName
{
    QString first;
    QString middle;
    QString last;
    QString suffix;
};

QString pieceText(NamePiece piece, const DecodedName &name, const NameCharClasses &classes)
{
    switch (piece) {
    case npFirst:
        return name.first;
    case npMiddle:
        return name.middle;
    case npLast:
        return name.last;
    case npSuffix:
        return name.suffix;
    case npFirstInitial:
        return initialOf(name.first);
    case npMiddleInitial:
        return initialOf(name.middle);
    case npLastUpper:
        return upperAll(name.last, classes);
    case npNone:
        break;
    }
    return {};
}

} // namespace

void DecodeZtxName(const QString &name, QString &first, QString &middle, QString &last,
                   QString &suffix)
{
    first.clear();
    middle.clear();
    last.clear();
    suffix.clear();
    const QString text = name.trimmed();
    NameParts parts;
    qsizetype wordStart = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        const QChar ch = text.at(at);
        // The first character of a word is never taken as a separator.
        if (at == wordStart || !isNameSeparator(ch)) {
            ++at;
            continue;
        }
        const bool stop = ch == u'.';
        parts.AddWord(text.mid(wordStart, at - wordStart + (stop ? 1 : 0)), ch == u',');
        ++at;
        while (at < text.size() && text.at(at).isSpace())
            ++at;
        wordStart = at;
    }
    parts.Finish(text.mid(wordStart));

    const QStringList &found = parts.Parts();
    switch (found.size()) {
    case 0:
        return;
    case 1:
        last = found.at(0);
        return;
    case 2:
        first = found.at(0);
        last = found.at(1);
        return;
    default:
        first = found.at(0);
        middle = found.at(1);
        last = found.at(2);
        suffix = found.mid(3).join(u' ');
        return;
    }
}

void ZtxFormatName(QString &name, long format)
{
    if (name.isEmpty() || format < firstNameFormat || format > lastNameFormat)
        return;
    const NameCharClasses classes(name);
    DecodedName parts;
    DecodeZtxName(capitalisedWords(name, classes), parts.first, parts.middle, parts.last,
                  parts.suffix);
    for (QString *part : {&parts.first, &parts.middle, &parts.last, &parts.suffix})
        *part = upperFirst(*part, classes);

    const FormatPieces &pieces = nameFormats[static_cast<std::size_t>(format - 1)];
    QString result;
    for (std::size_t i = 0; i < pieces.size() && pieces[i].piece != npNone; ++i) {
        QString text = pieceText(pieces[i].piece, parts, classes);
        if (pieces[i].comma)
            text += u',';
        if (i == 0) {
            result = text;
        } else if (!text.isEmpty()) {
            if (!result.isEmpty())
                result += u' ';
            result += text;
        }
    }
    while (result.endsWith(u','))
        result.chop(1);
    name = result;
}

} // namespace formatname
