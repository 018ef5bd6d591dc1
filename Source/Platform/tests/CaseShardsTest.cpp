// The split of a test program's cases among its shards: every case runs in exactly one shard,
// the slow ones spread so that the shards take about as long as each other, and a filter given
// on top narrows each shard without moving a case to another.

#include "Common/TestSupport/CaseShards.h"
#include "Common/TestSupport/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace zt::test::CaseShardsTest {

QStringList manyCases()
{
    QStringList cases;
    for (int suite = 0; suite < 12; ++suite)
        for (int c = 0; c < 40; ++c)
            cases << QStringLiteral("Suite%1.Case%2").arg(suite).arg(c);
    cases << QStringLiteral("Chain.Deep") << QStringLiteral("Chain.Sized")
          << QStringLiteral("Formula.Chain") << QStringLiteral("Seeds/Index.Answers/1");
    return cases;
}

CaseTimes measured()
{
    CaseTimes times;
    times.defaultSeconds = 0.1;
    times.seconds = {{QStringLiteral("Chain.Deep"), 110.0},
                     {QStringLiteral("Chain.Sized"), 75.0},
                     {QStringLiteral("Formula.Chain"), 69.0},
                     {QStringLiteral("Seeds/Index.Answers/1"), 14.0},
                     {QStringLiteral("Suite3.Case7"), 10.0}};
    return times;
}

TEST(CaseShards, EveryCaseRunsInExactlyOneShardAndTheSlowOnesSpreadOut)
{
    const QStringList cases = manyCases();
    const CaseTimes times = measured();
    for (const int count : {1, 2, 3, 5, 8}) {
        std::multiset<QString> seen;
        double slowest = 0, fastest = 1e9;
        for (int index = 0; index < count; ++index) {
            const QStringList shard = casesOfShard(cases, times, index, count);
            double load = 0;
            for (const QString &name : shard) {
                seen.insert(name);
                load += times.of(name);
            }
            slowest = std::max(slowest, load);
            fastest = std::min(fastest, load);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(cases.size())) << count << " shards";
        EXPECT_EQ(std::set<QString>(seen.begin(), seen.end()).size(), seen.size())
            << count << " shards: a case ran twice";
        // No shard takes longer than the slowest case alone, or an even share of the whole
        // plus one short case.
        double total = 0;
        for (const QString &name : cases)
            total += times.of(name);
        EXPECT_LE(slowest, std::max(110.0, total / count + times.defaultSeconds) + 1e-9)
            << count << " shards";
        EXPECT_GT(fastest, 0.0) << count << " shards: one ran nothing";
    }
    // The three long chains never share a shard when there are at least three.
    for (int index = 0; index < 3; ++index) {
        const QStringList shard = casesOfShard(cases, times, index, 3);
        const auto chains = std::count_if(shard.begin(), shard.end(), [&](const QString &name) {
            return times.of(name) > 50;
        });
        EXPECT_EQ(chains, 1) << "shard " << index;
    }
}

TEST(CaseShards, TheSplitDependsOnTheCasesNotOnTheirOrder)
{
    QStringList cases = manyCases();
    const CaseTimes times = measured();
    const QStringList before = casesOfShard(cases, times, 1, 4);
    std::reverse(cases.begin(), cases.end());
    QStringList after = casesOfShard(cases, times, 1, 4);
    QStringList sortedBefore = before;
    sortedBefore.sort();
    after.sort();
    EXPECT_EQ(sortedBefore, after);
}

TEST(CaseShards, FiltersMatchAsGoogleTestReadsThem)
{
    struct Row
    {
        const char *name;
        const char *filter;
        bool matches;
    };
    const Row rows[] = {
        {"Chain.Deep", "*", true},
        {"Chain.Deep", "", true},
        {"Chain.Deep", "Chain.*", true},
        {"Chain.Deep", "Other.*:Chain.D??p", true},
        {"Chain.Deep", "Chain.D?p", false},
        {"Chain.Deep", "-Chain.*", false},
        {"Chain.Deep", "*-Chain.Deep", false},
        {"Chain.Deep", "Chain.*-*.Sized", true},
        {"Seeds/Index.Answers/1", "Seeds/*", true},
        {"Seeds/Index.Answers/1", "*Answers/2", false},
        {"ChainX.Deep", "Chain.*", false},
        {"a.b", "a.b*", true},
        {"a.bc", "*c", true},
        {"a.bc", "*b", false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(matchesCaseFilter(QString::fromLatin1(row.name), QString::fromLatin1(row.filter)),
                  row.matches)
            << row.name << " against " << row.filter;
}

TEST(CaseShards, TheTimesFileIsReadWithItsDefaultAndWithoutItsComments)
{
    const QString folder = makeTempFolder();
    const QString path = folder + QStringLiteral("/case-times.txt");
    ASSERT_TRUE(writeFile(path, "# measured\ndefault 0.2\n110.5 Chain.Deep\n\nnot-a-number X.Y\n"
                                "3 Seeds/Index.Answers/1\n-4 Negative.Time\n"));
    const CaseTimes times = CaseTimes::read(path);
    EXPECT_DOUBLE_EQ(times.defaultSeconds, 0.2);
    EXPECT_DOUBLE_EQ(times.of(QStringLiteral("Chain.Deep")), 110.5);
    EXPECT_DOUBLE_EQ(times.of(QStringLiteral("Seeds/Index.Answers/1")), 3.0);
    EXPECT_DOUBLE_EQ(times.of(QStringLiteral("X.Y")), 0.2) << "a line it cannot read is left";
    EXPECT_DOUBLE_EQ(times.of(QStringLiteral("Negative.Time")), 0.2);
    EXPECT_DOUBLE_EQ(CaseTimes::read(folder + QStringLiteral("/missing")).of(QStringLiteral("A.B")),
                     CaseTimes().defaultSeconds);
}

} // namespace zt::test::CaseShardsTest
