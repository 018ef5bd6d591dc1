// The report model's definition files over a designed organisation of 200 boxes (every box
// showing its fields):
// BM_ReadDefinition: one definition of 20 columns (fields matched by role name, the rest
// placeholders), 3 groups of four summaries and 4 sort keys, with criteria, read into a
// predefined report; target under 5 ms (`median_ms`, `first_ms` the first round).
// BM_ScanDefinitions: the predefined-report cache made over a folder of 200 such files;
// target under 200 ms (`median_ms`, `first_ms`).

#include "../Support/GeneratedOrganisation.h"
#include "../Support/GuiBenchmarkMain.h"
#include "Panovex/Expressions/IdentifyFields.h"
#include "Panovex/Reports/PreReport.h"
#include "Panovex/Reports/PredefinedReportCache.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChReport.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

constexpr int kBoxes = 200;
constexpr int kColumns = 20;
constexpr int kGroups = 3;
constexpr int kSorts = 4;
constexpr int kFiles = 200;

double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QString textStyle()
{
    return QStringLiteral("<textstyle><family>Verdana</family><height>-8</height><weight>400"
                          "</weight><italic>0</italic><underline>0</underline><strikeout>0"
                          "</strikeout><color>0</color><wordwrap>0</wordwrap><alignment>0"
                          "</alignment></textstyle>");
}

/// The definition of `name`: 20 fields (the first ones named as roles), columns on all of
/// them, 3 groups and 4 sort keys.
QString definition(const QString &name)
{
    QString fields, columns, groups, sorts;
    for (int at = 0; at < kColumns; ++at) {
        const QString role = GetIdentifyFieldName(at + 1);
        fields += QStringLiteral("<fielddef><name>%1</name><id>%2</id>%3</fielddef>")
                      .arg(role.isEmpty() ? QStringLiteral("Extra %1").arg(at) : role)
                      .arg(at + 10)
                      .arg(textStyle());
        columns += QStringLiteral("<field id=\"%1\"/>").arg(at + 10);
    }
    for (int at = 0; at < kGroups; ++at) {
        QString summaries;
        for (int type = 0; type < 4; ++type)
            summaries += QStringLiteral("<summary><type>%1</type>%2<fields><field id=\"%3\"/>"
                                        "<field id=\"%4\"/></fields></summary>")
                             .arg(type)
                             .arg(textStyle())
                             .arg(12 + at)
                             .arg(20 + at);
        groups += QStringLiteral("<group id=\"%1\">%2<style><flags>0</flags><type>1</type>"
                                 "</style><summaries>%3</summaries></group>")
                      .arg(at == kGroups - 1 ? -1 : 11 + at)
                      .arg(textStyle(), summaries);
    }
    for (int at = 0; at < kSorts; ++at)
        sorts += QStringLiteral("<sortitem id=\"%1\"><descend>%2</descend></sortitem>")
                     .arg(10 + at)
                     .arg(at % 2);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><report><version>1.00"
                          "</version><name>%1</name><fielddefs>%2</fielddefs><selected>%3"
                          "</selected><groups>%4</groups><sort>%5</sort><style><expand>1"
                          "</expand><Expression>[%6] LIKE 'A%'</Expression><showgrid>1"
                          "</showgrid><lorange>5</lorange><lolevel>2</lolevel></style>"
                          "<header/><column/><count/><totalcount/></report>")
        .arg(name, fields, columns, groups, sorts, GetIdentifyFieldName(1));
}

struct CReportInput
{
    bench::GeneratedOrganisation org{kBoxes, true, test::COrgGenerator::EShape::Organisation,
                                     nullptr, test::COrgGenerator::EDesign::Default};
    XPtr<XChReport> report;
    QString text = definition(QStringLiteral("Bench"));
    QTemporaryDir folder;
    bool made = false;

    CReportInput()
    {
        if (org.result != test::COrgGenerator::EBuild::Built || !folder.isValid())
            return;
        org.project->NewReport(&report);
        for (int at = 0; at < kFiles; ++at) {
            QFile file(folder.filePath(QStringLiteral("report%1.ztxr").arg(at)));
            if (!file.open(QIODevice::WriteOnly))
                return;
            file.write(definition(QStringLiteral("Report %1").arg(at)).toUtf8());
        }
        made = static_cast<bool>(report);
    }
};

CReportInput &reportInput()
{
    static CReportInput input;
    return input;
}

void BM_ReadDefinition(benchmark::State &state)
{
    CReportInput &input = reportInput();
    if (!input.made) {
        state.SkipWithError("the organisation or its definitions were not made");
        return;
    }
    std::vector<double> times;
    std::size_t columns = 0;
    bool criteria = true;
    for (auto _ : state) {
        const auto start = Clock::now();
        Report::CPreReport report(input.report.Get(), input.text);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        std::vector<Report::SelectedItemPtr> read;
        report.GetSelectedItems(read);
        columns = read.size();
        XPtr<CExpression> filter;
        criteria = criteria && report.GetCriteria(filter);
    }
    state.counters["median_ms"] = medianOf(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
    state.counters["columns"] = double(columns);
    state.counters["criteria"] = criteria ? 1 : 0;
}
BENCHMARK(BM_ReadDefinition)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ScanDefinitions(benchmark::State &state)
{
    CReportInput &input = reportInput();
    if (!input.made) {
        state.SkipWithError("the organisation or its definitions were not made");
        return;
    }
    std::vector<double> times;
    bool all = true;
    for (auto _ : state) {
        const auto start = Clock::now();
        Report::PredefinedReportCache cache(input.folder.path());
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        all = all && cache.IsReportExist(QStringLiteral("Report %1").arg(kFiles - 1));
    }
    state.counters["median_ms"] = medianOf(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
    state.counters["files"] = kFiles;
    state.counters["read"] = all ? 1 : 0;
}
BENCHMARK(BM_ScanDefinitions)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

// On the offscreen platform unless another is named.
int main(int argc, char **argv)
{
    return kvx::bench::RunOffscreenGuiBenchmarks<QApplication>(argc, argv);
}
