// The table export of a generated organisation of 100,000 boxes, each case whole: the boxes of
// the chart collected, sorted by two keys (the department, then the surname), the table of six
// fields built and written, to a file of comma-separated values (target under 2 s) and to a
// workbook (target under 2 s). The field choice and the save dialog are the user's and are not
// timed.

#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "OrgGenerator.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/ChartView/ZTExtView.h"
#include "Panovex/TableExport/CopyTableInfo.h"
#include "Tessarin/Elements/ZTElementLists.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace kvx;

class CBenchApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
};

struct SExportOrg
{
    explicit SExportOrg(int boxes)
        : project(CProject::MakeProject(&app))
    {
        project->Attach();
        generator = std::make_unique<test::COrgGenerator>(*project, boxes);
        built = generator->Build() == test::COrgGenerator::EBuild::Built;
    }
    CBenchApp app;
    XPtr<CProject> project;
    std::unique_ptr<test::COrgGenerator> generator;
    bool built = false;
};

SExportOrg &exportOrg(int boxes)
{
    static std::unique_ptr<SExportOrg> made;
    if (!made || int(made->generator->Boxes().size()) != boxes)
        made = std::make_unique<SExportOrg>(boxes);
    return *made;
}

void runExport(benchmark::State &state, int target, const char *extension)
{
    SExportOrg &org = exportOrg(int(state.range(0)));
    if (!org.built) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("people.") + QString::fromLatin1(extension));
    CPosition *root = test::COrgGenerator::RootOf(org.generator->Charts().front());
    for (auto _ : state) {
        CCopyTableInfo info(org.project.Get());
        info.m_fields = {QStringLiteral("Surname"),    QStringLiteral("First name"),
                         QStringLiteral("Department"), QStringLiteral("Title"),
                         QStringLiteral("Grade"),      QStringLiteral("Start date")};
        info.setStrInfo(0, QStringLiteral("Department"), true);
        info.setStrInfo(1, QStringLiteral("Surname"), true);
        CXPositionList positions;
        CZTExtView::GetPositionTree(root, positions, true);
        info.SortPositions(&positions);
        QString text;
        std::list<CAdvExportExcelInfo> records;
        info.CopyTable(text, &positions, &records);
        if (!CZTExtView::ExportTableByTarget(target, path, records, text, false, false)) {
            state.SkipWithError("the table was not written");
            return;
        }
    }
    state.counters["bytes"] = double(QFile(path).size());
}

void BM_ExportCsv(benchmark::State &state)
{
    runExport(state, CCopyTableInfo::TARGET_CSV, "csv");
}
void BM_ExportWorkbook(benchmark::State &state)
{
    runExport(state, CCopyTableInfo::TARGET_EXCEL, "xlsx");
}

BENCHMARK(BM_ExportCsv)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportWorkbook)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// On the offscreen platform unless another is named.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
