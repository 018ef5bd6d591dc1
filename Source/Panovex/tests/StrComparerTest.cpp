// Keyword recognition over characters fed one at a time: the once-comparer of query terms and
// the comparer that lets a pattern start again.

#include "Panovex/Parsing/StrComparer.h"

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::StrComparerTest {

using nmPars::COnceStrComparer;
using nmPars::CStrComparer;
using nmPars::StrPattern;

/// Feeds the text; answers the 1-based index of the character that completed a pattern (0:
/// none) with its id and length.
struct FeedResult
{
    int completedAt = 0;
    int id = -1;
    int length = -1;
};

FeedResult feedAll(CStrComparer &comparer, const QString &text)
{
    FeedResult result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        int id = 0;
        int length = 0;
        if (comparer.Feed(text.at(i), id, length)) {
            result = {int(i) + 1, id, length};
            return result;
        }
        EXPECT_EQ(id, -1);
        EXPECT_EQ(length, -1);
    }
    return result;
}

struct ComparerCase
{
    const char *what;
    bool once;
    bool caseSensitive;
    std::vector<std::pair<const char *, int>> patterns;
    const char *fed;
    int completedAt;
    int id;
    int length;
};

void PrintTo(const ComparerCase &c, std::ostream *out)
{
    *out << c.what << " (" << c.fed << ")";
}

class StrComparerCases : public ::testing::TestWithParam<ComparerCase>
{};

TEST_P(StrComparerCases, CompletesTheFirstPatternAtItsLastCharacter)
{
    const ComparerCase &c = GetParam();
    std::vector<std::unique_ptr<StrPattern>> patterns;
    std::unique_ptr<CStrComparer> comparer =
        c.once ? std::make_unique<COnceStrComparer>(c.caseSensitive)
               : std::make_unique<CStrComparer>(c.caseSensitive);
    for (const auto &[text, id] : c.patterns) {
        patterns.push_back(
            std::make_unique<StrPattern>(StrPattern{QString::fromUtf8(text), -1, id}));
        comparer->AddPattern(patterns.back().get());
    }
    comparer->Reset();
    const FeedResult result = feedAll(*comparer, QString::fromUtf8(c.fed));
    EXPECT_EQ(result.completedAt, c.completedAt) << c.what;
    EXPECT_EQ(result.id, c.id) << c.what;
    EXPECT_EQ(result.length, c.length) << c.what;
}

const std::vector<std::pair<const char *, int>> queryKeys{{"chart", 0}, {"subchart", 1}};

INSTANTIATE_TEST_SUITE_P(
    StrComparer, StrComparerCases,
    ::testing::Values(
        ComparerCase{"capitals do not count", true, false, queryKeys, "SubChart", 8, 1, 8},
        ComparerCase{"chart then s", true, false, queryKeys, "charts", 5, 0, 5},
        ComparerCase{"both dropped at the x", true, false, queryKeys, "xchart", 0, -1, -1},
        ComparerCase{"case-sensitive once-comparer", true, true, queryKeys, "Chart", 0, -1, -1},
        ComparerCase{"the third a restarts without a second test",
                     false,
                     true,
                     {{"aab", 7}},
                     "aaab",
                     0,
                     -1,
                     -1},
        ComparerCase{"a, a, b", false, true, {{"aab", 7}}, "aab", 3, 7, 3},
        ComparerCase{
            "a mismatch lets the pattern start again", false, false, {{"ab", 2}}, "xAB", 3, 2, 2},
        ComparerCase{"no patterns", false, true, {}, "abc", 0, -1, -1},
        ComparerCase{"no candidates", true, true, {}, "abc", 0, -1, -1}));

TEST(StrComparer, AfterACompletionEveryPatternStartsAgainAndIsACandidateAgain)
{
    StrPattern chart{QStringLiteral("chart"), -1, 0};
    StrPattern subchart{QStringLiteral("subchart"), -1, 1};
    COnceStrComparer comparer(false);
    comparer.AddPattern(&chart);
    comparer.AddPattern(&subchart);
    EXPECT_EQ(feedAll(comparer, QStringLiteral("chart")).completedAt, 0)
        << "a once-comparer has no candidates before its first reset";
    comparer.Reset();
    EXPECT_EQ(feedAll(comparer, QStringLiteral("chart")).id, 0);
    EXPECT_EQ(chart.position, -1);
    EXPECT_EQ(subchart.position, -1);
    EXPECT_EQ(comparer.GetActiveList().size(), 2) << "both are candidates again";
    const FeedResult again = feedAll(comparer, QStringLiteral("subchart"));
    EXPECT_EQ(again.completedAt, 8);
    EXPECT_EQ(again.id, 1);
}

TEST(StrComparer, TheWalkGoesOnPastAPatternDroppedFromTheCandidates)
{
    // The first candidate is dropped at the s; the walk must still reach the second, which
    // the same character advances.
    StrPattern chart{QStringLiteral("chart"), -1, 0};
    StrPattern s{QStringLiteral("s"), -1, 5};
    COnceStrComparer comparer(true);
    comparer.AddPattern(&chart);
    comparer.AddPattern(&s);
    comparer.Reset();
    int id = 0;
    int length = 0;
    EXPECT_TRUE(comparer.Feed(u's', id, length));
    EXPECT_EQ(id, 5);
    EXPECT_EQ(length, 1);
}

} // namespace kvx::test::StrComparerTest
