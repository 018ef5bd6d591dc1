// Person names split into their parts and written in the 62 name formats: particles stay with
// the last name, a comma puts the last name first, words are capitalised by the character
// classes of the text's code page, and the formats put parts, initials and capitals together,
// alike under an English, a German and a French user locale.

#include "Corvalin/Boundary/NameFormat.h"
#include "Platform/Locale/Locale.h"

#include <gtest/gtest.h>

#include <array>

namespace NameFormatTest {

struct Split
{
    const char16_t *name;
    const char16_t *first;
    const char16_t *middle;
    const char16_t *last;
    const char16_t *suffix;
};

constexpr Split splits[] = {
    {u"John Paul Smith Jr.", u"John", u"Paul", u"Smith", u"Jr."},
    {u"Smith, John", u"John", u"", u"Smith", u""},
    {u"Smith, John Paul", u"John", u"Paul", u"Smith", u""},
    {u"Ludwig van Beethoven", u"Ludwig", u"", u"van Beethoven", u""},
    {u"Maria de los Santos", u"Maria", u"", u"de los Santos", u""},
    {u"Anna van der Berg", u"Anna", u"", u"van der Berg", u""},
    {u"Ludwig van Beethoven Jr.", u"Ludwig", u"van Beethoven", u"Jr.", u""},
    {u"Mary St. John", u"Mary", u"", u"St.John", u""},
    {u"  Madonna  ", u"", u"", u"Madonna", u""},
    {u"", u"", u"", u"", u""},
    // The words after the third part make the suffix, joined by single spaces.
    {u"Anna Maria Louisa Berg III   Esq.", u"Anna", u"Maria", u"Louisa", u"Berg III Esq."},
    // A particle that the next word does not follow, and a particle at the very end.
    {u"Jan de la Cruz", u"Jan", u"", u"de la Cruz", u""},
    {u"Pieter van", u"Pieter", u"", u"van", u""},
    // After a particle that takes no article, an article is the word the particle joins.
    {u"Rosa du la Fontaine", u"Rosa", u"du la", u"Fontaine", u""},
    // A comma after a later part does not reorder: three parts.
    {u"John Smith, Jr.", u"John", u"Smith", u"Jr.", u""},
    // A name ended by its comma: only the last name.
    {u"Smith,", u"", u"", u"Smith", u""},
};

TEST(NameFormat, NamesSplitIntoTheirParts)
{
    for (const Split &split : splits) {
        SCOPED_TRACE(QString::fromUtf16(split.name).toStdString());
        QString first, middle, last, suffix;
        formatname::DecodeZtxName(QString::fromUtf16(split.name), first, middle, last, suffix);
        EXPECT_EQ(first, QString::fromUtf16(split.first));
        EXPECT_EQ(middle, QString::fromUtf16(split.middle));
        EXPECT_EQ(last, QString::fromUtf16(split.last));
        EXPECT_EQ(suffix, QString::fromUtf16(split.suffix));
    }
}

TEST(NameFormat, SplittingLeavesAnyEarlierContentOfTheOutputsBehind)
{
    QString first = QStringLiteral("x"), middle = QStringLiteral("y"), last = QStringLiteral("z"),
            suffix = QStringLiteral("w");
    formatname::DecodeZtxName(QStringLiteral("Madonna"), first, middle, last, suffix);
    EXPECT_EQ(first, QString());
    EXPECT_EQ(middle, QString());
    EXPECT_EQ(last, QStringLiteral("Madonna"));
    EXPECT_EQ(suffix, QString());
}

struct Formatted
{
    const char16_t *name;
    long format;
    const char16_t *expected;
};

constexpr Formatted formatted[] = {
    // Codes outside 1 to 62 leave the text as it is.
    {u"john SMITH", 0, u"john SMITH"},
    {u"john SMITH", 63, u"john SMITH"},
    {u"john SMITH", -1, u"john SMITH"},
    {u"john paul SMITH jr.", 1, u"John Paul Smith Jr."},
    {u"john paul SMITH jr.", 4, u"J. P. Smith Jr."},
    {u"john paul SMITH jr.", 8, u"John Paul SMITH Jr."},
    {u"Smith, John", 15, u"Smith, John"},
    {u"Smith", 17, u"Smith"},
    {u"John Smith", 56, u"Smith , John"},
    {u"Madonna", 2, u"Madonna"},
    {u"Ludwig van Beethoven", 17, u"Van Beethoven, Ludwig"},
    {u"Mary St. John", 3, u"Mary St.John"},
    // Capitalisation: a word in capitals, a word with a lower-case letter after its first.
    {u"mary mcDONALD", 3, u"Mary McDONALD"},
    {u"MARY SMITH", 3, u"Mary Smith"},
    // Every table row once for a full name, and the last-name-first rows for a short one.
    {u"John Paul Smith Jr.", 2, u"John P. Smith Jr."},
    {u"John Paul Smith Jr.", 3, u"John Smith Jr."},
    {u"John Paul Smith Jr.", 5, u"J. Smith Jr."},
    {u"John Paul Smith Jr.", 6, u"Smith"},
    {u"John Paul Smith Jr.", 7, u"Smith Jr."},
    {u"John Paul Smith Jr.", 9, u"John P. SMITH Jr."},
    {u"John Paul Smith Jr.", 10, u"John SMITH Jr."},
    {u"John Paul Smith Jr.", 11, u"J. P. SMITH Jr."},
    {u"John Paul Smith Jr.", 12, u"J. SMITH Jr."},
    {u"John Paul Smith Jr.", 13, u"SMITH"},
    {u"John Paul Smith Jr.", 14, u"SMITH Jr."},
    {u"John Paul Smith Jr.", 15, u"Smith, John Paul Jr."},
    {u"John Paul Smith Jr.", 16, u"Smith, John P. Jr."},
    {u"John Paul Smith Jr.", 17, u"Smith, John Jr."},
    {u"John Paul Smith Jr.", 18, u"Smith, J. P. Jr."},
    {u"John Paul Smith Jr.", 19, u"Smith, J. Jr."},
    {u"John Paul Smith Jr.", 20, u"Smith"},
    {u"John Paul Smith Jr.", 21, u"Smith Jr."},
    {u"John Paul Smith Jr.", 22, u"SMITH, John Paul Jr."},
    {u"John Paul Smith Jr.", 23, u"SMITH, John P. Jr."},
    {u"John Paul Smith Jr.", 24, u"SMITH, John Jr."},
    {u"John Paul Smith Jr.", 25, u"SMITH, J. P. Jr."},
    {u"John Paul Smith Jr.", 26, u"SMITH, J. Jr."},
    {u"John Paul Smith Jr.", 27, u"SMITH"},
    {u"John Paul Smith Jr.", 28, u"SMITH, Jr."},
    {u"John Paul Smith Jr.", 29, u"John Paul Smith"},
    {u"John Paul Smith Jr.", 30, u"John P. Smith"},
    {u"John Paul Smith Jr.", 31, u"J. P. Smith"},
    {u"John Paul Smith Jr.", 32, u"John Smith"},
    {u"John Paul Smith Jr.", 33, u"J. Smith"},
    {u"John Paul Smith Jr.", 34, u"Paul John Smith Jr."},
    {u"John Paul Smith Jr.", 35, u"Paul Smith Jr. John"},
    {u"John Paul Smith Jr.", 36, u"John Paul SMITH"},
    {u"John Paul Smith Jr.", 37, u"John P. SMITH"},
    {u"John Paul Smith Jr.", 38, u"J. P. SMITH"},
    {u"John Paul Smith Jr.", 39, u"John SMITH"},
    {u"John Paul Smith Jr.", 40, u"J. SMITH"},
    {u"John Paul Smith Jr.", 41, u"Paul John SMITH Jr."},
    {u"John Paul Smith Jr.", 42, u"Paul SMITH Jr. John"},
    {u"John Paul Smith Jr.", 43, u"Smith, John Paul"},
    {u"John Paul Smith Jr.", 44, u"Smith, John P."},
    {u"John Paul Smith Jr.", 45, u"Smith, J. P."},
    {u"John Paul Smith Jr.", 46, u"Smith, John"},
    {u"John Paul Smith Jr.", 47, u"Smith, J."},
    {u"John Paul Smith Jr.", 48, u"SMITH, John Paul"},
    {u"John Paul Smith Jr.", 49, u"SMITH, John P."},
    {u"John Paul Smith Jr.", 50, u"SMITH, J. P."},
    {u"John Paul Smith Jr.", 51, u"SMITH, John"},
    {u"John Paul Smith Jr.", 52, u"SMITH, J."},
    {u"John Paul Smith Jr.", 53, u"Smith Jr., John Paul"},
    {u"John Paul Smith Jr.", 54, u"Smith Jr., John P."},
    {u"John Paul Smith Jr.", 55, u"Smith Jr., J. P."},
    {u"John Paul Smith Jr.", 56, u"Smith Jr., John"},
    {u"John Paul Smith Jr.", 57, u"Smith Jr., J."},
    {u"John Paul Smith Jr.", 58, u"SMITH Jr., John Paul"},
    {u"John Paul Smith Jr.", 59, u"SMITH Jr., John P."},
    {u"John Paul Smith Jr.", 60, u"SMITH Jr., J. P."},
    {u"John Paul Smith Jr.", 61, u"SMITH Jr., John"},
    {u"John Paul Smith Jr.", 62, u"SMITH Jr., J."},
    // Empty parts add nothing, the comma of an empty piece stands alone, trailing commas go.
    {u"Smith", 28, u"SMITH"},
    {u"John Smith", 45, u"Smith, J."},
    // Letters beyond ASCII, by the code page that holds the text.
    {u"émile DUPONT", 1, u"Émile Dupont"},
    {u"JÜRGEN MÜLLER", 22, u"MÜLLER, Jürgen"},
    {u"ИВАН ПЕТРОВ", 1, u"Иван Петров"},
    {u"ИВАН ПЕТРОВ", 8, u"Иван ПЕТРОВ"},
};

TEST(NameFormat, EveryFormatPutsThePartsTogether)
{
    // Formats do not follow the user's locale: the same text under each.
    for (zt::platform::LCID lcid : {1033u, 1031u, 1036u}) {
        zt::platform::setUserDefaultLCID(lcid);
        for (const Formatted &one : formatted) {
            SCOPED_TRACE(QString::fromUtf16(one.name).toStdString() + " in " +
                         std::to_string(one.format) + " under " + std::to_string(lcid));
            QString name = QString::fromUtf16(one.name);
            formatname::ZtxFormatName(name, one.format);
            EXPECT_EQ(name.toStdString(), QString::fromUtf16(one.expected).toStdString());
        }
    }
    zt::platform::setUserDefaultLCID(0);
}

TEST(NameFormat, AnEmptyNameStaysEmptyInEveryFormat)
{
    for (long format = 0; format <= 63; ++format) {
        QString name;
        formatname::ZtxFormatName(name, format);
        EXPECT_TRUE(name.isEmpty()) << format;
    }
}

TEST(NameFormat, SameResultsForTheFormatsThatShowTheSameParts)
{
    for (const auto &[one, other] :
         std::array<std::pair<long, long>, 3>{{{6, 20}, {7, 21}, {13, 27}}}) {
        for (const char16_t *text : {u"John Paul Smith Jr.", u"Smith, John", u"Madonna"}) {
            QString a = QString::fromUtf16(text);
            QString b = a;
            formatname::ZtxFormatName(a, one);
            formatname::ZtxFormatName(b, other);
            EXPECT_EQ(a, b) << one << " and " << other;
        }
    }
}

// A letter the text's code page does not hold is no letter of its classes: it keeps its case
// while the letters of the code page are capitalised.
TEST(NameFormat, LettersOutsideTheTextsCodePageKeepTheirCase)
{
    // The text's code page is the one of its first letters, which holds no "ő".
    QString name = QStringLiteral("åsa őrsi");
    formatname::ZtxFormatName(name, 32);
    EXPECT_EQ(name, QStringLiteral("Åsa őrsi"));
}

} // namespace NameFormatTest
