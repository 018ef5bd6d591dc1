// A branch of 10,000 boxes moved to another parent in a chart of 100,000 boxes, as one undoable
// step, and that step undone. The organisation is grown breadth first with spans of 3 to 12
// subordinates per box, from a fixed seed.
// Targets: under 100 ms for the move, under 100 ms for its undo.

#include "../../Source/Corvalin/tests/PositionBoard.h"
#include "Corvalin/Hierarchy/HierarchyEdit.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <random>

namespace {

using namespace kvx;
using kvx::test::RecordingProject;
using kvx::test::position_board::Board;

/// Grows `count` boxes below `root` breadth first; answers the last box made.
CPosition *growBranch(Board &board, CPosition *root, int count, std::mt19937 &random)
{
    std::uniform_int_distribution<int> span(3, 12);
    std::deque<CPosition *> waiting{root};
    CPosition *last = root;
    for (int made = 0; made < count && !waiting.empty();) {
        CPosition *parent = waiting.front();
        waiting.pop_front();
        const int children = span(random);
        for (int child = 0; child < children && made < count; ++child, ++made) {
            last = board.Add(parent);
            waiting.push_back(last);
        }
    }
    return last;
}

/// A chart of 100,000 boxes: the branch to move (10,000 boxes with its head) and the rest.
struct Organisation
{
    XPtr<RecordingProject> project = RecordingProject::Make();
    Board board{*project};
    CPosition *branch = nullptr;
    CPosition *newParent = nullptr;

    Organisation()
    {
        std::mt19937 random(20261218);
        CPosition *head = board.Add(board.top);
        branch = board.Add(head);
        growBranch(board, branch, 10000 - 1, random);
        CPosition *rest = board.Add(head);
        newParent = growBranch(board, rest, 100000 - 10000 - 3, random);
    }
};

bool moveStep(Organisation &organisation)
{
    CHierarchyEdit edit(*organisation.board.hierarchy);
    organisation.project->history.OpenStep(0, true);
    const auto result = edit.MoveBoxUnder(organisation.branch, organisation.newParent, true);
    organisation.project->history.CloseStep(0);
    return result == CHierarchyEdit::EMove::Moved;
}

void BM_MoveBranch(benchmark::State &state)
{
    Organisation organisation;
    CPosition *oldParent = organisation.branch->ParentBox();
    for (auto _ : state) {
        if (!moveStep(organisation)) {
            state.SkipWithError("the branch did not move");
            break;
        }
        state.PauseTiming();
        organisation.project->history.UndoRedo(-1);
        organisation.project->history.ClearHistory(true, true);
        if (organisation.branch->ParentBox() != oldParent)
            state.SkipWithError("undo did not bring the branch back");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MoveBranch)->Unit(benchmark::kMillisecond);

void BM_UndoMoveBranch(benchmark::State &state)
{
    Organisation organisation;
    CPosition *oldParent = organisation.branch->ParentBox();
    for (auto _ : state) {
        state.PauseTiming();
        if (!moveStep(organisation)) {
            state.SkipWithError("the branch did not move");
            break;
        }
        state.ResumeTiming();
        organisation.project->history.UndoRedo(-1);
        state.PauseTiming();
        organisation.project->history.ClearHistory(true, true);
        if (organisation.branch->ParentBox() != oldParent)
            state.SkipWithError("undo did not bring the branch back");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoMoveBranch)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
