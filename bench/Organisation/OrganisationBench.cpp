// Whole generated organisations (two charts over one hierarchy, a person with 10 to 20 field
// values on every record), made through the engine's own operations as one undoable step, and
// the work done on them.
// Targets: 100,000 boxes built in under 1 s and under 150 MB resident; 1,000,000 boxes built
// without exhausting a 24 GB machine; undo and redo of the build each no slower than the
// build; 100,000 bare boxes (records and boxes only) made in one step in under 1 s; one field
// read from every one of 100,000 boxes in under 10 ms; a ten-node condition over every one of
// 100,000 boxes in under 200 ms; half of 100,000 boxes deleted in one command in under 1 s.
// The resident sizes are the whole process's, as the kernel counts it after the build; run one
// size per process (--benchmark_filter) for sizes that do not carry an earlier build's heap.

#include "../Support/GeneratedOrganisation.h"
#include "../Support/Resident.h"
#include "BoxCountContext.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/EngineHeap.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "OrgGenerator.h"
#include "Platform/Heap/PrivateHeap.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

using namespace kvx;
using kvx::bench::ResidentMegabytes;
using kvx::test::CBoxCountContext;
using kvx::test::COrgFields;
using kvx::test::COrgGenerator;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

using Organisation = kvx::bench::GeneratedOrganisation;

/// The organisation of 100,000 boxes the reading benchmarks share.
Organisation &shared()
{
    static Organisation organisation(100000);
    return organisation;
}

// The build, its undo and its redo, each timed once; the build is the benchmark's time.
void BM_BuildUndoRedo(benchmark::State &state)
{
    const int boxes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const double before = ResidentMegabytes();
        const std::size_t engineBefore = EngineHeap()->bytesInUse();
        const std::size_t blocksBefore = EngineHeap()->blockCount();
        Organisation organisation(boxes);
        const double built = ResidentMegabytes();
        // The persistent objects live on the engine's heap; the rest (their lists, texts and
        // the undo records) on the process heap.
        const double engine =
            static_cast<double>(EngineHeap()->bytesInUse() - engineBefore) / (1024.0 * 1024.0);
        const auto objects = static_cast<double>(EngineHeap()->blockCount() - blocksBefore);
        if (!organisation.Built()) {
            state.SkipWithError("the organisation was not built");
            return;
        }
        auto start = Clock::now();
        organisation.project->UndoRedo(-1);
        const double undo = secondsSince(start);
        const bool empty = organisation.Scenarios() == 0;
        start = Clock::now();
        organisation.project->UndoRedo(1);
        const double redo = secondsSince(start);
        if (!empty || organisation.Scenarios() != 1) {
            state.SkipWithError("undo or redo did not take back or bring back the build");
            return;
        }
        state.SetIterationTime(organisation.buildSeconds);
        state.counters["build_s"] = organisation.buildSeconds;
        state.counters["undo_s"] = undo;
        state.counters["redo_s"] = redo;
        state.counters["resident_MB"] = built;
        state.counters["growth_MB"] = built - before;
        state.counters["field_values"] = organisation.generator->FieldValueCount();
        state.counters["engine_MB"] = engine;
        state.counters["engine_objects"] = objects;
        std::printf("%d boxes: build %.2f s, undo %.2f s, redo %.2f s; resident %.0f MB "
                    "(%.0f MB for the organisation, %.0f MB of it %.0f objects on the engine's "
                    "heap), after redo %.0f MB\n",
                    boxes, organisation.buildSeconds, undo, redo, built, built - before, engine,
                    objects, ResidentMegabytes());
    }
}
/// 10,000 and 100,000 boxes; 1,000,000 (about 50 s and 8 GB) only when ZT_BENCH_MILLION is
/// set, so that a run of every benchmark on a shared machine does not take its memory.
void buildSizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(10000)->Arg(100000);
    if (std::getenv("ZT_BENCH_MILLION"))
        benchmark->Arg(1000000);
}
BENCHMARK(BM_BuildUndoRedo)
    ->Apply(buildSizes)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Records and boxes only, in both charts, made in one step.
void BM_BareBoxesInOneStep(benchmark::State &state)
{
    const int boxes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const double before = ResidentMegabytes();
        Organisation organisation(boxes, false);
        if (!organisation.Built()) {
            state.SkipWithError("the boxes were not made");
            return;
        }
        state.SetIterationTime(organisation.buildSeconds);
        state.counters["resident_MB"] = ResidentMegabytes();
        state.counters["growth_MB"] = ResidentMegabytes() - before;
    }
}
BENCHMARK(BM_BareBoxesInOneStep)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One field (the surname, a text) of every box, read as the box shows it.
void BM_ReadOneFieldOfEveryBox(benchmark::State &state)
{
    Organisation &organisation = shared();
    XChFieldDef *surname = organisation.generator->Fields().Fields()[COrgFields::surnameField];
    const std::vector<CPosition *> &boxes = organisation.generator->Boxes();
    XVariant scratch;
    for (auto _ : state) {
        std::size_t read = 0;
        for (CPosition *box : boxes) {
            // As the box shows it: a rule of the field would compute it into `scratch`.
            if (CFieldVal *held = box_field_value::ValueOf(box, surname)) {
                const XVariant &shown = held->ValueAsShown(scratch);
                read += shown.GetKind() == xvText && shown.GetTextLength() > 0 ? 1 : 0;
            }
        }
        if (read != boxes.size()) {
            state.SkipWithError("a box had no surname");
            return;
        }
        benchmark::DoNotOptimize(read);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(boxes.size()));
}
BENCHMARK(BM_ReadOneFieldOfEveryBox)->Unit(benchmark::kMillisecond);

// ([Salary] > 100,000 OR [Surname] LIKE "S%") AND NOT [Team] IS HIDDEN, ten nodes, for
// every box; a person without a team value has the field hidden.
void BM_ConditionOverEveryBox(benchmark::State &state)
{
    using namespace expression;
    Organisation &organisation = shared();
    const std::vector<CFieldDef *> &fields = organisation.generator->Fields().Fields();
    auto *salary = static_cast<XChFieldDef *>(fields[COrgFields::salaryField]);
    auto *surname = static_cast<XChFieldDef *>(fields[COrgFields::surnameField]);
    auto *team = static_cast<XChFieldDef *>(fields[COrgFields::fieldCount - 1]);

    XVariant limit;
    limit.SetMoney(std::int64_t{100000} * 10000);
    XVariant pattern;
    pattern.SetText(u"S%");
    const IExprNodePtr salaryNode(new CExprValueNode(salary));
    const IExprNodePtr limitNode(new CExprConstNode(limit, false));
    const IExprNodePtr surnameNode(new CExprValueNode(surname));
    const IExprNodePtr patternNode(new CExprConstNode(pattern, false));
    const IExprNodePtr richer(new CExprBinaryNode(salaryNode.Get(), limitNode.Get(), boGreater));
    const IExprNodePtr named(new CExprBinaryNode(surnameNode.Get(), patternNode.Get(), boLike));
    const IExprNodePtr either(new CExprLogNode(richer.Get(), named.Get(), oaOr));
    const IExprNodePtr hidden(new CExprIsHiddenNode(team, CExprIsHiddenNode::opHidden));
    const IExprNodePtr shown(new CExprNotNode(hidden.Get()));
    const IExprNodePtr root(new CExprLogNode(either.Get(), shown.Get(), oaAnd));
    const XPtr<CExpression> condition(new CExpression(root.Get(), nullptr));
    const XPtr<CBoxCountContext> context(new CBoxCountContext);

    const std::vector<CPosition *> &boxes = organisation.generator->Boxes();
    int holding = 0;
    for (auto _ : state) {
        holding = 0;
        for (CPosition *box : boxes) {
            context->MoveTo(box);
            if (condition->Count(context.Get()))
                ++holding;
        }
        benchmark::DoNotOptimize(holding);
    }
    if (holding == 0 || holding == static_cast<int>(boxes.size()))
        state.SkipWithError("the condition does not tell the boxes apart");
    state.counters["holding"] = holding;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(boxes.size()));
}
BENCHMARK(BM_ConditionOverEveryBox)->Unit(benchmark::kMillisecond);

/// Heads of branches that hold about half of the boxes below the top: whole branches, entering
/// a branch that is larger than what is still wanted.
std::vector<CPosition *> halfOfTheBranches(const COrgGenerator &generator, int wanted)
{
    const std::unordered_map<CPosition *, int> sizes = generator.BranchSizes();
    CPosition *top = generator.Boxes().front();
    std::vector<CPosition *> heads;
    std::vector<CPosition *> waiting{top};
    while (wanted > 0 && !waiting.empty()) {
        CPosition *box = waiting.back();
        waiting.pop_back();
        const auto size = sizes.find(box);
        if (box != top && size != sizes.end() && size->second <= wanted) {
            heads.push_back(box);
            wanted -= size->second;
            continue;
        }
        const auto &children = box->Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            waiting.push_back(child->Get());
    }
    return heads;
}

// Half the boxes of 100,000, chosen as whole branches, deleted in one delete command.
void BM_DeleteHalfTheBoxes(benchmark::State &state)
{
    const int boxes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto organisation = std::make_unique<Organisation>(boxes);
        CPosition *top = organisation->generator->Boxes().front();
        const std::vector<CPosition *> heads =
            halfOfTheBranches(*organisation->generator, boxes / 2);
        XPtr<CStdListIterator> targets;
        targets.Assign(new CStdListIterator);
        for (CPosition *head : heads)
            targets->append(static_cast<XChPosition *>(head));
        targets->xiRestart();
        state.ResumeTiming();

        const int result =
            organisation->project->ExecuteCommand(XCommand(static_cast<XObj *>(targets.Get())));

        state.PauseTiming();
        int left = 0;
        CChartTree::ForEachBox(
            top, [&left](CPosition &box) { left += box.Record() ? 1 : 0; }, false, false);
        if (result != 0 || left > boxes / 2 + boxes / 100 || left < boxes / 2 - boxes / 100) {
            state.SkipWithError("the command did not delete about half the boxes");
            return;
        }
        state.counters["left"] = left;
        targets.Release();
        organisation.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteHalfTheBoxes)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
