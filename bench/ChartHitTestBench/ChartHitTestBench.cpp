// Hit tests over the chart object of a generated organisation of 100,000 boxes (without
// persons), laid out by the outline engine with the sizes the measuring step would give.
// BM_HitTestIndexBuild: the spatial index built from the laid-out tree, boxes, connector
// segments and aux lines, as a hit test builds it after the layout run (the model as the run
// found it: the line widths the run noted are taken), each build whole (target under 20 ms;
// `median_ms` of 15 builds, and `least_ms`, the fastest, which the machine's load sways
// less); apart, the first connector test after it, which finds the segments already indexed.
// BM_HitTestIndexBuildRuleDashedLines: the same build over a chart of its own whose one rule,
// for every box, gives the lines a dashed pattern (as a user sets it in the rule's box design):
// every segment has a line style of its own, so the index reads the segments' model connectors
// to take the noted widths (the chart is made and laid out in the row, and gone after it).
// BM_PointHitTest: point tests at a screen pass's zoom with a selection, at points drawn over
// the chart (half on boxes, half anywhere over its extent); the median and the 99th
// percentile of one test are printed (targets under 20 and 100 microseconds). The peer is the
// plain scan of the tree the index stands in for, on a share of the same points; the ratio
// of the medians is printed.

#include "../LayoutPrep/LayoutFormats.h"
#include "../Support/GuiBenchmarkMain.h"
#include "ChartTreeHolder.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/Views/ViewInfo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

struct CHitInput
{
    std::unique_ptr<kvx::bench::CChartTreeHolder> holder;
    std::vector<CDPoint> points;
};

CHitInput &hitInput()
{
    static CHitInput input = [] {
        CHitInput out;
        out.holder = std::make_unique<kvx::bench::CChartTreeHolder>(100000);
        CTessarin *chart = out.holder->Chart();
        if (!chart)
            return out;
        out.holder->Measure();
        chart->Outline().LayOutOutline(nullptr);
        std::vector<CZTBox *> boxes;
        chart->ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (CZTBox *box = node->AsBox())
                    static_cast<std::vector<CZTBox *> *>(data)->push_back(box);
            },
            wfHidden, &boxes);
        if (boxes.empty())
            return out;
        CDRect all = boxes.front()->GetRect(false);
        for (CZTBox *box : boxes)
            all.UnionRect(box->GetRect(false));
        std::mt19937 random(20261219);
        std::uniform_int_distribution<std::size_t> pick(0, boxes.size() - 1);
        std::uniform_real_distribution<double> x(all.left, all.right), y(all.top, all.bottom),
            unit(0.0, 1.0);
        for (int i = 0; i < 20000; ++i) {
            if (i % 2 == 0) {
                const CDRect r = boxes[pick(random)]->GetRect(false);
                out.points.emplace_back(r.left + r.Width() * unit(random),
                                        r.top + r.Height() * unit(random));
            } else {
                out.points.emplace_back(x(random), y(random));
            }
        }
        return out;
    }();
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

void BM_HitTestIndexBuild(benchmark::State &state)
{
    CHitInput &input = hitInput();
    CTessarin *chart = input.holder ? input.holder->Chart() : nullptr;
    if (!chart || input.points.empty()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CViewInfo view(1.0);
    std::vector<double> times, connectorTests;
    CHitTestInfo info;
    CHitTestFilter connectors(zteConnectorSegment, 2);
    for (auto _ : state) {
        const auto start = Clock::now();
        chart->RebuildHitTestIndex(&view);
        const auto built = Clock::now();
        // The first connector test after a build (the segments came with it).
        benchmark::DoNotOptimize(chart->HitTest(input.points[1], info, &view, &connectors));
        times.push_back(std::chrono::duration<double, std::milli>(built - start).count());
        connectorTests.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - built).count());
    }
    state.counters["nodes"] = double(input.holder->Nodes());
    state.counters["median_ms"] = percentile(times, 0.5);
    state.counters["least_ms"] = percentile(times, 0.0);
    state.counters["connector_test_ms"] = percentile(connectorTests, 0.5);
}
BENCHMARK(BM_HitTestIndexBuild)->Unit(benchmark::kMillisecond)->Iterations(15);

/// Gives the chart of `holder` a rule for every box whose box design dashes the lines, as a
/// user makes one: a criteria without a condition, its rule switched on and the line's
/// pattern set in the rule's design. False when a part is missing.
bool giveDashedLinesRule(kvx::bench::CChartTreeHolder &holder)
{
    CProject &project = holder.Project();
    XPtr<XChCriteria> criteria;
    project.NewCriteria(&criteria, -1);
    if (!criteria || holder.Generator().Charts().empty())
        return false;
    CDataUnknown *chartObject = holder.Generator().Charts().front();
    XPtr<XObj> found;
    if (!chartObject->FindChild(ciClamping, chartObject->GetId(), &found) || !found)
        return false;
    auto *rules = dynamic_cast<CClamping *>(found.Get());
    XPtr<CClampingItem> rule;
    if (!rules || !rules->GetItem(criteria->GetId(), &rule) || !rule)
        return false;
    XPtr<CDesignItem> entry = kvx::bench::RuleDesignItem(*rule, xpLineStyle);
    if (!entry)
        return false;
    CDoingScope step(&project);
    XPropAuto<CLineStyleProp> dashed(CLineStyle::mPattern);
    dashed.m_pattern = lsDashed;
    const std::int32_t mask = dashed.GetMembers();
    entry->SetFieldValue(CDesignItem::membersTag, &mask, 0);
    entry->SetProp(&dashed);
    XVariant on;
    on.SetBool(true);
    rule->SetValue(on);
    return true;
}

void BM_HitTestIndexBuildRuleDashedLines(benchmark::State &state)
{
    kvx::bench::CChartTreeHolder holder(100000);
    CTessarin *chart = holder.Chart();
    if (!chart || !giveDashedLinesRule(holder)) {
        state.SkipWithError("the organisation or its rule was not made");
        return;
    }
    holder.Measure();
    chart->Outline().LayOutOutline(nullptr);
    if (CZTConnectorSegment::NoneStyled()) {
        state.SkipWithError("no segment took the rule's line");
        return;
    }
    CViewInfo view(1.0);
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        chart->RebuildHitTestIndex(&view);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["nodes"] = double(holder.Nodes());
    state.counters["median_ms"] = percentile(times, 0.5);
    state.counters["least_ms"] = percentile(times, 0.0);
}
BENCHMARK(BM_HitTestIndexBuildRuleDashedLines)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_PointHitTest(benchmark::State &state)
{
    CHitInput &input = hitInput();
    CTessarin *chart = input.holder ? input.holder->Chart() : nullptr;
    if (!chart || input.points.empty()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CZTSelection selection;
    CViewInfo view(1.0, &selection);
    CHitTestInfo info;
    chart->SetHitTestIndexEnabled(true);
    chart->RebuildHitTestIndex(&view);
    std::vector<double> indexed, plain;
    int hits = 0;
    for (auto _ : state) {
        indexed.clear();
        for (const CDPoint &point : input.points) {
            const auto start = Clock::now();
            hits += chart->HitTest(point, info, &view, nullptr) ? 1 : 0;
            indexed.push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
    }
    // The plain scans on every 100th point.
    chart->SetHitTestIndexEnabled(false);
    for (std::size_t i = 0; i < input.points.size(); i += 100) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(chart->HitTest(input.points[i], info, &view, nullptr));
        plain.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    chart->SetHitTestIndexEnabled(true);
    const double median = percentile(indexed, 0.5);
    state.counters["points"] = double(input.points.size());
    state.counters["hit_share"] =
        double(hits) / (double(input.points.size()) * double(state.iterations()));
    state.counters["median_us"] = median;
    state.counters["p99_us"] = percentile(indexed, 0.99);
    state.counters["scan_median_us"] = percentile(plain, 0.5);
    state.counters["scan_ratio"] = median > 0 ? percentile(plain, 0.5) / median : 0;
}
BENCHMARK(BM_PointHitTest)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// Making the chart measures text, and the fonts need an application (RunGuiBenchmarks).
int main(int argc, char **argv)
{
    return kvx::bench::RunGuiBenchmarks(argc, argv);
}
