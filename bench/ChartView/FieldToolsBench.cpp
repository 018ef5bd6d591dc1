// The select-fields tool on a designed organisation of 100,000 boxes (every box showing its
// fields) in a 1920 x 1080 main chart view:
// BM_SelectAllFields: Select All with the tool current, from the command to every field of
// every box of the chart selected (the boxes' fields gathered in layout order, the selection
// replaced and its repaint scope ended); target under 2 s (`first_ms` the first of the run,
// `median_ms` of the warm ones, `fields` the fields the last one selected).
// BM_FieldFormatWholeChart: the tool's format sheet list (an italic text style, then an upright
// one in turn) applied with the scope of the whole chart: every field of every box in one
// step "Change field properties", the chart brought up to date; target under 10 s (`steps` the
// undo entries each run made).

#include "../Support/ChartViewInput.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Resources/CommandIds.h"
#include "Widgora/PropList/StdPropList.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Controllers/FieldsController.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

bench::CChartViewInput &fieldsInput()
{
    static auto *input = new bench::CChartViewInput(100000);
    return *input;
}

/// The select-fields tool of the input's view, chosen by its command when another is current.
CFieldsController *fieldsTool(bench::CChartViewInput &input)
{
    if (!input.Ready())
        return nullptr;
    if (input.view->GetCurrentTool() != CT_FIELDS) {
        test::runViewCommand(*input.view, nmCommand::kSelectFields);
        QApplication::processEvents();
    }
    return dynamic_cast<CFieldsController *>(input.view->Viewport().GetController());
}

void BM_SelectAllFields(benchmark::State &state)
{
    bench::CChartViewInput &input = fieldsInput();
    if (!fieldsTool(input)) {
        state.SkipWithError("the organisation or its select-fields tool is not there");
        return;
    }
    CZentrelView &view = *input.view;
    std::vector<double> times;
    int fields = 0;
    for (auto _ : state) {
        state.PauseTiming();
        view.ClearSelection(false, true, false);
        QApplication::processEvents();
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        const bool ran = test::runViewCommand(view, nmCommand::kSelectAll);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        state.PauseTiming();
        fields = 0;
        if (CZTSelection *selection = view.GetSelection())
            for (CZTElement *element : selection->GetSelectionList())
                fields += element && element->GetType() == zteField ? 1 : 0;
        if (!ran || fields == 0)
            state.SkipWithError("Select All selected no field");
        state.ResumeTiming();
    }
    std::vector<double> warm(times.begin() + (times.size() > 1 ? 1 : 0), times.end());
    std::sort(warm.begin(), warm.end());
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
    state.counters["median_ms"] = warm.empty() ? 0 : warm[warm.size() / 2];
    state.counters["fields"] = fields;
}
BENCHMARK(BM_SelectAllFields)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_FieldFormatWholeChart(benchmark::State &state)
{
    bench::CChartViewInput &input = fieldsInput();
    CFieldsController *tool = fieldsTool(input);
    if (!tool) {
        state.SkipWithError("the organisation or its select-fields tool is not there");
        return;
    }
    int italic = 1;
    long steps = 0;
    for (auto _ : state) {
        const long before = input.org.UndoCount();
        CStdPropList list(nullptr);
        XPropAuto<CTextStyleProp> style(CTextStyle::mItalic);
        style.m_font.lfItalic = italic;
        list.AddProperty(&style);
        list.SetFlags(CFieldsController::kScopeWholeChart);
        const bool applied = tool->SetStdPropList(&list);
        list.Clear();
        QApplication::processEvents();
        state.PauseTiming();
        steps = input.org.UndoCount() - before;
        if (!applied)
            state.SkipWithError("the list changed nothing");
        italic = 1 - italic;
        state.ResumeTiming();
    }
    state.counters["steps"] = double(steps);
}
BENCHMARK(BM_FieldFormatWholeChart)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
