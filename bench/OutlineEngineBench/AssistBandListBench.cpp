// The line assistant, banding and box list families of the outline engine, each on its own
// over a generated organisation (every branch in that family; for line assistants the last
// one or two subordinates of every box with three or more become its assistants): both
// passes with connectors, for 100,000 and 1,000,000 boxes. Targets: 100,000 boxes under
// 150 ms, 1,000,000 at most 12 times that. The million needs ZT_BENCH_MILLION=1.

#include "ContourTree.h"
#include "Corvalin/Project/Project.h"
#include "OrgGenerator.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/OutlineEngine.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace kvx;
using kvx::test::CContourRecord;
using kvx::test::CContourTree;
using kvx::test::COrgGenerator;

/// The generated organisation as CSV, made once per size (the organisation is dropped).
const std::string &organisationCsv(int boxes)
{
    static std::map<int, std::string> texts;
    std::string &text = texts[boxes];
    if (!text.empty())
        return text;
    XPtr<CProject> project = CProject::MakeProject();
    project->Attach();
    {
        COrgGenerator generator(*project, boxes);
        generator.SetWithPersons(false);
        if (generator.Build() == COrgGenerator::EBuild::Built)
            text = CContourTree::FromOrganisation(COrgGenerator::RootOf(generator.Charts().front()),
                                                  COrgGenerator::defaultSeed)
                       ->ToCsv();
    }
    project->ClearHistory(true, true);
    project->Detach();
    return text;
}

enum class EFamily { LineAssistants, BandingLine, BandingTree, BoxList, SuperiorList };

std::unique_ptr<CContourTree> familyTree(int boxes, EFamily family)
{
    const std::string &csv = organisationCsv(boxes);
    if (csv.empty())
        return nullptr;
    std::string error;
    auto tree = CContourTree::FromCsv(csv, error);
    if (!tree)
        return nullptr;
    tree->Root()->m_group = true;
    switch (family) {
    case EFamily::BandingLine: tree->SetStyleEverywhere(534 | (2 << 16)); break;
    case EFamily::BandingTree: tree->SetStyleEverywhere(790 | (2 << 16)); break;
    case EFamily::BoxList: tree->SetStyleEverywhere(16); break;
    case EFamily::SuperiorList: tree->SetStyleEverywhere(19); break;
    case EFamily::LineAssistants: {
        tree->SetStyleEverywhere(0);
        const size_t count = tree->Records().size();
        for (size_t i = 1; i < count; ++i) {
            CContourRecord *record = tree->Records()[i].get();
            if (record->m_group || record->m_children.size() < 3)
                continue;
            CContourRecord *group = tree->WrapInGroup(record->m_children.back());
            group->m_style = 213;
            if (record->m_children.size() >= 4) {
                const size_t at = record->m_children.size() - 2;
                CContourRecord *second = record->m_children[at];
                record->m_children.erase(record->m_children.begin() + long(at));
                second->m_parent = group;
                group->m_children.insert(group->m_children.begin(), second);
            }
        }
        break;
    }
    }
    // Band rows asked for by some boxes, so that bands end early and leave empty cells.
    for (const auto &record : tree->Records())
        record->m_row = record->m_id % 5 == 0 ? 1 : 0;
    return tree;
}

void runFamily(benchmark::State &state, EFamily family)
{
    const int boxes = int(state.range(0));
    if (boxes >= 1000000 && !std::getenv("ZT_BENCH_MILLION")) {
        state.SkipWithError("set ZT_BENCH_MILLION=1 for the million");
        return;
    }
    auto tree = familyTree(boxes, family);
    if (!tree) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    auto layOut = [&] {
        nsLayout::CLayoutMaker *root =
            nsLayout::MakeOutline(*tree, nullptr, nsLayout::PrepareOutlineTree(*tree, nullptr));
        nsLayout::FreeOutline(root);
    };
    tree->ClearResults();
    layOut(); // warm-up
    for (auto _ : state) {
        state.PauseTiming();
        tree->ClearResults();
        state.ResumeTiming();
        layOut();
    }
    state.counters["boxes"] = double(tree->Records().size());
    state.counters["segments"] = double(tree->SegmentTotal());
}

void BM_LineAssistants(benchmark::State &state)
{
    runFamily(state, EFamily::LineAssistants);
}
void BM_BandingLine(benchmark::State &state)
{
    runFamily(state, EFamily::BandingLine);
}
void BM_BandingTree(benchmark::State &state)
{
    runFamily(state, EFamily::BandingTree);
}
void BM_BoxList(benchmark::State &state)
{
    runFamily(state, EFamily::BoxList);
}
void BM_SuperiorList(benchmark::State &state)
{
    runFamily(state, EFamily::SuperiorList);
}

BENCHMARK(BM_LineAssistants)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BandingLine)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BandingTree)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BoxList)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SuperiorList)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
