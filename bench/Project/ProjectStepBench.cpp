// One step that changes one object of a generated organisation of 1,000 or 100,000 boxes:
// open, change, finish, hand the update information over and reset it. The first changes a
// field value of one person, the second the branch style of one box in both charts.
// Target: under 5 ms per step, and no growth with the organisation's size (compare the sizes).
// The same one-value step with change tracking switched on (BM_OneValueStepTracked): no more
// than 20 us above the untracked step of the same organisation; the tracked changes are
// accepted every 1,024 steps (outside the timing, after the history is cleared as in the
// untracked step), so that the change list stays as short as a reviewed one.
// The record streams' pool (BM_PooledStreamCycle against BM_HeapStreamCycle, a fresh block
// per step): the pool no slower; the tracked step reports the pool's size (pooled_streams).
// Beside them the starting designs: a new project with its drawing and field-category
// defaults (target: under 5 ms), and a new chart of a generated organisation asked for the
// design of level 15, which makes the levels of its chain (target: under 1 ms).

#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Corvalin/Undo/ZtStreamManager.h"
#include "Smorvale/Model/XVariant.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>

namespace {

using namespace kvx;

/// Runs `change` as one step per iteration, and reads what the step's update says of
/// `changed`.
void runSteps(benchmark::State &state, bench::GeneratedOrganisation &organisation,
              CDataUnknown *changed, const std::function<void(int)> &change)
{
    CProject &project = *organisation.project;
    int round = 0;
    for (auto _ : state) {
        project.OpenStep(0, 0, true);
        change(round++);
        XUpdator *update = project.FinishStep();
        if (!update) {
            state.SkipWithError("the step had no update");
            return;
        }
        benchmark::DoNotOptimize(update->GetObjectFlags(static_cast<XObject *>(changed)));
        update->Reset();
        if ((round & 0x3ff) == 0)
            project.ClearHistory(true, true); // keep the history from growing without end
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_OneValueStep(benchmark::State &state)
{
    bench::GeneratedOrganisation organisation(static_cast<int>(state.range(0)));
    if (!organisation.Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    const auto &boxes = organisation.generator->Boxes();
    CFieldDef *surname = organisation.generator->Fields().Fields()[test::COrgFields::surnameField];
    // Held counted: a value object nobody holds goes back into its person's table when the
    // outermost step closes, so an uncounted pointer would not outlast the first step.
    XPtr<CFieldVal> value(box_field_value::ValueOf(boxes[boxes.size() / 2], surname));
    if (!value) {
        state.SkipWithError("the box shows no surname");
        return;
    }
    XVariant text;
    runSteps(state, organisation, value.Get(), [&](int round) {
        text.SetText(round % 2 ? u"Lund" : u"Berg");
        value->SetValue(text);
    });
}
BENCHMARK(BM_OneValueStep)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_OneValueStepTracked(benchmark::State &state)
{
    bench::GeneratedOrganisation organisation(static_cast<int>(state.range(0)));
    CTracking *tracking =
        organisation.Built() ? CTracking::Of(organisation.project.Get()) : nullptr;
    if (!tracking ||
        !tracking->SetTrackedChart(organisation.generator->Charts().front()->GetId())) {
        state.SkipWithError("tracking could not be switched on");
        return;
    }
    const auto &boxes = organisation.generator->Boxes();
    CFieldDef *surname = organisation.generator->Fields().Fields()[test::COrgFields::surnameField];
    // Held counted: a value object nobody holds goes back into its person's table when the
    // outermost step closes, so an uncounted pointer would not outlast the first step.
    XPtr<CFieldVal> value(box_field_value::ValueOf(boxes[boxes.size() / 2], surname));
    if (!value) {
        state.SkipWithError("the box shows no surname");
        return;
    }
    CProject &project = *organisation.project;
    XVariant text;
    int round = 0;
    // An edit back to the value before the first one leaves no change to review, so the list
    // is empty now and then: the steps were tracked when it held a change once.
    bool tracked = false;
    for (auto _ : state) {
        project.OpenStep(0, 0, true);
        text.SetText(round++ % 2 ? u"Lund" : u"Berg");
        value->SetValue(text);
        tracked = tracked || !tracking->Items().empty();
        XUpdator *update = project.FinishStep();
        if (!update) {
            state.SkipWithError("the step had no update");
            return;
        }
        benchmark::DoNotOptimize(update->GetObjectFlags(static_cast<XObject *>(value.Get())));
        update->Reset();
        if ((round & 0x3ff) == 0) {
            project.ClearHistory(true, true); // timed, as in the untracked step
            // Accepting the changes is the review's work, not the steps'.
            state.PauseTiming();
            tracking->AcceptAll();
            project.ClearHistory(true, true);
            state.ResumeTiming();
        }
    }
    if (!tracked)
        state.SkipWithError("the steps were not tracked");
    state.SetItemsProcessed(state.iterations());
    // Each tracked step builds its stored undo data in the recording's pooled stream.
    state.counters["pooled_streams"] =
        static_cast<double>(nmStream::GetStreamManager().StreamCount());
}
BENCHMARK(BM_OneValueStepTracked)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_OneBoxStep(benchmark::State &state)
{
    bench::GeneratedOrganisation organisation(static_cast<int>(state.range(0)), false);
    if (!organisation.Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CPosition *leaf = organisation.generator->Boxes().back();
    CHierarchyEdit edit(*organisation.generator->Hierarchy());
    runSteps(state, organisation, leaf,
             [&](int round) { edit.SetBranchStyle(leaf, round % 2, -1); });
}
BENCHMARK(BM_OneBoxStep)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

void BM_NewProjectWithItsDesigns(benchmark::State &state)
{
    for (auto _ : state) {
        XPtr<CProject> project = CProject::MakeProject();
        if (!project->Attach()) {
            state.SkipWithError("the project was not set up");
            return;
        }
        XPtr<XObj> drawings;
        XPtr<XObj> categories;
        if (!project->FindChild(ciDesignMap, ciDrawing, &drawings) ||
            !project->FindChild(ciDesignMap, ciProject, &categories)) {
            state.SkipWithError("the project has no starting designs");
            return;
        }
        benchmark::DoNotOptimize(drawings.Get());
        state.PauseTiming();
        drawings.Release();
        categories.Release();
        project->Detach();
        project.Release();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NewProjectWithItsDesigns)->Unit(benchmark::kMicrosecond);

void BM_NewChartLevel15Design(benchmark::State &state)
{
    bench::GeneratedOrganisation organisation(100);
    if (!organisation.Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CProject &project = *organisation.project;
    CHierarchy *hierarchy = organisation.generator->Hierarchy();
    int id = 5000;
    for (auto _ : state) {
        state.PauseTiming();
        project.OpenStep(0, 0, true);
        XPtr<CDataUnknown> made = project.CreateObject(hierarchy, ciChart, ++id, nullptr);
        auto *chart = dynamic_cast<CChart *>(made.Get());
        state.ResumeTiming();
        XPtr<XChBoxDesign> design;
        const bool asked = chart && chart->GetBoxDesign(15, &design);
        state.PauseTiming();
        project.CloseStep(0, false);
        if (!asked || !design) {
            state.SkipWithError("the chart gave no design of level 15");
            return;
        }
        design.Release();
        made.Release();
        project.UndoRedo(-1); // the chart goes again
        project.ClearHistory(true, true);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NewChartLevel15Design)->Unit(benchmark::kMicrosecond);

// The record streams' pool: one stream acquired, 1 KiB appended in 64-byte records, read out
// whole and given back, against the peer of a fresh heap block per step (allocate, append by
// copies into a doubling block, free). Target: the pool no slower than the peer.
void BM_PooledStreamCycle(benchmark::State &state)
{
    unsigned char record[64] = {};
    unsigned char out[1024];
    for (auto _ : state) {
        nmStream::CStreamHold stream = nmStream::AcquirePooledStream();
        for (int i = 0; i < 16; ++i)
            stream->Write(record, sizeof record, nullptr);
        std::uint32_t read = 0;
        stream->Read(out, sizeof out, &read);
        benchmark::DoNotOptimize(read);
    }
    state.counters["pooled_streams"] =
        static_cast<double>(nmStream::GetStreamManager().StreamCount());
}
BENCHMARK(BM_PooledStreamCycle)->Unit(benchmark::kNanosecond);

void BM_HeapStreamCycle(benchmark::State &state)
{
    unsigned char record[64] = {};
    unsigned char out[1024];
    for (auto _ : state) {
        nmStream::CZtStream stream(nullptr); // a fresh one-byte block every step
        for (int i = 0; i < 16; ++i)
            stream.Write(record, sizeof record, nullptr);
        std::uint32_t read = 0;
        stream.Read(out, sizeof out, &read);
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_HeapStreamCycle)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
