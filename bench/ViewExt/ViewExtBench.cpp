// Chart-link navigation over the generated organisation of 100,000 boxes.
// BM_NavigateLastPosition: NavigateLinkObject with one field condition that only the last
// position of the chart's position walk meets (target under 200 ms).

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "OrgGenerator.h"
#include "Panovex/ChartView/LinkNavigation.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XVariant.h"

#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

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
