// The Directory panel's grid and the Find by Photo panel over generated organisations in the
// new chart's design (`first_ms` the first round, `warm_ms` the median of the rounds after it).
// BM_DirectoryEntireChart: the people of a 100,000-box chart listed by a directory of the
// chart's 20 fields ("Entire chart") and painted (target under 1.5 s).
// BM_DirectoryPersonChanged: one person's value changed in one step of the project, the step's
// record handed to the application's observers as the document hands it, and the Directory
// panel (Entire chart, following the chart's view) showing the change, painted (target under
// 20 ms).
// BM_FindByPhotoList: the 1,000 photos of a 9,000-box chart listed (target under 1 s).

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "OrgGenerator.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Persons/FindByPhotoPanel.h"
#include "Panovex/Persons/IdxCtlNew.h"
#include "Panovex/Persons/PersonsPanel.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XCommand.h"
#include "TessarinEdit/View/ZTView.h"
#include "../Support/Rounds.h"

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

double directoryMsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class CDirectoryBenchApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
    CZTView *getActiveZTView() override { return active; }
    IChartView *GetActiveZTView() override { return active; }
    CZTView *active = nullptr;
};

struct CDirectoryBenchChart
{
    CDirectoryBenchApp app;
    XPtr<CProject> project;
    std::unique_ptr<test::COrgGenerator> generator;
    XPtr<XChIndex> directory;
    XChart *chart = nullptr;

    explicit CDirectoryBenchChart(int boxes)
    {
        project = CProject::MakeProject(&app);
        project->Attach();
        generator = std::make_unique<test::COrgGenerator>(*project, boxes);
        generator->SetDesign(test::COrgGenerator::EDesign::Default);
        if (generator->Build() != test::COrgGenerator::EBuild::Built)
            return;
        chart = dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
        XPtr<XChIndex> made;
        if (project->NewIndex(&made) < 0 || !made)
            return;
        for (CFieldDef *field : generator->Fields().Fields()) {
            XPtr<XChIndexItem> item;
            made->AddField(&item, int(field->GetId()), nullptr);
        }
        directory = made;
    }
    bool Ready() const { return directory && chart; }
};

CDirectoryBenchChart &largeChart()
{
    static auto *chart = new CDirectoryBenchChart(100000);
    return *chart;
}

void BM_DirectoryEntireChart(benchmark::State &state)
{
    CDirectoryBenchChart &chart = largeChart();
    if (!chart.Ready()) {
        state.SkipWithError("no organisation");
        return;
    }
    CIdxCtlNew grid(&chart.app, nullptr);
    grid.resize(900, 700);
    grid.show();
    QImage page(grid.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> rounds;
    for (auto _ : state) {
        const auto start = Clock::now();
        grid.setXProject(chart.project.Get());
        grid.setActiveXChart(chart.chart);
        grid.setXChIndex(chart.directory.Get());
        grid.setChoice(CIdxCtlNew::chEntireChart);
        grid.populateXChart(chart.chart);
        grid.render(&page);
        rounds.push_back(directoryMsSince(start));
        grid.setXChIndex(nullptr);
    }
    kvx::bench::putRounds(state, rounds);
    state.counters["target_ms"] = 1500;
}
BENCHMARK(BM_DirectoryEntireChart)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_DirectoryPersonChanged(benchmark::State &state)
{
    CDirectoryBenchChart &chart = largeChart();
    if (!chart.Ready()) {
        state.SkipWithError("no organisation");
        return;
    }
    XPtr<XChSubChart> top;
    chart.chart->GetChartSubChart(&top);
    CZTView view;
    view.resize(800, 600);
    view.OnInitialUpdate();
    view.Init(top.Get());
    chart.app.active = &view;
    CPersonsPanel panel(nullptr);
    panel.resize(900, 700);
    panel.createPersons(&chart.app, nullptr);
    panel.show();
    panel.NotifyHideShow(0);
    panel.setChoice(CIdxCtlNew::chEntireChart);
    QCoreApplication::processEvents();
    CIdxCtlNew &grid = *panel.Grid();
    QImage page(panel.size(), QImage::Format_ARGB32_Premultiplied);
    const int nameField = int(chart.generator->Fields().Fields().front()->GetId());
    std::vector<double> rounds;
    int round = 0;
    bool shown = true;
    for (auto _ : state) {
        XChPerson *person = grid.GetXChPerson((round * 7) % 20);
        CDataUnknown *data = person ? person->AsDataUnknown() : nullptr;
        CPerson *own = data ? data->AsPerson() : nullptr;
        XPtr<XObj> held;
        if (!own || !own->GetFieldValue(nameField, &held) || !held) {
            state.SkipWithError("no value");
            break;
        }
        XVariant name;
        const QString text = QStringLiteral("Renamed %1").arg(++round);
        name.SetText(text);
        const auto start = Clock::now();
        chart.project->OpenStep(1, 2, true);
        chart.project->ExecuteCommand(XCommand(held.Get(), name));
        XUpdator *update = chart.project->FinishStep();
        if (update) {
            chart.app.NotifyItemsChanged(update);
            update->Reset();
        }
        QCoreApplication::processEvents();
        panel.render(&page);
        rounds.push_back(directoryMsSince(start));
        const long row = grid.RowOf(person);
        QString cell;
        if (row < 0)
            shown = false;
        else
            for (long column = 0; column < grid.GetColCount() && cell != text; ++column)
                grid.GetInnerText(column, row, cell);
        shown = shown && cell == text;
    }
    if (!shown)
        state.SkipWithError("the panel did not show the new name");
    state.counters["rows"] = double(grid.GetRowCount());
    kvx::bench::putRounds(state, rounds);
    state.counters["target_ms"] = 20;
    chart.app.active = nullptr;
}
BENCHMARK(BM_DirectoryPersonChanged)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_FindByPhotoList(benchmark::State &state)
{
    static auto *chart = new CDirectoryBenchChart(9000);
    if (!chart->chart) {
        state.SkipWithError("no organisation");
        return;
    }
    XPtr<XChSubChart> top;
    chart->chart->GetChartSubChart(&top);
    CZTView view;
    view.resize(800, 600);
    view.OnInitialUpdate();
    view.Init(top.Get());
    chart->app.active = &view;
    CFindByPhotoPanel panel(nullptr);
    panel.doCreate(&chart->app, nullptr);
    panel.resize(450, 600);
    panel.show();
    panel.NotifyHideShow(0);
    panel.OnSelectionChanged(nullptr, &view);
    panel.SetScope(CFindByPhotoPanel::scEntireChart);
    std::vector<double> rounds;
    for (auto _ : state) {
        const auto start = Clock::now();
        panel.FillPhoto();
        QCoreApplication::processEvents();
        rounds.push_back(directoryMsSince(start));
    }
    state.counters["photos"] = double(panel.List()->count());
    kvx::bench::putRounds(state, rounds);
    state.counters["target_ms"] = 1000;
    chart->app.active = nullptr;
}
BENCHMARK(BM_FindByPhotoList)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace
