// The chart model's operations on generated organisations, as the program's commands run them.
// Deleting: every box below the top box of an organisation of 10,001 designed boxes (10,000
// boxes of every level, in the order they were made) goes in one step through the model's
// deletion, its order of managers first and the project's delete command. Target: under 1 s.
// The step's Undo, which brings every box back, and its Redo are timed after it (counters
// undo_s and redo_s, printed).
// Sorting: the 10,000 designed subordinates of the one manager of a flat organisation sorted by
// three fields (a text ascending, a name descending, a date ascending) inside the step "Sort
// boxes", as the sort command sorts each manager. Target: under 200 ms.

#include "../Support/GuiBenchmarkMain.h"
#include "Panovex/ChartView/XObjList.h"
#include "Panovex/Sorting/SortInfo.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/tests/ModelTestSupport.h"

#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace kvx;
using namespace kvx::test;
using Clock = std::chrono::steady_clock;

constexpr int kBoxes = 10000;

void BM_DeleteTenThousandBoxes(benchmark::State &state)
{
    CModelTestApp app;
    for (auto _ : state) {
        state.PauseTiming();
        auto org = std::make_unique<COrgModel>(app, kBoxes + 1, COrgGenerator::EShape::Organisation,
                                               COrgGenerator::EDesign::Default);
        if (!org->built) {
            state.SkipWithError("the organisation was not built");
            return;
        }
        nmZTUI::View::CXObjList boxes;
        for (std::size_t at = 1; at < org->generator->Boxes().size(); ++at)
            boxes.AddTail(static_cast<XObj *>(org->Box(int(at))));
        state.ResumeTiming();
        const auto start = Clock::now();
        const bool deleted = org->Model().DeleteObjects(&boxes, nullptr, nullptr);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        if (!deleted || !org->Box(kBoxes)->IsDeleted()) {
            state.SkipWithError("the boxes were not deleted");
            return;
        }
        const auto undoStart = Clock::now();
        const bool undone = org->Model().Undo();
        const auto redoStart = Clock::now();
        const bool back = undone && !org->Box(kBoxes)->IsDeleted();
        const bool redone = back && org->Model().Redo();
        const auto redoEnd = Clock::now();
        if (!redone || !org->Box(kBoxes)->IsDeleted()) {
            state.SkipWithError("the deletion was not undone and redone");
            return;
        }
        state.counters["undo_s"] = std::chrono::duration<double>(redoStart - undoStart).count();
        state.counters["redo_s"] = std::chrono::duration<double>(redoEnd - redoStart).count();
        state.counters["boxes"] = double(boxes.GetCount());
        state.SetIterationTime(seconds);
        org.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteTenThousandBoxes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SortTenThousandSubordinatesByThreeFields(benchmark::State &state)
{
    CModelTestApp app;
    COrgModel org(app, kBoxes + 1, COrgGenerator::EShape::Flat, COrgGenerator::EDesign::Default);
    if (!org.built) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CSortInfo sort(org.project);
    sort.setStrInfo(0, QStringLiteral("Department"), true);
    sort.setStrInfo(1, QStringLiteral("Surname"), false);
    sort.setStrInfo(2, QStringLiteral("Start date"), true);
    CPosition *manager = org.Box(0);
    for (auto _ : state) {
        const auto start = Clock::now();
        bool sorted = false;
        {
            CZTTransaction step(&org.Model(), QStringLiteral("Sort boxes"));
            sorted = org.Model().SortChildren(manager, &sort);
            sorted = step.End(2) == 0 && sorted;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // The next round sorts the order the organisation was made in again.
        if (!sorted || !org.Model().Undo()) {
            state.SkipWithError("the sort did not go through or could not be undone");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["subordinates"] = double(manager->GetSubordinateCount(nullptr));
}
BENCHMARK(BM_SortTenThousandSubordinatesByThreeFields)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return kvx::bench::RunGuiBenchmarks<QApplication>(argc, argv);
}
