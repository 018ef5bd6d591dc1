// The chart view's selection over the chart object of a generated organisation of 100,000
// boxes with persons.
// BM_SelectAllBoxes: every box of the chart added to an empty selection in chart order and
// then asked once each whether it is selected, as selecting all and drawing the marks does
// (target under 50 ms; `median_ms` of 15 rounds, and `least_ms`, the fastest, which the
// machine's load sways less).

#include "../Support/GuiBenchmarkMain.h"
#include "Corvalin/Project/Project.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/ZTSelection.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

/// The generated organisation, its chart object and the chart's boxes in chart order.
struct CSelectInput
{
    XPtr<CProject> project = CProject::MakeProject();
    std::unique_ptr<test::COrgGenerator> generator;
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CTessarin> chart;
    std::vector<CZTBox *> boxes;

    CSelectInput()
    {
        project->Attach();
        generator = std::make_unique<test::COrgGenerator>(*project, 100000);
        generator->SetWithPersons(true);
        if (generator->Build() != test::COrgGenerator::EBuild::Built)
            return;
        auto *owner =
            dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
        if (!owner || !owner->GetChartSubChart(&subChart))
            return;
        project->ClearHistory(true, true);
        chart = std::make_unique<CTessarin>(subChart.Get());
        chart->Init();
        chart->ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (CZTBox *box = node->AsBox())
                    static_cast<std::vector<CZTBox *> *>(data)->push_back(box);
            },
            wfHidden | wfCollapsed, &boxes);
    }
    ~CSelectInput()
    {
        chart.reset();
        subChart.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    CSelectInput(const CSelectInput &) = delete;
    CSelectInput &operator=(const CSelectInput &) = delete;
};

CSelectInput &selectInput()
{
    static CSelectInput input;
    return input;
}

double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t at = std::min(values.size() - 1, std::size_t(share * double(values.size())));
    return values[at];
}

void BM_SelectAllBoxes(benchmark::State &state)
{
    CSelectInput &input = selectInput();
    if (!input.chart || input.boxes.empty()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    std::vector<double> times;
    std::size_t answered = 0;
    for (auto _ : state) {
        CZTSelection selection;
        const auto start = Clock::now();
        for (CZTBox *box : input.boxes)
            selection.AddElement(box);
        for (CZTBox *box : input.boxes)
            answered += selection.IsSelect(box) ? 1 : 0;
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (selection.GetCount() != int(input.boxes.size()))
            state.SkipWithError("a box was not selected");
    }
    if (answered != input.boxes.size() * std::size_t(state.iterations()))
        state.SkipWithError("a selected box answered as not selected");
    state.counters["boxes"] = double(input.boxes.size());
    state.counters["median_ms"] = percentile(times, 0.5);
    state.counters["least_ms"] = percentile(times, 0.0);
}
BENCHMARK(BM_SelectAllBoxes)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

// Making the chart measures text, and the fonts need an application (RunGuiBenchmarks).
int main(int argc, char **argv)
{
    return kvx::bench::RunGuiBenchmarks(argc, argv);
}
