// Query texts of links split into pairs and their percent escapes decoded.

#include "Panovex/Parsing/QueryText.h"
#include "Platform/CodePage/CodePage.h"

#include <gtest/gtest.h>

namespace kvx::test::QueryTextTest {

using nmPars::QueryPair;

struct SplitCase
{
    const char *query;
    std::vector<std::pair<const char *, const char *>> pairs;
};

void PrintTo(const SplitCase &c, std::ostream *out)
{
    *out << '"' << c.query << '"';
}

class QuerySplitCases : public ::testing::TestWithParam<SplitCase>
{};

TEST_P(QuerySplitCases, GivesThePairsInOrder)
{
    const SplitCase &c = GetParam();
    QList<QueryPair> pairs{QueryPair(QStringLiteral("kept"), QStringLiteral("before"))};
    EXPECT_TRUE(
        nmPars::SplitQueryPairs(QString::fromUtf8(c.query), pairs, nmPars::tagParserSettings{}));
    QList<QueryPair> expected{QueryPair(QStringLiteral("kept"), QStringLiteral("before"))};
    for (const auto &[name, value] : c.pairs)
        expected.append(QueryPair(QString::fromUtf8(name), QString::fromUtf8(value)));
    EXPECT_EQ(pairs, expected) << c.query;
}

INSTANTIATE_TEST_SUITE_P(QueryText, QuerySplitCases,
                         ::testing::Values(SplitCase{"a=1&b=2", {{"a", "1"}, {"b", "2"}}},
                                           SplitCase{"a=1&&b=2", {{"a", "1"}, {"b", "2"}}},
                                           SplitCase{"=1&b=2", {{"1b", "2"}}},
                                           SplitCase{"a&b=2", {{"ab", "2"}}},
                                           SplitCase{"a=x=y", {{"a", "x=y"}}},
                                           SplitCase{"a=1&", {{"a", "1"}}}, SplitCase{"a", {}},
                                           SplitCase{"", {}}));

TEST(QueryText, ASeparatorOfSeveralCharactersIsKnownAtItsLastOne)
{
    QList<QueryPair> pairs;
    nmPars::SplitQueryPairs(QStringLiteral("a::1;;b::2"), pairs,
                            nmPars::tagParserSettings{QStringLiteral("::"), QStringLiteral(";;")});
    // The first character of each separator counts as an ordinary one.
    const QList<QueryPair> expected{QueryPair(QStringLiteral("a:"), QStringLiteral("1;")),
                                    QueryPair(QStringLiteral("b:"), QStringLiteral("2"))};
    EXPECT_EQ(pairs, expected);
}

struct DecodeCase
{
    const char *encoded;
    const char16_t *decoded;
};

void PrintTo(const DecodeCase &c, std::ostream *out)
{
    *out << '"' << c.encoded << '"';
}

class PercentDecodeCases : public ::testing::TestWithParam<DecodeCase>
{};

TEST_P(PercentDecodeCases, ReplacesTheOutText)
{
    const DecodeCase &c = GetParam();
    QString out = QStringLiteral("old text");
    nmPars::DecodePercentText(QString::fromUtf8(c.encoded), out);
    EXPECT_EQ(out, QString::fromUtf16(c.decoded)) << c.encoded;
}

INSTANTIATE_TEST_SUITE_P(
    QueryText, PercentDecodeCases,
    ::testing::Values(DecodeCase{"%41%42", u"AB"}, DecodeCase{"100%2", u"100"},
                      DecodeCase{"%zz", u""}, DecodeCase{"a+b%", u"a+b"},
                      // A character of several bytes comes out whole; a byte that is no
                      // UTF-8 is read through the ANSI code page.
                      DecodeCase{"%C3%A9", u"\u00e9"}, DecodeCase{"%E9", u"\u00e9"},
                      DecodeCase{"Ren%C3%A9e M%FCller", u"Ren\u00e9e M\u00fcller"},
                      DecodeCase{"%E2%82%AC", u"\u20ac"},
                      DecodeCase{"%F0%9F%98%80!", u"\U0001F600!"}, DecodeCase{"%41%00%42", u"AB"}));

TEST(QueryText, HexDigitsGiveTheirValuesAndEveryOtherCharacterZero)
{
    const QString digits = QStringLiteral("0123456789abcdefABCDEF");
    const int values[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                          11, 12, 13, 14, 15, 10, 11, 12, 13, 14, 15};
    for (qsizetype i = 0; i < digits.size(); ++i)
        EXPECT_EQ(nmPars::HexDigitValue(digits.at(i)), values[i]) << int(digits.at(i).unicode());
    for (char16_t other : {u'g', u'G', u'/', u':', u'@', u'`', u' ', u'\u0661', u'\uff21'})
        EXPECT_EQ(nmPars::HexDigitValue(QChar(other)), 0) << int(other);
}

} // namespace kvx::test::QueryTextTest
