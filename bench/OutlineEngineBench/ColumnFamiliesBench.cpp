// The column families of the outline engine, each on its own: every branch of a generated
// organisation in one style (one-column, list, pair lines, trunk trees, with and without the
// count and last-row placement of family 22), and the assistant blocks (a third of the
// boxes with two subordinates or more given one to three assistants, the owners in the
// default style). Both passes with connectors, as a chart's layout runs them. Targets:
// 100,000 boxes under 150 ms, 1,000,000 in at most 12 times that (ZT_BENCH_MILLION=1; the
// organisation takes about a minute to build and is dropped before the layout is measured).

#include "ContourTree.h"
#include "Corvalin/Project/Project.h"
#include "OrgGenerator.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/OutlineEngine.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace {

using namespace kvx;
using kvx::test::CContourTree;
using kvx::test::COrgGenerator;

/// The organisation of `boxes` boxes as a contour tree, kept for every family; with
/// `assistantCode` a copy with assistant blocks in that style.
CContourTree *familyTree(int boxes, int assistantCode)
{
    static std::map<std::pair<int, int>, std::unique_ptr<CContourTree>> trees;
    auto &slot = trees[{boxes, assistantCode}];
    if (slot)
        return slot.get();
    XPtr<CProject> project = CProject::MakeProject();
    project->Attach();
    {
        COrgGenerator generator(*project, boxes);
        generator.SetWithPersons(false);
        if (generator.Build() == COrgGenerator::EBuild::Built)
            slot = CContourTree::FromOrganisation(
                COrgGenerator::RootOf(generator.Charts().front()), COrgGenerator::defaultSeed);
    }
    project->ClearHistory(true, true);
    project->Detach();
    if (slot && assistantCode != 0)
        slot->AddAssistants(COrgGenerator::defaultSeed, assistantCode);
    return slot.get();
}

void runFamily(benchmark::State &state, int style, int assistantCode)
{
    const int boxes = int(state.range(0));
    if (boxes >= 1000000 && !std::getenv("ZT_BENCH_MILLION")) {
        state.SkipWithError("set ZT_BENCH_MILLION=1 for the million");
        return;
    }
    CContourTree *tree = familyTree(boxes, assistantCode);
    if (!tree) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    // Every box in the family's style; assistant blocks keep theirs.
    for (const auto &record : tree->Records())
        if (!(assistantCode != 0 && record->m_group && (record->m_style & 0x1F) == 21))
            record->m_style = style;
    for (auto _ : state) {
        state.PauseTiming();
        tree->ClearResults();
        state.ResumeTiming();
        nsLayout::CLayoutMaker *root =
            nsLayout::MakeOutline(*tree, nullptr, nsLayout::PrepareOutlineTree(*tree, nullptr));
        nsLayout::FreeOutline(root);
    }
    state.counters["boxes"] = double(tree->Records().size());
    state.counters["segments"] = double(tree->SegmentTotal());
}

void BM_OneColumn(benchmark::State &state) { runFamily(state, 10, 0); }
void BM_OneColumnCentred(benchmark::State &state) { runFamily(state, 13, 0); }
void BM_OneColumnList(benchmark::State &state) { runFamily(state, 14, 0); }
void BM_PairLines(benchmark::State &state) { runFamily(state, 8, 0); }
void BM_PairLinesCounted(benchmark::State &state) { runFamily(state, 22 | 32 | (3 << 16), 0); }
void BM_TrunkTree(benchmark::State &state) { runFamily(state, 9, 0); }
void BM_TrunkTreeCounted(benchmark::State &state) { runFamily(state, 278 | 64 | (3 << 16), 0); }
void BM_TwoColumnAssistants(benchmark::State &state) { runFamily(state, 0, 85); }
void BM_OneColumnAssistants(benchmark::State &state) { runFamily(state, 0, 53); }

#define ZT_FAMILY(name) \
    BENCHMARK(name)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5)
ZT_FAMILY(BM_OneColumn);
ZT_FAMILY(BM_OneColumnCentred);
ZT_FAMILY(BM_OneColumnList);
ZT_FAMILY(BM_PairLines);
ZT_FAMILY(BM_PairLinesCounted);
ZT_FAMILY(BM_TrunkTree);
ZT_FAMILY(BM_TrunkTreeCounted);
ZT_FAMILY(BM_TwoColumnAssistants);
ZT_FAMILY(BM_OneColumnAssistants);

} // namespace
