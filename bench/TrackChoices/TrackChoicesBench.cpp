// Choices on 10,000 tracked changes of a generated organisation of 20,000 boxes: 8,000 typed-in
// surnames of different persons, 500 surnames typed into boxes that are then removed (with
// their persons, so that each edit depends on its removal) and 1,000 box moves, tracked while
// tracking is on. Each
// iteration accepts every change (one at a time through the dependency walk, as the change
// list's "accept" of all selected items does), rejects every change (the whole-list reject,
// which asks CanReject of each item and rolls it back), or builds the filtered change list.
// Between iterations the choice is undone (not timed). Targets: accept all and reject all
// each under 3 s; the filtered list under 1 s (also its first build, which makes the
// descriptions of all changes).

#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/DefaultsStore.h"
#include "Corvalin/Tracking/TrackItem.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace kvx;

constexpr int organisationBoxes = 20000;
constexpr int trackedEdits = 8000;
constexpr int editedAndRemoved = 500;
constexpr int trackedMoves = 1000;
constexpr int trackedChanges = trackedEdits + 2 * editedAndRemoved + trackedMoves;

/// The organisation with its 10,000 tracked changes; null when it could not be made.
std::unique_ptr<bench::GeneratedOrganisation> trackedOrganisation(CTracking *&tracking)
{
    auto organisation = std::make_unique<bench::GeneratedOrganisation>(organisationBoxes);
    tracking = organisation->Built() ? CTracking::Of(organisation->project.Get()) : nullptr;
    if (!tracking || !tracking->SetTrackedChart(organisation->generator->Charts().front()->GetId()))
        return nullptr;
    organisation->project->Defaults().SetDeletesOrphanPersons(true);
    const auto &boxes = organisation->generator->Boxes();
    CFieldDef *surname = organisation->generator->Fields().Fields()[test::COrgFields::surnameField];
    XVariant text;
    const auto type = [&](CPosition *box, int i) {
        CFieldVal *value = box_field_value::ValueOf(box, surname);
        if (!value)
            return;
        CDoingScope step(organisation->project.Get());
        text.SetText(QStringLiteral("Changed %1").arg(i));
        value->SetValue(text);
    };
    for (int i = 0; i < trackedEdits; ++i)
        type(boxes[static_cast<std::size_t>(i) + 1], i);
    // Leaves before the moved ones: typed into, then removed.
    for (int i = 0; i < editedAndRemoved; ++i) {
        XPtr<CPosition> box(boxes[boxes.size() - 1 - static_cast<std::size_t>(trackedMoves + i)]);
        type(box.Get(), trackedEdits + i);
        CDoingScope step(organisation->project.Get());
        CHierarchyEdit edit(*organisation->generator->Hierarchy());
        edit.DeleteBoxInCharts(box.Get());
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
    if (tracking->Items().size() < static_cast<std::size_t>(trackedChanges)) {
        std::fprintf(stderr, "%zu tracked changes, %d expected\n", tracking->Items().size(),
                     trackedChanges);
        return nullptr;
    }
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
        state.SkipWithError("every change stands on its own here and must be listed");
    state.counters["items"] = static_cast<double>(tracking->Items().size());
}
BENCHMARK(BM_EffectiveItems)->Unit(benchmark::kMillisecond);
// The first build also makes every change's description (kept by the items afterwards).
BENCHMARK(BM_EffectiveItems)->Name("BM_EffectiveItemsFirstBuild")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
