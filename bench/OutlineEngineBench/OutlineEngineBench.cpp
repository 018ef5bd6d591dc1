// The outline engine over generated organisations (box sizes 1.2-2.2 by 0.6-1.2 inches drawn
// from the seed, the default tree style): both passes with connectors, as a chart's layout
// runs them, for 100,000 and 1,000,000 boxes, a chain 100,000 deep and a manager with 100,000
// subordinates. Targets: 100,000 boxes under 100 ms, 1,000,000 under 0.9 s and 1 GB (the
// resident growth of the first run, connector segments included), the chain and the flat
// tree each under 100 ms. The million needs ZT_BENCH_MILLION=1 (its organisation takes about
// a minute and several GB to build; it is dropped before the layout is measured).

#include "../Support/GuiBenchmarkMain.h"
#include "../Support/Resident.h"
#include "ContourTree.h"
#include "Corvalin/Project/Project.h"
#include "OrgGenerator.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/OutlineEngine.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <random>

namespace {

using namespace kvx;
using kvx::test::CContourTree;
using kvx::test::COrgGenerator;

/// A chain of contours (each box under the last) or a flat tree (every box under the top
/// box), with the generator's box sizes. The model engine's own chain of 100,000 levels cannot
/// be built here (its undo step writes the subtree recursively and runs out of stack), nor its
/// flat tree in a benchmark's time.
std::unique_ptr<CContourTree> plainTree(int boxes, bool chain)
{
    auto tree = std::make_unique<CContourTree>();
    std::mt19937 random(COrgGenerator::defaultSeed);
    std::uniform_real_distribution<double> widths(1.2, 2.2), heights(0.6, 1.2);
    kvx::test::CContourRecord *parent = tree->Add(0, nullptr, 0, 0);
    parent->m_group = true;
    kvx::test::CContourRecord *top = nullptr;
    for (int i = 1; i <= boxes; ++i) {
        const double w = widths(random), h = heights(random);
        kvx::test::CContourRecord *box = tree->Add(i, parent, w, h);
        if (chain)
            parent = box;
        else if (!top)
            parent = top = box;
    }
    tree->SetStyleEverywhere(0);
    return tree;
}

/// The contour tree of a generated organisation; the organisation itself is dropped at once.
std::unique_ptr<CContourTree> contourTree(int boxes, COrgGenerator::EShape shape)
{
    if (shape != COrgGenerator::EShape::Organisation)
        return plainTree(boxes, shape == COrgGenerator::EShape::Chain);
    XPtr<CProject> project = CProject::MakeProject();
    project->Attach();
    std::unique_ptr<CContourTree> tree;
    {
        COrgGenerator generator(*project, boxes);
        generator.SetWithPersons(false);
        generator.SetShape(shape);
        if (generator.Build() == COrgGenerator::EBuild::Built)
            tree = CContourTree::FromOrganisation(COrgGenerator::RootOf(generator.Charts().front()),
                                                  COrgGenerator::defaultSeed);
    }
    project->ClearHistory(true, true);
    project->Detach();
    if (tree)
        tree->SetStyleEverywhere(0);
    return tree;
}

CContourTree *cached(int boxes, COrgGenerator::EShape shape)
{
    static std::map<std::pair<int, int>, std::unique_ptr<CContourTree>> trees;
    auto &slot = trees[{boxes, int(shape)}];
    if (!slot)
        slot = contourTree(boxes, shape);
    return slot.get();
}

void layOut(CContourTree &tree)
{
    nsLayout::CLayoutMaker *root =
        nsLayout::MakeOutline(tree, nullptr, nsLayout::PrepareOutlineTree(tree, nullptr));
    nsLayout::FreeOutline(root);
}

void runLayout(benchmark::State &state, COrgGenerator::EShape shape)
{
    const int boxes = int(state.range(0));
    if (boxes >= 1000000 && !std::getenv("ZT_BENCH_MILLION")) {
        state.SkipWithError("set ZT_BENCH_MILLION=1 for the million");
        return;
    }
    CContourTree *tree = cached(boxes, shape);
    if (!tree) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    tree->ClearResults();
    const double before = bench::ResidentMegabytes();
    layOut(*tree); // the first run, measured for memory
    const double grown = bench::ResidentMegabytes() - before;
    for (auto _ : state) {
        state.PauseTiming();
        tree->ClearResults();
        state.ResumeTiming();
        layOut(*tree);
    }
    state.counters["boxes"] = double(tree->Records().size());
    state.counters["segments"] = double(tree->SegmentTotal());
    state.counters["first_run_MB"] = grown;
}

void BM_Organisation(benchmark::State &state)
{
    runLayout(state, COrgGenerator::EShape::Organisation);
}
void BM_Chain(benchmark::State &state)
{
    runLayout(state, COrgGenerator::EShape::Chain);
}
void BM_Flat(benchmark::State &state)
{
    runLayout(state, COrgGenerator::EShape::Flat);
}

BENCHMARK(BM_Organisation)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Chain)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Flat)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// The real node tree's cases measure text: the fonts need the application (RunGuiBenchmarks).
int main(int argc, char **argv)
{
    return kvx::bench::RunGuiBenchmarks(argc, argv);
}
