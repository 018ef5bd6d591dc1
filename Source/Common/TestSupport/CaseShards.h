#pragma once
// Splits a test program's cases among its CTest entries by their measured times, so that the
// entries take about as long as each other however the cases are named or grouped.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <map>
#include <vector>

namespace zt::test {

/// The measured seconds of a program's slow cases, read from its times file: lines
/// `<seconds> <Suite.Case>`, a line `default <seconds>` for every case not named, `#` comments.
struct CaseTimes
{
    std::map<QString, double> seconds;
    double defaultSeconds = 0.05;

    static CaseTimes read(const QString &path);
    double of(const QString &name) const;
};

/// Whether `name` matches a GoogleTest filter (`pos:pos-neg:neg`, with `*` and `?`).
bool matchesCaseFilter(const QString &name, const QString &filter);

/// The cases of shard `index` of `count`: every case goes to the shard with the least time so
/// far, the slowest first (ties by name, then by the lower shard), so that the split depends on
/// the cases and their times only, never on the order they were registered or filtered in.
QStringList casesOfShard(const QStringList &cases, const CaseTimes &times, int index, int count);

/// Called by main() after GoogleTest read its flags: with `ZT_TEST_SHARD=<index>/<count>` set,
/// narrows the run to that shard's cases (within any GTEST_FILTER given) and answers true;
/// without it leaves everything as it is and answers false. `ZT_TEST_CASE_TIMES` names the
/// times file.
bool applyCaseShardFromEnvironment();

} // namespace zt::test
