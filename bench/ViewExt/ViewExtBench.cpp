// Chart-link navigation over the generated organisation of 100,000 boxes, and a new project
// made of a selected branch.
// BM_NavigateLastPosition: NavigateLinkObject with one field condition that only the last
// position of the chart's position walk meets (target under 200 ms).
// BM_ProjectFromSelectedBranch: CreateProjectBySelection with the dependants of the selected
// head of a collapsed branch of at least 10,000 boxes, the smallest (target under 0.5 s).

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "OrgGenerator.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/ChartView/LinkNavigation.h"
#include "Panovex/ChartView/XObjList.h"
#include "Sharvel/App/ZTWinApp.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/Pages/PrintDataHolder.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XVariant.h"

#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace kvx;

class CAcceptingNavigator final : public nmNavigate::INavigatePosition
{
public:
    bool NavigatePosition(XChPosition *position, XChart *) override
    {
        found = position;
        return true;
    }
    XChPosition *found = nullptr;
};

void lastOfWalk(XChPosition *position, void *data)
{
    if (position && dynamic_cast<CPosition *>(position) &&
        dynamic_cast<CPosition *>(position)->Record())
        *static_cast<XChPosition **>(data) = position;
}

void BM_NavigateLastPosition(benchmark::State &state)
{
    XPtr<CProject> project = CProject::MakeProject();
    project->Attach();
    test::COrgGenerator generator(*project, 100000);
    generator.SetWithPersons(true);
    if (generator.Build() != test::COrgGenerator::EBuild::Built) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    XPtr<XChSubChart> main;
    auto *chart = dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator.Charts().front()));
    CSubChart *subChart =
        chart && chart->GetChartSubChart(&main) ? CSubChart::Of(main.Get()) : nullptr;
    XChPosition *last = nullptr;
    if (subChart)
        subChart->ForEachPosition(&lastOfWalk, &last, false, false);
    CFieldDef *field = generator.Fields().Fields()[std::size_t(test::COrgFields::surnameField)];
    XPtr<XChPerson> person;
    auto *record = last ? dynamic_cast<CPosition *>(last)->Record() : nullptr;
    if (!record || !record->GetPerson(&person) || !person) {
        state.SkipWithError("no last position with a person");
        return;
    }
    {
        CDoingScope step(project.Get());
        XVariant value;
        value.SetText(QStringLiteral("Only-the-last"));
        dynamic_cast<CPerson *>(person.Get())->SetValueOf(field->CDataTNamed::GetId(), value);
    }
    nmNavigate::CNavigateInfo info;
    info.m_pProject = project.Get();
    info.m_strChart = QString();
    info.m_conditions.push_back(
        {std::int32_t(field->CDataTNamed::GetId()), QStringLiteral("Only-the-last")});
    CAcceptingNavigator navigator;
    info.m_pNavigator = &navigator;
    for (auto _ : state) {
        navigator.found = nullptr;
        benchmark::DoNotOptimize(nmNavigate::NavigateLinkObject(&info));
    }
    if (navigator.found != last)
        state.SkipWithError("the navigator was not handed the last position");
    state.counters["boxes"] = double(generator.Boxes().size());
    main.Release();
    project->ClearHistory(true, true);
    project->Detach();
}
BENCHMARK(BM_NavigateLastPosition)->Unit(benchmark::kMillisecond)->Iterations(5);

/// The application's print-data holder, started for the benchmark's life.
class CBranchBenchPrintHolder final : public CPrintDataHolder
{
public:
    CBranchBenchPrintHolder() { InitInstance(); }
    ~CBranchBenchPrintHolder() { ExitInstance(); }
    CBranchBenchPrintHolder(const CBranchBenchPrintHolder &) = delete;
    CBranchBenchPrintHolder &operator=(const CBranchBenchPrintHolder &) = delete;
};

class CBranchBenchApp final : public CChartAppImpl, public CZTWinApp
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return &holder; }

    CBranchBenchPrintHolder holder;
};

void BM_ProjectFromSelectedBranch(benchmark::State &state)
{
    CBranchBenchApp app;
    XPtr<CProject> project = CProject::MakeProject(&app);
    project->Attach();
    auto generator = std::make_unique<test::COrgGenerator>(*project, 100000);
    if (generator->Build() != test::COrgGenerator::EBuild::Built) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    // The smallest branch of at least 10,000 record boxes.
    CPosition *head = nullptr;
    int size = 0;
    for (const auto &[box, count] : generator->BranchSizes())
        if (count >= 10000 && (!head || count < size))
            head = box, size = count;
    if (!head) {
        state.SkipWithError("no branch of 10,000 boxes");
        return;
    }
    {
        CDoingScope step(project.Get());
        auto flags = static_cast<std::int32_t>(head->Flags() | CPosition::pfCollapsed);
        head->ExchAttr(324, &flags, 0);
    }
    XPtr<XChSubChart> main;
    auto *chart = dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
    if (!chart || !chart->GetChartSubChart(&main)) {
        state.SkipWithError("no sub-chart");
        return;
    }
    auto view = std::make_unique<CZentrelViewBase>();
    view->resize(600, 400);
    view->SetFitOnNavigate(false);
    view->ForbidSelector();
    view->show();
    view->OnInitialUpdate();
    view->Init(main.Get());
    view->OnCreate();
    nmZTUI::View::CXObjList selected;
    selected.AddTail(static_cast<XChPosition *>(head));
    view->SelectElements(selected, true);
    bool made = true;
    for (auto _ : state) {
        XPtr<XProject> copy;
        made = view->CreateProjectBySelection(&copy, nullptr, false, true, false) && copy && made;
        state.PauseTiming();
        copy.Release();
        state.ResumeTiming();
    }
    if (!made)
        state.SkipWithError("no project was made");
    state.counters["boxes"] = double(size);
    view.reset();
    main.Release();
    generator.reset();
    project->ClearHistory(true, true);
    project->Detach();
}
BENCHMARK(BM_ProjectFromSelectedBranch)->Unit(benchmark::kMillisecond)->Iterations(3);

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
