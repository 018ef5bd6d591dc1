// A branch of 10,000 boxes, each showing a record, some drawn with one of a few line formats,
// copied into a new project under the root box of its chart: the records, boxes and formats
// are made in the target and every reference of the copy is remapped. The organisation is
// grown breadth first with spans of 3 to 12 subordinates per box, from a fixed seed.
// Target: under 200 ms for the copy.

#include "../../Source/Corvalin/tests/PositionBoard.h"
#include "Corvalin/Copy/BranchCopy.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <random>
#include <vector>

namespace {

using namespace kvx;

/// A real project with one chart; `root` is the root box of its main sub-chart.
struct ChartOfProject
{
    XPtr<CProject> project = CProject::MakeProject();
    CHierarchy *hierarchy = nullptr;
    CPosition *root = nullptr;

    ChartOfProject()
    {
        project->Attach();
        XPtr<XChScenario> scenario;
        project->Creation().NewScenario(&scenario, nullptr);
        XPtr<XChHierarchy> madeHierarchy;
        if (auto *own = dynamic_cast<CScenario *>(scenario.Get()))
            own->CreateHierarchy(&madeHierarchy);
        hierarchy = dynamic_cast<CHierarchy *>(madeHierarchy.Get());
        XPtr<XChart> chart;
        if (hierarchy)
            hierarchy->CreateChart(&chart);
        XPtr<XChSubChart> main;
        if (chart && chart->GetChartSubChart(&main))
            root = dynamic_cast<CSubChart *>(main.Get())->Root();
    }
    ~ChartOfProject()
    {
        project->ClearHistory(true, true);
        project->Detach();
    }
};

/// The source: a branch of `count` boxes under one head box, grown breadth first; every
/// seventh box takes one of three line formats.
struct SourceBranch
{
    ChartOfProject chart;
    CPosition *head = nullptr;

    explicit SourceBranch(int count)
    {
        std::vector<std::int32_t> lines;
        for (std::int32_t pattern : {1, 2, 3}) {
            XPropAuto<CLineStyleProp> look(CLineStyle::AllMembers & ~CLineStyle::mConnectorCode);
            look.m_pattern = pattern;
            look.m_width = 0.01 * pattern;
            lines.push_back(chart.project->CachedIdOf(&look, fciLineFmt));
        }
        CDoingScope step(chart.project.Get());
        std::mt19937 random(20261218);
        std::uniform_int_distribution<int> span(3, 12);
        int nextId = 100;
        auto add = [&](CPosition *parent) {
            const int id = nextId++;
            test::position_board::MakeRecord(*chart.project, chart.hierarchy, id);
            CPosition *box = test::position_board::MakeBox(*chart.project, parent, id);
            if (id % 7 == 0)
                box->ExchAttr(CPositionFields::tagLine, &lines[id % 3], 0);
            return box;
        };
        head = add(chart.root);
        std::deque<CPosition *> waiting{head};
        for (int made = 1; made < count && !waiting.empty();) {
            CPosition *parent = waiting.front();
            waiting.pop_front();
            const int children = span(random);
            for (int child = 0; child < children && made < count; ++child, ++made)
                waiting.push_back(add(parent));
        }
    }
};

/// The boxes below `root`.
std::size_t boxesBelow(CPosition *root)
{
    std::size_t count = 0;
    std::vector<CPosition *> pending{root};
    while (!pending.empty()) {
        CPosition *box = pending.back();
        pending.pop_back();
        for (const auto &child : box->Children()) {
            pending.push_back(child.Get());
            ++count;
        }
    }
    return count;
}

void BM_CopyBranchIntoNewProject(benchmark::State &state)
{
    SourceBranch source(10000);
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<ChartOfProject>();
        state.ResumeTiming();
        CBranchCopy copy(static_cast<XChPosition *>(target->root));
        const auto result = copy.CopyBranch(source.head, true, false);
        state.PauseTiming();
        if (result != CBranchCopy::EResult::Copied || boxesBelow(target->root) != 10000)
            state.SkipWithError("the branch was not copied");
        target.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyBranchIntoNewProject)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
