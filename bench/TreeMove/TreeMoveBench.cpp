// The branch closest to 10,000 boxes (5,841 with the default seed) of a generated organisation
// of 100,000 boxes moved under another box, in both charts, as one undoable step; and that
// step undone.
// Targets: under 100 ms for the move, under 100 ms for its undo.

#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Model/DoingScope.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace {

using namespace kvx;

constexpr int boxCount = 100000;
constexpr int branchSize = 10000;

/// The generated organisation, the branch to move (the one closest to 10,000 boxes) and a
/// box outside it to move it under.
struct MoveSetting
{
    bench::GeneratedOrganisation organisation{boxCount};
    CPosition *branch = nullptr;
    CPosition *oldParent = nullptr;
    CPosition *newParent = nullptr;
    int size = 0;

    MoveSetting()
    {
        if (!organisation.Built())
            return;
        const std::vector<CPosition *> &boxes = organisation.generator->Boxes();
        const std::unordered_map<CPosition *, int> sizes = organisation.generator->BranchSizes();
        for (CPosition *box : boxes) {
            if (!branch || std::abs(sizes.at(box) - branchSize) < std::abs(size - branchSize)) {
                branch = box;
                size = sizes.at(box);
            }
        }
        oldParent = branch->ParentBox();
        for (auto at = boxes.rbegin(); at != boxes.rend() && !newParent; ++at) {
            bool inside = false;
            for (CPosition *up = *at; up && !inside; up = up->ParentBox())
                inside = up == branch;
            if (!inside)
                newParent = *at;
        }
    }

    bool Move()
    {
        CDoingScope step(organisation.project.Get());
        return CHierarchyEdit(*organisation.generator->Hierarchy())
                   .MoveBoxUnder(branch, newParent, true) == CHierarchyEdit::EMove::Moved;
    }
    bool Undo()
    {
        organisation.project->UndoRedo(-1);
        return branch->ParentBox() == oldParent;
    }
};

void BM_MoveBranch(benchmark::State &state)
{
    MoveSetting setting;
    if (!setting.newParent) {
        state.SkipWithError("no organisation to move a branch in");
        return;
    }
    for (auto _ : state) {
        if (!setting.Move()) {
            state.SkipWithError("the branch did not move");
            break;
        }
        state.PauseTiming();
        if (!setting.Undo())
            state.SkipWithError("undo did not bring the branch back");
        state.ResumeTiming();
    }
    state.counters["branch_boxes"] = setting.size;
}
BENCHMARK(BM_MoveBranch)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_UndoMoveBranch(benchmark::State &state)
{
    MoveSetting setting;
    if (!setting.newParent) {
        state.SkipWithError("no organisation to move a branch in");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!setting.Move()) {
            state.SkipWithError("the branch did not move");
            break;
        }
        state.ResumeTiming();
        if (!setting.Undo())
            state.SkipWithError("undo did not bring the branch back");
    }
    state.counters["branch_boxes"] = setting.size;
}
BENCHMARK(BM_UndoMoveBranch)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
