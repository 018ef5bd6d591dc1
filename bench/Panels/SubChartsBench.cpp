// The Sub-charts palette over a generated organisation of 100,000 boxes in the new chart's
// design with 2,000 sub-charts broken off by the engine (`first_ms` the first round,
// `warm_ms` the median of the rounds after it).
// BM_SubChartsFirstFill: the palette told of the chart and filled with its 2,000 sub-charts
// (target under 300 ms).
// BM_SubChartsRefillAfterRename: a sub-chart renamed by the engine's command in a step whose
// record the palette is told, and the tree filled again (target under 300 ms).
// BM_SubChartsExportCsv: every sub-chart ticked, their boxes collected (each once), sorted,
// made into a table of six fields and written as comma-separated values (target under 3 s).
// A part: the field dialog and the save dialog of the export are left out.
// BM_SubChartsExportCsvThroughDialogs: the whole export of every ticked sub-chart as the
// palette's Export Data runs it: the field dialog shown and six fields chosen in it for a
// file, the save dialog shown and a comma-separated file named in it (the overwrite question
// answered yes), the boxes collected, sorted, made into the table and written (target under
// 3 s).

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "OrgGenerator.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Panovex/Files/FileDialogFactory.h"
#include "Panovex/Lists/DragList.h"
#include "Panovex/TableExport/CopyTableDlg.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/Registry/AppProfile.h"
#include "Panovex/ChartView/ZTExtView.h"
#include "Panovex/SubCharts/ChartsViewCtrl.h"
#include "Panovex/SubCharts/SECTreeCtrlEnter.h"
#include "Panovex/TableExport/CopyTableInfo.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "TessarinEdit/View/SelectionChange.h"
#include "../Support/Rounds.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

double subChartsMsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class CSubChartsBenchApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
};

/// What a chart view tells the panels: the chart's top sub-chart shown.
class CShownTop final : public ISelectionChange
{
public:
    XProject *getXProject() const override { return project; }
    XChScenario *getXScenario() const override { return nullptr; }
    XChHierarchy *getXHierarchy() const override { return hierarchy; }
    XChart *getXChart() const override { return chart; }
    XChSubChart *getXSubchart() const override { return top; }
    CZTSelection *getZtSelection() override { return nullptr; }
    XProject *project = nullptr;
    XChHierarchy *hierarchy = nullptr;
    XChart *chart = nullptr;
    XChSubChart *top = nullptr;
};

struct CSubChartsBenchChart
{
    CSubChartsBenchApp app;
    XPtr<CProject> project;
    std::unique_ptr<test::COrgGenerator> generator;
    XPtr<XChSubChart> top;
    XPtr<XChHierarchy> hierarchy;
    std::vector<XChSubChart *> subCharts;
    CShownTop shown;

    CSubChartsBenchChart()
    {
        project = CProject::MakeProject(&app);
        project->Attach();
        generator = std::make_unique<test::COrgGenerator>(*project, 100000);
        generator->SetDesign(test::COrgGenerator::EDesign::Default);
        if (generator->Build() != test::COrgGenerator::EBuild::Built)
            return;
        auto *chart = dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
        if (!chart || !chart->GetChartSubChart(&top) || chart->GetHierarchy(&hierarchy) < 0)
            return;
        // Every 50th box with a branch below it breaks off, 2,000 in all.
        const std::vector<CPosition *> &boxes = generator->Boxes();
        for (std::size_t at = 1; at < boxes.size() && subCharts.size() < 2000; at += 50) {
            XPtr<XChSubChart> made;
            if (boxes[at]->CreateSubChart(&made, true) && made)
                subCharts.push_back(made.Get());
        }
        shown.project = project.Get();
        shown.hierarchy = hierarchy.Get();
        shown.chart = chart;
        shown.top = top.Get();
    }
    bool Ready() const { return subCharts.size() == 2000; }
};

CSubChartsBenchChart &subChartsBenchChart()
{
    static auto *chart = new CSubChartsBenchChart();
    return *chart;
}

std::unique_ptr<CChartsViewCtrl> subChartsShownPalette(CSubChartsBenchChart &chart)
{
    auto palette = std::make_unique<CChartsViewCtrl>(nullptr, true, true);
    palette->Create(&chart.app, QRect(0, 0, 320, 700), nullptr);
    palette->show();
    palette->NotifyHideShow(0);
    return palette;
}

void BM_SubChartsFirstFill(benchmark::State &state)
{
    CSubChartsBenchChart &chart = subChartsBenchChart();
    if (!chart.Ready()) {
        state.SkipWithError("no organisation with its sub-charts");
        return;
    }
    std::vector<double> rounds;
    int nodes = 0;
    for (auto _ : state) {
        std::unique_ptr<CChartsViewCtrl> palette = subChartsShownPalette(chart);
        const auto start = Clock::now();
        palette->OnSelectionChanged(&chart.shown, nullptr);
        rounds.push_back(subChartsMsSince(start));
        nodes = palette->Tree()->NodeCount();
    }
    state.counters["nodes"] = nodes;
    kvx::bench::putRounds(state, rounds);
    state.counters["target_ms"] = 300;
}
BENCHMARK(BM_SubChartsFirstFill)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_SubChartsRefillAfterRename(benchmark::State &state)
{
    CSubChartsBenchChart &chart = subChartsBenchChart();
    if (!chart.Ready()) {
        state.SkipWithError("no organisation with its sub-charts");
        return;
    }
    std::unique_ptr<CChartsViewCtrl> palette = subChartsShownPalette(chart);
    palette->OnSelectionChanged(&chart.shown, nullptr);
    std::vector<double> rounds;
    int round = 0;
    for (auto _ : state) {
        XVariant name;
        name.SetText(QStringLiteral("Unit %1").arg(++round));
        XChSubChart *renamed = chart.subCharts[std::size_t(round * 37) % chart.subCharts.size()];
        chart.project->OpenStep(0, 0, true);
        chart.project->ExecuteCommand(XCommand(static_cast<XObj *>(renamed), name));
        XUpdator *updator = chart.project->FinishStep();
        const auto start = Clock::now();
        if (updator)
            palette->OnItemsChanged(updator);
        rounds.push_back(subChartsMsSince(start));
        if (updator)
            updator->Reset();
    }
    state.counters["refills"] = palette->Refills();
    kvx::bench::putRounds(state, rounds);
    state.counters["target_ms"] = 300;
}
BENCHMARK(BM_SubChartsRefillAfterRename)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_SubChartsExportCsv(benchmark::State &state)
{
    CSubChartsBenchChart &chart = subChartsBenchChart();
    QTemporaryDir folder;
    if (!chart.Ready() || !folder.isValid()) {
        state.SkipWithError("no organisation with its sub-charts");
        return;
    }
    std::vector<XChSubChart *> all = chart.subCharts;
    all.insert(all.begin(), chart.top.Get());
    CCopyTableInfo info(chart.project.Get());
    info.m_fields.clear();
    for (int at = 0; at < 6 && at < info.m_allFields.size(); ++at)
        info.m_fields << info.m_allFields[at];
    const QString path = folder.filePath(QStringLiteral("boxes.csv"));
    std::vector<double> rounds;
    long listed = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        CXPositionList positions;
        CChartsViewCtrl::CollectBoxes(all, positions);
        info.SortPositions(&positions);
        QString text;
        std::list<CAdvExportExcelInfo> cells;
        info.CopyTable(text, &positions, &cells);
        CZTExtView::ExportTableByTarget(CCopyTableInfo::TARGET_CSV, path, cells, text, false, true);
        rounds.push_back(subChartsMsSince(start));
        listed = long(positions.GetCount());
    }
    state.counters["boxes"] = double(listed);
    kvx::bench::putRounds(state, rounds);
    state.counters["target_ms"] = 3000;
}
BENCHMARK(BM_SubChartsExportCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

/// The user of the export: six fields chosen for a file in the field dialog, `path` named as
/// comma-separated values in the save dialog, yes to every question.
class CExportUser final : public zt::platform::IPrompter
{
public:
    explicit CExportUser(QString path)
        : m_path(std::move(path))
    {
        m_former = zt::platform::setPrompter(this);
    }
    ~CExportUser() override { zt::platform::setPrompter(m_former); }
    int Message(QWidget *, const QString &, const QString &, zt::platform::PromptButtons,
                zt::platform::PromptIcon) override
    {
        return zt::platform::IDYES;
    }
    int RunModal(QDialog *dialog) override
    {
        dialog->open();
        if (auto *fields = dynamic_cast<CCopyTableDlg *>(dialog)) {
            fields->ExportList()->SelectRows({});
            auto *removeAll = static_cast<QAbstractButton *>(fields->Control(CCopyTableDlg::kRemoveAll));
            if (removeAll->isEnabled())
                removeAll->click();
            fields->AvailableList()->SelectRows({0, 1, 2, 3, 4, 5});
            static_cast<QAbstractButton *>(fields->Control(CCopyTableDlg::kAdd))->click();
            fields->ExportToList()->setCurrentIndex(CCopyTableInfo::TARGET_FILE);
            static_cast<QAbstractButton *>(fields->Control(zt::platform::IDOK))->click();
            ++dialogs;
        } else if (auto *names = dialog->findChild<QComboBox *>(QStringLiteral("fileName"))) {
            if (auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileType")))
                types->setCurrentIndex(1); // comma-separated values
            if (names->lineEdit()) {
                names->lineEdit()->setText(m_path);
                QTest::keyClick(names->lineEdit(), Qt::Key_Return);
            }
            ++dialogs;
        }
        if (dialog->isVisible())
            dialog->reject();
        return dialog->result();
    }
    int dialogs = 0;

private:
    QString m_path;
    zt::platform::IPrompter *m_former = nullptr;
};

void BM_SubChartsExportCsvThroughDialogs(benchmark::State &state)
{
    CSubChartsBenchChart &chart = subChartsBenchChart();
    QTemporaryDir folder;
    if (!chart.Ready() || !folder.isValid()) {
        state.SkipWithError("no organisation with its sub-charts");
        return;
    }
    zt::platform::setProfileRegistryKey(QStringLiteral("Veltrane"), QStringLiteral("Zentrel Bench"));
    CZTFileDialogFactory files;
    IFileDialogFactory *formerFiles = setFileDialogFactory(&files);
    std::unique_ptr<CChartsViewCtrl> palette = subChartsShownPalette(chart);
    palette->OnSelectionChanged(&chart.shown, nullptr);
    std::vector<XChSubChart *> all = chart.subCharts;
    all.insert(all.begin(), chart.top.Get());
    const QString path = folder.filePath(QStringLiteral("boxes.csv"));
    CExportUser user(path);
    std::vector<double> rounds;
    bool exported = true;
    for (auto _ : state) {
        const auto start = Clock::now();
        exported = palette->ExportSubcharts(all, false) && exported;
        rounds.push_back(subChartsMsSince(start));
    }
    QFile written(path);
    long lines = 0;
    if (written.open(QIODevice::ReadOnly))
        lines = long(written.readAll().count('\n'));
    setFileDialogFactory(formerFiles);
    zt::platform::setProfileRegistryKey({}, {});
    if (!exported || user.dialogs != 2 * int(rounds.size())) {
        state.SkipWithError("the export did not go through its two dialogs to the file");
        return;
    }
    state.counters["lines"] = double(lines);
    kvx::bench::putRounds(state, rounds);
    state.counters["target_ms"] = 3000;
}
BENCHMARK(BM_SubChartsExportCsvThroughDialogs)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
