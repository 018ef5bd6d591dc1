// The chart model's operations that the program's panels and commands call, on generated
// organisations (COrgGenerator) held by a chart model:
// - A property set on 100,000 boxes: one box style (border and shape) applied to every record
//   box of the first chart through CZTModel::ApplyToObjects, as one undoable step. Target:
//   under 3 s. The step is undone between iterations, untimed.
// - The group actions a selection of 10,000 boxes allows (CZTModel::GetAllowedGroupActions),
//   on the first chart laid out as a view lays it out. Target: under 50 ms.

#include "../Support/GeneratedOrganisation.h"
#include "../Support/GuiBenchmarkMain.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Panovex/ChartView/XObjList.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

/// A generated organisation held by a chart model (the model keeps the project's reference;
/// the organisation's holder lets it go first).
struct SModelOrganisation
{
    explicit SModelOrganisation(int boxes)
        : organisation(boxes)
    {
        if (!organisation.Built())
            return;
        organisation.project->ClearHistory(true, true);
        organisation.project->AddRef();
        model.SetProject(organisation.project.Get());
    }
    ~SModelOrganisation() { organisation.project->ClearHistory(true, true); }

    bench::GeneratedOrganisation organisation;
    CZTModel model;
};

void BM_PropertySetOnBoxes(benchmark::State &state)
{
    SModelOrganisation org(int(state.range(0)));
    if (!org.organisation.Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    nmZTUI::View::CXObjList boxes;
    for (CPosition *box : org.organisation.generator->Boxes())
        boxes.AddTail(static_cast<XObj *>(box));
    XPropAuto<CBoxStyleProp> style(CBoxStyle::AllMembers & ~CBoxStyle::mBackground);
    style.m_shape = 1;
    style.m_borderStyle = 2;
    style.m_borderPattern = 0;
    double seconds = 0;
    std::uint32_t colour = 0x0000FF;
    for (auto _ : state) {
        style.m_borderColor = colour;
        const auto start = Clock::now();
        const bool applied = org.model.ApplyToObjects(&boxes, &style, 6, nullptr);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        XPropAuto<CBoxStyleProp> read(CBoxStyle::mBorderColor);
        org.organisation.generator->Boxes().back()->GetProp(&read, false);
        if (!applied || read.m_borderColor != colour) {
            state.SkipWithError("the property set was not applied");
            return;
        }
        state.PauseTiming();
        org.model.Undo();
        state.ResumeTiming();
        colour ^= 0xFF00FF;
    }
    state.counters["boxes"] = double(boxes.GetCount());
    state.counters["apply_s"] =
        benchmark::Counter(seconds / double(state.iterations()), benchmark::Counter::kDefaults);
}
BENCHMARK(BM_PropertySetOnBoxes)
    ->ArgName("boxes")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_AllowedGroupActions(benchmark::State &state)
{
    SModelOrganisation org(int(state.range(0)));
    if (!org.organisation.Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    auto *chart = dynamic_cast<XChart *>(
        static_cast<XDataUnknown *>(org.organisation.generator->Charts().front()));
    XPtr<XChSubChart> subChart;
    if (!chart || !chart->GetChartSubChart(&subChart)) {
        state.SkipWithError("no sub-chart");
        return;
    }
    CTessarin laidOut(subChart.Get());
    laidOut.Init();
    CZTElementList selection;
    laidOut.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            if (node->AsBox())
                static_cast<CZTElementList *>(data)->AddTail(node->AsBox());
        },
        0, &selection);
    int allowed = 0;
    for (auto _ : state) {
        allowed = CZTModel::GetAllowedGroupActions(selection);
        benchmark::DoNotOptimize(allowed);
    }
    state.counters["boxes"] = double(selection.GetCount());
    state.counters["allowed"] = double(allowed);
}
BENCHMARK(BM_AllowedGroupActions)
    ->ArgName("boxes")
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return kvx::bench::RunGuiBenchmarks<QApplication>(argc, argv);
}
