// Connector labels of a flat organisation: 10,000 boxes under one manager, each with its
// reporting-line pieces and a one-line label made through the label command, the tree laid
// out once by the outline engine. Timed: the placing pass of all labels (each sized by its
// text, then centred on the line into its box), as every layout after the first runs it (the
// labels measure a text again only when it or its style changed, also when the chart was made
// again from the model). Target: under 50 ms. Also timed: a placing pass on a new chart (whose
// own layout in Init placed and measured the labels before: the whole layout of a new chart and
// of the chart made again are printed, new_chart_layout_ms and chart_layout_ms), and the first
// pass that measures all 10,000 distinct rich texts (a new chart whose Init leaves its layout
// out, BM_ConnectorLabelsFirstMeasuring). The
// labels find their segments through one map per pass; a walk of the manager's connector per
// label would make the pass quadratic in the children. Counters: labels and time per label.

#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/Designs/LabelCreation.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingLabels.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kvx;

struct CLabelledFlatChart
{
    kvx::bench::GeneratedOrganisation organisation{10001, false,
                                                   test::COrgGenerator::EShape::Flat};
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CTessarin> chart;
    bool ready = false;

    CLabelledFlatChart()
    {
        if (!organisation.Built())
            return;
        auto *owner = dynamic_cast<XChart *>(
            static_cast<XDataUnknown *>(organisation.generator->Charts().front()));
        if (!owner || !owner->GetChartSubChart(&subChart) || !subChart)
            return;
        const auto &boxes = organisation.generator->Boxes();
        // The top box has no line into it.
        for (std::size_t i = 1; i < boxes.size(); ++i) {
            CDrawing *label = kvxutils::CreateLabel(boxes[i], CDrawing::bindBox, owner);
            if (label)
                drawing_labels::SetLabelText(
                    label, QStringLiteral("{\\rtf1 Dotted %1}").arg(boxes[i]->GetID()));
        }
        chart = std::make_unique<CTessarin>(subChart.Get());
        Prepare(*chart);
        ready = chart->LineLabels().GetLineLabelList().GetCount() == int(boxes.size()) - 1;
    }
    /// The chart made from the model (its labels with it) and its tree laid out.
    static void Prepare(CTessarin &chart)
    {
        chart.Init();
        std::vector<CZTGroupBox *> nodes;
        chart.ForEachBox(
            [](CZTGroupBox *node, void *data) {
                static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
            },
            wfHidden, &nodes);
        for (CZTGroupBox *node : nodes)
            if (CZTBox *box = node->AsBox())
                box->SetAdjustedSize(CDSize(1.5, 0.75));
        chart.Outline().LayOutOutline(nullptr);
    }
    ~CLabelledFlatChart()
    {
        chart.reset();
        subChart.Release();
    }
};

/// The chart whose own layout is left out of Init: its labels are made and nothing measures
/// them before the timed pass.
class CUnlaidLabelChart : public CTessarin
{
public:
    using CTessarin::CTessarin;

protected:
    void Layout(CLayoutInfo &) override {}
};

CLabelledFlatChart &labelledChart()
{
    static CLabelledFlatChart input;
    return input;
}

void labelCounters(benchmark::State &state, CTessarin &chart)
{
    const double labels = double(chart.LineLabels().GetLineLabelList().GetCount());
    state.counters["labels"] = labels;
    state.counters["us_per_label"] = benchmark::Counter(
        labels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}

void BM_ConnectorLabelsFirstPass(benchmark::State &state)
{
    CLabelledFlatChart &input = labelledChart();
    if (!input.ready) {
        state.SkipWithError("the labelled flat chart could not be made");
        return;
    }
    std::unique_ptr<CTessarin> fresh;
    double layout = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fresh.reset();
        const auto start = std::chrono::steady_clock::now();
        fresh = std::make_unique<CTessarin>(input.subChart.Get()); // nothing measured yet
        CLabelledFlatChart::Prepare(*fresh); // its layout measures every label
        layout = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                           start)
                     .count();
        state.ResumeTiming();
        fresh->LineLabels().PlaceLineLabels();
    }
    labelCounters(state, *fresh);
    state.counters["new_chart_layout_ms"] = layout;
}
BENCHMARK(BM_ConnectorLabelsFirstPass)->Unit(benchmark::kMillisecond)->Iterations(3);

/// The first placing pass that measures: a new chart whose Init leaves its layout out, the
/// tree laid out by the outline engine alone, then every label measured and placed (timed).
void BM_ConnectorLabelsFirstMeasuring(benchmark::State &state)
{
    CLabelledFlatChart &input = labelledChart();
    if (!input.ready) {
        state.SkipWithError("the labelled flat chart could not be made");
        return;
    }
    std::unique_ptr<CTessarin> fresh;
    for (auto _ : state) {
        state.PauseTiming();
        fresh.reset();
        fresh = std::make_unique<CUnlaidLabelChart>(input.subChart.Get());
        CLabelledFlatChart::Prepare(*fresh);
        state.ResumeTiming();
        fresh->LineLabels().PlaceLineLabels();
    }
    labelCounters(state, *fresh);
}
BENCHMARK(BM_ConnectorLabelsFirstMeasuring)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ConnectorLabelsChartMadeAgain(benchmark::State &state)
{
    CLabelledFlatChart &input = labelledChart();
    if (!input.ready) {
        state.SkipWithError("the labelled flat chart could not be made");
        return;
    }
    input.chart->LineLabels().PlaceLineLabels();
    double layout = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        CLabelledFlatChart::Prepare(*input.chart); // new labels, the measures kept
        layout = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                           start)
                     .count();
        state.ResumeTiming();
        input.chart->LineLabels().PlaceLineLabels();
    }
    labelCounters(state, *input.chart);
    state.counters["chart_layout_ms"] = layout;
}
BENCHMARK(BM_ConnectorLabelsChartMadeAgain)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ConnectorLabels(benchmark::State &state)
{
    CLabelledFlatChart &input = labelledChart();
    if (!input.ready) {
        state.SkipWithError("the labelled flat chart could not be made");
        return;
    }
    input.chart->LineLabels().PlaceLineLabels(); // the layout before
    for (auto _ : state)
        input.chart->LineLabels().PlaceLineLabels();
    labelCounters(state, *input.chart);
}
BENCHMARK(BM_ConnectorLabels)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
