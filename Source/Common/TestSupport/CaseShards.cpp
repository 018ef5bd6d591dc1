#include "CaseShards.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>
#include <utility>

namespace zt::test {

CaseTimes CaseTimes::read(const QString &path)
{
    CaseTimes times;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return times;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        if (space <= 0)
            continue;
        const QString first = line.left(space);
        const QString rest = line.mid(space + 1).trimmed();
        bool ok = false;
        if (first == QLatin1String("default")) {
            const double value = rest.toDouble(&ok);
            if (ok && value >= 0)
                times.defaultSeconds = value;
            continue;
        }
        const double value = first.toDouble(&ok);
        if (ok && value >= 0 && !rest.isEmpty())
            times.seconds[rest] = value;
    }
    return times;
}

double CaseTimes::of(const QString &name) const
{
    const auto found = seconds.find(name);
    return found == seconds.end() ? defaultSeconds : found->second;
}

namespace {

/// `*` any run of characters, `?` any one; the whole name must match.
bool matchesCasePattern(const QString &name, const QString &pattern)
{
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == QLatin1Char('?') || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

bool matchesAnyCasePattern(const QString &name, const QString &patterns)
{
    const QStringList list = patterns.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return std::any_of(list.begin(), list.end(),
                       [&](const QString &pattern) { return matchesCasePattern(name, pattern); });
}

} // namespace

bool matchesCaseFilter(const QString &name, const QString &filter)
{
    const qsizetype dash = filter.indexOf(QLatin1Char('-'));
    const QString positive = dash < 0 ? filter : filter.left(dash);
    const QString negative = dash < 0 ? QString() : filter.mid(dash + 1);
    const bool included = positive.isEmpty() ? true : matchesAnyCasePattern(name, positive);
    return included && !matchesAnyCasePattern(name, negative);
}

QStringList casesOfShard(const QStringList &cases, const CaseTimes &times, int index, int count)
{
    if (count <= 1)
        return cases;
    std::vector<qsizetype> order(static_cast<std::size_t>(cases.size()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const double ta = times.of(cases[a]), tb = times.of(cases[b]);
        if (ta != tb)
            return ta > tb;
        return cases[a] < cases[b];
    });
    std::vector<double> load(static_cast<std::size_t>(count), 0.0);
    std::vector<bool> mine(static_cast<std::size_t>(cases.size()), false);
    for (const qsizetype c : order) {
        const auto least = std::min_element(load.begin(), load.end()) - load.begin();
        load[static_cast<std::size_t>(least)] += times.of(cases[c]);
        mine[static_cast<std::size_t>(c)] = least == index;
    }
    QStringList chosen;
    for (qsizetype c = 0; c < cases.size(); ++c)
        if (mine[static_cast<std::size_t>(c)])
            chosen << cases[c];
    return chosen;
}

namespace {

/// The default printer, told of the shard instead of the run's filter: the filter of a shard
/// names every case it runs, one line of many kilobytes at the head of every failure's output.
class ShardNotePrinter : public ::testing::TestEventListener
{
public:
    ShardNotePrinter(::testing::TestEventListener *printer, std::string note)
        : m_printer(printer), m_note(std::move(note))
    {
    }
    ~ShardNotePrinter() override { delete m_printer; }

    void OnTestProgramStart(const ::testing::UnitTest &unit) override
    {
        m_printer->OnTestProgramStart(unit);
    }
    void OnTestIterationStart(const ::testing::UnitTest &unit, int iteration) override
    {
        // The cases to run were chosen before the first iteration starts.
        const std::string filter = GTEST_FLAG_GET(filter);
        GTEST_FLAG_SET(filter, m_note);
        m_printer->OnTestIterationStart(unit, iteration);
        GTEST_FLAG_SET(filter, filter);
    }
    void OnEnvironmentsSetUpStart(const ::testing::UnitTest &unit) override
    {
        m_printer->OnEnvironmentsSetUpStart(unit);
    }
    void OnEnvironmentsSetUpEnd(const ::testing::UnitTest &unit) override
    {
        m_printer->OnEnvironmentsSetUpEnd(unit);
    }
    void OnTestSuiteStart(const ::testing::TestSuite &suite) override
    {
        m_printer->OnTestSuiteStart(suite);
    }
    void OnTestStart(const ::testing::TestInfo &info) override { m_printer->OnTestStart(info); }
    void OnTestDisabled(const ::testing::TestInfo &info) override
    {
        m_printer->OnTestDisabled(info);
    }
    void OnTestPartResult(const ::testing::TestPartResult &result) override
    {
        m_printer->OnTestPartResult(result);
    }
    void OnTestEnd(const ::testing::TestInfo &info) override { m_printer->OnTestEnd(info); }
    void OnTestSuiteEnd(const ::testing::TestSuite &suite) override
    {
        m_printer->OnTestSuiteEnd(suite);
    }
    void OnEnvironmentsTearDownStart(const ::testing::UnitTest &unit) override
    {
        m_printer->OnEnvironmentsTearDownStart(unit);
    }
    void OnEnvironmentsTearDownEnd(const ::testing::UnitTest &unit) override
    {
        m_printer->OnEnvironmentsTearDownEnd(unit);
    }
    void OnTestIterationEnd(const ::testing::UnitTest &unit, int iteration) override
    {
        m_printer->OnTestIterationEnd(unit, iteration);
    }
    void OnTestProgramEnd(const ::testing::UnitTest &unit) override
    {
        m_printer->OnTestProgramEnd(unit);
    }

private:
    ::testing::TestEventListener *m_printer;
    std::string m_note;
};

} // namespace

bool applyCaseShardFromEnvironment()
{
    const QString shard = QString::fromLocal8Bit(qgetenv("ZT_TEST_SHARD"));
    // The shard is this process's own: a test that starts this program again as a child of
    // its own (to run one case there) runs that case whatever shard holds it.
    qunsetenv("ZT_TEST_SHARD");
    static const QRegularExpression form(QStringLiteral("^(\\d+)/(\\d+)$"));
    const QRegularExpressionMatch match = form.match(shard);
    if (!match.hasMatch())
        return false;
    const int index = match.captured(1).toInt();
    const int count = match.captured(2).toInt();
    if (count < 1 || index >= count)
        return false;

    const ::testing::UnitTest &unit = *::testing::UnitTest::GetInstance();
    QStringList cases;
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const ::testing::TestSuite &suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t)
            cases << QString::fromUtf8(suite.name()) + QLatin1Char('.') +
                         QString::fromUtf8(suite.GetTestInfo(t)->name());
    }
    const CaseTimes times =
        CaseTimes::read(QString::fromLocal8Bit(qgetenv("ZT_TEST_CASE_TIMES")));
    const QString filter = QString::fromStdString(GTEST_FLAG_GET(filter));
    QStringList run;
    for (const QString &name : casesOfShard(cases, times, index, count))
        if (matchesCaseFilter(name, filter))
            run << name;
    // A shard left with nothing to run runs nothing, rather than everything.
    GTEST_FLAG_SET(filter,
                   run.isEmpty() ? std::string("-*") : run.join(QLatin1Char(':')).toStdString());
    ::testing::TestEventListeners &listeners = ::testing::UnitTest::GetInstance()->listeners();
    if (::testing::TestEventListener *printer = listeners.default_result_printer()) {
        listeners.Release(printer);
        const QString note = QStringLiteral("shard %1 of %2, cases split by their measured times%3")
                                 .arg(index)
                                 .arg(count)
                                 .arg(filter == QLatin1String("*")
                                          ? QString()
                                          : QStringLiteral(", within ") + filter);
        listeners.Append(new ShardNotePrinter(printer, note.toStdString()));
    }
    return true;
}

} // namespace zt::test
