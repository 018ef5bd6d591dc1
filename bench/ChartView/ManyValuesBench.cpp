// BM_WriteManyValues/<boxes>: in a 1920 x 1080 view at zoom 1 of the 100,000-box chart (persons
// with their values; the generated design shows the surname as the only item of a box), one
// step of the project writes a new surname of <boxes> boxes (0: every box) by the value
// command, as a replace over the boxes or an import of values does; the chart is brought up to
// date from the step's change record as its owner does it (the views told before and after
// the chart's update) and the view repainted whole once, as an update scope around it ends.
// More than twenty boxes ask for the chart to be built again. Two surnames in turn, so that
// every step changes every box it writes. `median_ms` the whole round, `update_median_ms` the
// chart's update from the record, `write_median_ms` the step's writes; medians of the rounds.
// `rebuilt_rounds`: the rounds after which the chart had built its tree again.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "GeneratedChart.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/ChartRecords.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"

#include <QtCore/QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_WriteManyValues(benchmark::State &state)
{
    XPtr<CProject> project = CProject::MakeProject();
    project->Attach();
    {
        test::COrgGenerator generator(*project, 100000);
        generator.SetWithPersons(true);
        XPtr<XChSubChart> subChart;
        if (generator.Build() != test::COrgGenerator::EBuild::Built ||
            !bench::GeneratedSubChart(generator, subChart)) {
            state.SkipWithError("the organisation was not built");
            project->Detach();
            return;
        }
        project->ClearHistory(true, true);
        auto view = std::make_unique<CZTView>();
        view->resize(1920, 1080);
        view->show();
        view->SetFitOnNavigate(false);
        view->OnInitialUpdate();
        view->Init(subChart.Get());
        view->ZoomCommands().DoSetZoomLevel(1.0);
        QCoreApplication::processEvents();
        CTessarin *chart = view->GetTessarin();
        CFieldDef *surname = generator.Fields().Fields()[test::COrgFields::surnameField];
        // The values the step writes: every box's, or as many spread evenly over the chart.
        std::vector<CFieldVal *> values;
        CZTBoxList list;
        if (chart)
            chart->GetBoxList(&list, 0);
        const std::vector<CZTBox *> boxes(list.begin(), list.end());
        const std::size_t wanted = state.range(0) > 0 ? std::size_t(state.range(0)) : boxes.size();
        for (std::size_t i = 0; i < wanted && !boxes.empty(); ++i) {
            auto *position =
                dynamic_cast<CPosition *>(boxes[i * boxes.size() / wanted]->GetRecord());
            if (CFieldVal *value = position ? box_field_value::ValueOf(position, surname) : nullptr)
                values.push_back(value);
        }
        if (values.size() != wanted)
            state.SkipWithError("a box holds no surname");
        std::vector<double> rounds, updates, writes;
        int round = 0, rebuilt = 0;
        for (auto _ : state) {
            if (values.size() != wanted)
                break;
            XVariant value;
            value.SetText(round++ % 2 ? QStringLiteral("Quistorp") : QStringLiteral("Rambouillet"));
            const auto start = Clock::now();
            project->OpenStep(0, 0, true);
            bool applied = true;
            for (CFieldVal *held : values)
                applied =
                    project->ExecuteCommand(XCommand::ForVariant(held, value)) == 0 && applied;
            XUpdator *record = project->FinishStep();
            if (!applied || !record) {
                state.SkipWithError("the command wrote no value");
                break;
            }
            const auto written = Clock::now();
            const int instance = chart->GetChartInstance();
            Clock::time_point updated;
            {
                // The update's own repaint waits for this scope, whose end repaints the window
                // whole, once.
                CZTViewUpdator scope(view.get());
                {
                    CViewUpdateInfo update(chart, record);
                    if (update.IsNeedReconstruction()) {
                        view->PreReconstruct(update);
                        chart->Reconstruct(update);
                        view->PostReconstruct(update);
                    }
                }
                record->Reset();
                updated = Clock::now();
                view->Invalidate(true);
            }
            const auto painted = Clock::now();
            rebuilt += chart->GetChartInstance() != instance ? 1 : 0;
            rounds.push_back(Ms(painted - start).count());
            updates.push_back(Ms(updated - written).count());
            writes.push_back(Ms(written - start).count());
        }
        state.counters["median_ms"] = medianOf(rounds);
        state.counters["update_median_ms"] = medianOf(updates);
        state.counters["write_median_ms"] = medianOf(writes);
        state.counters["rebuilt_rounds"] = rebuilt;
        view.reset();
        subChart.Release();
        project->ClearHistory(true, true);
    }
    project->Detach();
}
BENCHMARK(BM_WriteManyValues)->Arg(100)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace
