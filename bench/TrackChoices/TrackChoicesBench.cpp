// Choices on 10,000 tracked changes of a generated organisation of 20,000 boxes: 9,000 typed-in
// surnames of different persons and 1,000 box moves, tracked while tracking is on. Each
// iteration accepts every change (one at a time through the dependency walk, as the change
// list's "accept" of all selected items does), rejects every change (the whole-list reject,
// which asks CanReject of each item and rolls it back), or builds the filtered change list.
// Between iterations the choice is undone (not timed). Targets: accept all and reject all
// each under 3 s; the filtered list under 1 s.

#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Tracking/TrackItem.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace kvx;

constexpr int organisationBoxes = 20000;
constexpr int trackedEdits = 9000;
constexpr int trackedMoves = 1000;

/// The organisation with its 10,000 tracked changes; null when it could not be made.
std::unique_ptr<bench::GeneratedOrganisation> trackedOrganisation(CTracking *&tracking)
{
    auto organisation = std::make_unique<bench::GeneratedOrganisation>(organisationBoxes);
    tracking = organisation->Built() ? CTracking::Of(organisation->project.Get()) : nullptr;
    if (!tracking || !tracking->SetTrackedChart(organisation->generator->Charts().front()->GetId()))
        return nullptr;
    const auto &boxes = organisation->generator->Boxes();
    CFieldDef *surname = organisation->generator->Fields().Fields()[test::COrgFields::surnameField];
    XVariant text;
    for (int i = 0; i < trackedEdits; ++i) {
        CFieldVal *value =
            box_field_value::ValueOf(boxes[static_cast<std::size_t>(i) + 1], surname);
        if (!value)
            continue;
        CDoingScope step(organisation->project.Get());
        text.SetText(QStringLiteral("Changed %1").arg(i));
        value->SetValue(text);
    }
    // Boxes from the far end of the list (leaves of the breadth-first tree) move under the top
    // box's first subordinate.
    CPosition *target = boxes[1];
    for (int i = 0; i < trackedMoves; ++i) {
        CPosition *box = boxes[boxes.size() - 1 - static_cast<std::size_t>(i)];
        CDoingScope step(organisation->project.Get());
        CHierarchyEdit edit(*organisation->generator->Hierarchy());
        edit.MoveBoxInCharts(box, target, CHierarchyEdit::mdUnder);
    }
    if (tracking->Items().size() < static_cast<std::size_t>(trackedEdits + trackedMoves))
        return nullptr;
    return organisation;
}

struct SAcceptAll final : CTracking::IItemFilter
{
    bool Accepts(CTrackItem *) override { return true; }
};

void BM_AcceptAllThroughTheWalk(benchmark::State &state)
{
    CTracking *tracking = nullptr;
    auto organisation = trackedOrganisation(tracking);
    if (!organisation) {
        state.SkipWithError("the tracked changes could not be made");
        return;
    }
    const std::size_t items = tracking->Items().size();
    for (auto _ : state) {
        std::vector<CTrackItem *> all;
        for (const XPtr<CTrackItem> &item : tracking->Items())
            all.push_back(item.Get());
        tracking->ApplyToItems(0, all);
        state.PauseTiming();
        if (!tracking->IsEmpty())
            state.SkipWithError("an item was not accepted");
        organisation->project->UndoRedo(-1);
        state.ResumeTiming();
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_AcceptAllThroughTheWalk)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_RejectAll(benchmark::State &state)
{
    CTracking *tracking = nullptr;
    auto organisation = trackedOrganisation(tracking);
    if (!organisation) {
        state.SkipWithError("the tracked changes could not be made");
        return;
    }
    const std::size_t items = tracking->Items().size();
    SAcceptAll everything;
    for (auto _ : state) {
        tracking->RejectAll(&everything);
        state.PauseTiming();
        if (!tracking->IsEmpty())
            state.SkipWithError("an item was left");
        organisation->project->UndoRedo(-1);
        state.ResumeTiming();
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_RejectAll)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_EffectiveItems(benchmark::State &state)
{
    CTracking *tracking = nullptr;
    auto organisation = trackedOrganisation(tracking);
    if (!organisation) {
        state.SkipWithError("the tracked changes could not be made");
        return;
    }
    long listed = 0;
    for (auto _ : state) {
        XPtr<XIterator> list;
        tracking->GetEffectiveItems(&list);
        listed = list ? list->xiGetSize() : 0;
        benchmark::DoNotOptimize(listed);
    }
    if (listed != static_cast<long>(tracking->Items().size()))
        state.SkipWithError("every change stands alone here and must be listed");
    state.counters["items"] = static_cast<double>(tracking->Items().size());
}
BENCHMARK(BM_EffectiveItems)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
