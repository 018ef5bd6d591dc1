// A chart laid out whole (Init: the tree built, the boxes measured, the chart laid out) while a
// conditional format holds for about half of its boxes: every position shows one layout of a
// title, the surname, the department and a smart field whose rule fills the field's item when
// [Salary] > 110,000. The chart's layout run prepares each box's layout with the share in place
// (CPreparedLayoutShare), so the boxes the format holds for draw with one prepared copy.
// The peer: the same chart laid out before the rule is given, in the same run ("vs no rule").
// Targets as for any Init of the chart: 10,000 boxes under 0.5 s, 100,000 under 5 s.

#include "../Support/GeneratedOrganisation.h"
#include "../Support/GuiBenchmarkMain.h"
#include "BoxContentLayouts.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "LayoutFormats.h"
#include "OrgFields.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Chart/Tessarin.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace kvx;
using kvx::test::boxcontent::CContentLayout;

/// Places the item of field definition `def` at the end of cell (row, column).
bool placeField(CContentLayout &layout, int row, int column, CFieldDef *def)
{
    XPtr<kvxl6::ILSItem> item, placed;
    CL6Cell *cell = layout.root->CellAt(row, column);
    if (!cell || !def || !layout.root->GetItemByKey(static_cast<int>(def->GetId()), &item) ||
        !item)
        return false;
    cell->InsertItem(cell->IsFree() ? 0 : cell->GetItemCount(), item.Get(), &placed);
    if (placed)
        layout.items.push_back(placed);
    return placed.Get() != nullptr;
}

double initSeconds(XChSubChart *subChart)
{
    const auto start = std::chrono::steady_clock::now();
    auto chart = std::make_unique<CTessarin>(subChart);
    chart->Flags().EnableWaitCursor(false);
    chart->Init();
    benchmark::DoNotOptimize(chart->Geometry().GetSize());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    chart.reset();
    return seconds;
}

void BM_InitWithAFormatOnHalfTheBoxes(benchmark::State &state)
{
    bench::GeneratedOrganisation org(static_cast<int>(state.range(0)), true);
    if (!org.Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CProject &project = *org.project;
    const auto &fields = org.generator->Fields().Fields();
    CFieldDef *smart = bench::NewSmartField(project);
    CContentLayout layout(&project);
    if (!smart || !layout.root) {
        state.SkipWithError("the layout was not made");
        return;
    }
    layout.SetGrid(2, 2);
    layout.Place(0, 0, QStringLiteral("Staff"));
    if (!placeField(layout, 0, 1, smart) ||
        !placeField(layout, 1, 0, fields[test::COrgFields::surnameField]) ||
        !placeField(layout, 1, 1, fields[test::COrgFields::departmentField])) {
        state.SkipWithError("the fields were not placed");
        return;
    }
    for (CPosition *position : org.generator->Boxes()) {
        XPropAuto<CL6PosStyleProp> shown(CL6PosStyle::mBoxLayout);
        shown.m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(layout.root.Get());
        if (project.ExecuteCommand(XCommand(position, &shown)) != 0) {
            state.SkipWithError("a box did not take the layout");
            return;
        }
    }
    XPtr<XChSubChart> subChart;
    auto *chart = dynamic_cast<XChart *>(static_cast<XDataUnknown *>(org.generator->Charts().front()));
    if (!chart || !chart->GetChartSubChart(&subChart) || !subChart) {
        state.SkipWithError("the chart has no sub-chart");
        return;
    }
    project.ClearHistory(true, true);
    const double withoutRule = initSeconds(subChart.Get());
    if (!bench::GiveAFormat(project, smart,
                            bench::SalaryAbove110000(fields[test::COrgFields::salaryField]))) {
        state.SkipWithError("the conditional format was not made");
        return;
    }
    project.ClearHistory(true, true);
    double seconds = 0;
    for (auto _ : state) {
        const double one = initSeconds(subChart.Get());
        state.SetIterationTime(one);
        seconds += one;
    }
    const double mean = seconds / static_cast<double>(state.iterations());
    state.counters["boxes"] = static_cast<double>(state.range(0));
    state.counters["vs no rule"] = withoutRule > 0 ? mean / withoutRule : 0;
}
BENCHMARK(BM_InitWithAFormatOnHalfTheBoxes)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace

// The layout measures text: the fonts need the application (RunGuiBenchmarks).
int main(int argc, char **argv)
{
    return kvx::bench::RunGuiBenchmarks(argc, argv);
}
