// Whole generated organisations (two charts over one hierarchy, a person with 10 to 20 field
// values on every record, seven connectors on every box), made through the engine's own
// operations as one undoable step, and the work done on them.
// Targets: 100,000 boxes built in under 1 s and under 150 MB of resident growth, in a fresh
// process (cold: the system hands over fresh pages) and again after an organisation of the
// same size was built and taken apart (warm: the process reuses its own memory); undo and redo
// of the build each faster than the build; 1,000,000 boxes built in under 12 s and under
// 1.5 GB; 100,000 bare boxes (records and boxes only) made in one step in under 1 s, and as
// fast when they all stand under one box (a flat branch of 30,000 and 100,000) or in a chain
// of 100,000; every
// record of 100,000 walked in under 20 ms; one field read from every one of 100,000 boxes in
// under 10 ms, also after the program's other cases; a ten-node condition over every one of
// 100,000 boxes in under 200 ms; half of 100,000 boxes deleted in one command in under 1 s; a
// branch of about 10,000 boxes moved and the move undone in under 20 ms in an organisation of
// 1,000,000 boxes; a generated organisation of 10,000 boxes copied as one branch, with its
// persons and values, into a new project in under 200 ms, linear in the branch; 100,000 boxes
// taken apart in under 2 s, linear in the boxes also when they all stand under one box
// (10,000 and 30,000 flat).
// A tracked move of that branch reports its time and the record streams' pool (one stream).
// The resident sizes are the whole process's, as the kernel counts it after the build; run one
// size per process (--benchmark_filter) for sizes that do not carry an earlier build's heap.
// The 1,000,000-box cases run only when ZT_BENCH_MILLION is set.

#include "../../Source/Corvalin/tests/RecordTreeBoard.h"
#include "../Support/BranchMove.h"
#include "../Support/GeneratedOrganisation.h"
#include "../Support/NewProjectChart.h"
#include "../Support/Resident.h"
#include "BoxCountContext.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Copy/BranchCopy.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/EngineHeap.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionConnectors.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Corvalin/Undo/Doing.h"
#include "Corvalin/Undo/UndoHistory.h"
#include "Corvalin/Undo/ZtStreamManager.h"
#include "OrgCensus.h"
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
#include <string>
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

/// The connectors the record boxes of every chart hold, implied or made, counted without
/// making any (asking for them as objects would make every one).
long connectorCount(const COrgGenerator &generator)
{
    long count = 0;
    for (CPosition *box : generator.RecordBoxesOfEveryChart())
        count += CPositionConnectors::CountOf(*box);
    return count;
}

/// The organisation of 100,000 boxes the reading benchmarks share.
Organisation &shared()
{
    static Organisation organisation(100000);
    return organisation;
}

// The build, its undo and its redo, each timed once; the build is the benchmark's time. Warm
// (second argument 1): an organisation of the same size is built and taken apart first, so
// that the build runs on memory the process has touched already.
void BM_BuildUndoRedo(benchmark::State &state)
{
    const int boxes = static_cast<int>(state.range(0));
    const bool warm = state.range(1) != 0;
    for (auto _ : state) {
        if (warm)
            Organisation(boxes).generator.reset();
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
        // Every box holds its reporting-line pieces: the build made them and the figures
        // count them.
        const long connectors = connectorCount(*organisation.generator);
        if (connectors != long(CPositionConnectors::count) *
                              long(organisation.generator->RecordBoxesOfEveryChart().size())) {
            state.SkipWithError("a box of the organisation lacks its connectors");
            return;
        }
        // The build's undo records as the history holds them and in their stored form.
        const auto &steps = organisation.project->Steps().History().UndoList();
        const CDoing *doing = steps.empty() ? nullptr : steps.front().Get();
        const double undoHeld = doing ? double(doing->HeldBytes()) / (1024.0 * 1024.0) : 0.0;
        const double undoStored = doing ? double(doing->ByteCount()) / (1024.0 * 1024.0) : 0.0;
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
        // The history lets its records go: the values nobody else holds go back into their
        // holders' tables, and what stays is what an opened chart of this size holds.
        const double afterRedo = ResidentMegabytes();
        start = Clock::now();
        organisation.project->ClearHistory(true, true);
        const double cleared = secondsSince(start);
        const double engineKept =
            static_cast<double>(EngineHeap()->bytesInUse() - engineBefore) / (1024.0 * 1024.0);
        state.SetIterationTime(organisation.buildSeconds);
        state.counters["clear_s"] = cleared;
        state.counters["kept_engine_MB"] = engineKept;
        state.counters["build_s"] = organisation.buildSeconds;
        state.counters["undo_s"] = undo;
        state.counters["redo_s"] = redo;
        state.counters["resident_MB"] = built;
        state.counters["growth_MB"] = built - before;
        state.counters["field_values"] = organisation.generator->FieldValueCount();
        state.counters["connectors"] = double(connectors);
        state.counters["engine_MB"] = engine;
        state.counters["engine_objects"] = objects;
        state.counters["undo_held_MB"] = undoHeld;
        state.counters["undo_stored_MB"] = undoStored;
        std::printf("%d boxes, %s: build %.2f s, undo %.2f s, redo %.2f s; resident %.0f MB "
                    "(%.0f MB for the organisation, %.0f MB of it %.0f objects on the engine's "
                    "heap, %ld of them connectors), after redo %.0f MB; history let go in "
                    "%.2f s, %.0f MB kept on the engine's heap\n",
                    boxes, warm ? "warm" : "cold", organisation.buildSeconds, undo, redo, built,
                    built - before, engine, objects, connectors, afterRedo, cleared, engineKept);
    }
}
/// 10,000 and 100,000 boxes, cold and warm; 1,000,000 (cold) only when ZT_BENCH_MILLION is
/// set, so that a run of every benchmark on a shared machine does not take its memory.
void buildSizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgNames({"boxes", "warm"});
    benchmark->Args({10000, 0})->Args({100000, 0})->Args({100000, 1});
    if (std::getenv("ZT_BENCH_MILLION"))
        benchmark->Args({1000000, 0});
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

// Records and boxes (with their persons when the third argument is 1) in a plain shape, in both
// charts, made in one step, then the step undone and redone: shape 2 flat (every box under the top
// box, one list of children of the whole size), shape 1 a chain (every box under the one before, as
// deep as it has boxes). Beside it the same number of boxes in the organisation's shape, so that
// the ratio shows what the shape costs (each box added must cost what it changes: the ratio stays
// near 1 at any size).
void BM_PlainShapeInOneStep(benchmark::State &state)
{
    const int boxes = static_cast<int>(state.range(0));
    const auto shape = static_cast<COrgGenerator::EShape>(state.range(1));
    const bool persons = state.range(2) != 0;
    const char *name = shape == COrgGenerator::EShape::Flat ? "flat" : "chain";
    for (auto _ : state) {
        double treeSeconds = 0;
        {
            Organisation tree(boxes, persons);
            treeSeconds = tree.buildSeconds;
        }
        Organisation plain(boxes, persons, shape);
        const auto below = [&plain] {
            int count = 0;
            CChartTree::ForEachBox(
                plain.generator->Boxes().front(),
                [&count](CPosition &box) { count += box.Record() ? 1 : 0; }, false, false);
            return count;
        };
        if (!plain.Built() || below() != boxes) {
            state.SkipWithError("the boxes were not built");
            return;
        }
        auto start = Clock::now();
        plain.project->UndoRedo(-1);
        const double undo = secondsSince(start);
        start = Clock::now();
        plain.project->UndoRedo(1);
        const double redo = secondsSince(start);
        if (plain.Scenarios() != 1 || below() != boxes) {
            state.SkipWithError("undo and redo did not bring the boxes back");
            return;
        }
        const double ratio = treeSeconds > 0 ? plain.buildSeconds / treeSeconds : 0;
        state.SetIterationTime(plain.buildSeconds);
        state.counters["build_s"] = plain.buildSeconds;
        state.counters["undo_s"] = undo;
        state.counters["redo_s"] = redo;
        state.counters["tree_build_s"] = treeSeconds;
        state.counters["shape_to_tree"] = ratio;
        std::printf("%d boxes %s%s: build %.3f s, undo %.3f s, redo %.3f s; the organisation's "
                    "shape %.3f s (%.2f times it)\n",
                    boxes, name, persons ? " with persons" : "", plain.buildSeconds, undo, redo,
                    treeSeconds, ratio);
    }
}
BENCHMARK(BM_PlainShapeInOneStep)
    ->ArgNames({"boxes", "shape", "persons"})
    ->Args({30000, 2, 0})
    ->Args({100000, 2, 0})
    ->Args({100000, 1, 0})
    ->Args({100000, 1, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Every record, walked from the top record down the record tree, one step at a time (each
// record's step down listed when it is asked for).
void BM_WalkEveryRecord(benchmark::State &state)
{
    Organisation &organisation = shared();
    CRecord &top = *organisation.generator->Boxes().front()->Record();
    const int count = static_cast<int>(organisation.generator->Boxes().size());
    for (auto _ : state) {
        const int visited = 1 + record_tree_board::WalkEveryRecord(top);
        if (visited != count) {
            state.SkipWithError(("the walk met " + std::to_string(visited) + " records").c_str());
            break;
        }
        benchmark::DoNotOptimize(visited);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_WalkEveryRecord)->Unit(benchmark::kMillisecond);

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

/// A formula field counting each box's branch (itself included), its values computed in
/// every chart; null when it could not be made.
CFieldDef *addBranchCount(CProject &project, const std::vector<CDataUnknown *> &charts)
{
    XPtr<XChFieldDef> made;
    CDoingScope step(&project);
    project.NewFieldDef(&made, -1);
    auto *field = dynamic_cast<CFieldDef *>(made.Get());
    if (!field)
        return nullptr;
    XPropAuto<CFormula6Prop> formula(CFormula6::mFunction);
    formula.m_function = ThreeLetterCode("cnt");
    formula.m_scope = ThreeLetterCode("brn");
    field->SetProp(&formula);
    for (CDataUnknown *chart : charts) {
        if (auto *own = dynamic_cast<CChart *>(chart))
            own->RecalcAggregates();
    }
    return field->FormulaFunction() == ThreeLetterCode("cnt") ? field : nullptr;
}

double countOf(CPosition *box, CFieldDef *field)
{
    CFieldVal *held = box_field_value::ValueOf(box, field);
    return held ? held->StoredValue().GetDouble() : -1;
}

// The branch closest to 10,000 boxes moved under a box outside it, in both charts, as one
// step, and the step undone; the time is the move and its undo together. The organisation
// has a formula field counting every box's branch, which the move and its undo count again.
void BM_MoveBranchWithUndo(benchmark::State &state)
{
    bench::BranchMove setting(static_cast<int>(state.range(0)), 10000);
    if (!setting.Ready()) {
        state.SkipWithError("no organisation to move a branch in");
        return;
    }
    CFieldDef *counted =
        addBranchCount(*setting.organisation.project, setting.organisation.generator->Charts());
    if (!counted) {
        state.SkipWithError("no branch-count field");
        return;
    }
    CPosition *top = setting.organisation.generator->Boxes().front();
    const double oldParentCount = countOf(setting.oldParent, counted);
    const double newParentCount = countOf(setting.newParent, counted);
    if (oldParentCount != setting.organisation.generator->BranchSizes().at(setting.oldParent) ||
        countOf(top, counted) != double(setting.organisation.generator->Boxes().size())) {
        state.SkipWithError("the branch counts are not the branches' sizes");
        return;
    }
    double moveSeconds = 0;
    double undoSeconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        if (!setting.Move()) {
            state.SkipWithError("the branch did not move");
            break;
        }
        moveSeconds += secondsSince(start);
        if (countOf(setting.newParent, counted) != newParentCount + setting.size) {
            state.SkipWithError("the move was not counted");
            break;
        }
        start = Clock::now();
        if (!setting.Undo()) {
            state.SkipWithError("undo did not bring the branch back");
            break;
        }
        undoSeconds += secondsSince(start);
        if (countOf(setting.oldParent, counted) != oldParentCount ||
            countOf(setting.newParent, counted) != newParentCount) {
            state.SkipWithError("undo did not give the counts back");
            break;
        }
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["branch_boxes"] = setting.size;
    state.counters["move_ms"] = 1000 * moveSeconds / runs;
    state.counters["undo_ms"] = 1000 * undoSeconds / runs;
}
void moveSizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(100000);
    if (std::getenv("ZT_BENCH_MILLION"))
        benchmark->Arg(1000000);
}
BENCHMARK(BM_MoveBranchWithUndo)->Apply(moveSizes)->Iterations(5)->Unit(benchmark::kMillisecond);

// A generated organisation of 2,500 or 10,000 boxes copied as one branch (its top box with
// everything below it: records, persons, values and boxes) under the root box of a new
// project's chart, every reference of the copy remapped.
void BM_CopyGeneratedBranch(benchmark::State &state)
{
    const int boxes = static_cast<int>(state.range(0));
    // Taken apart before the program ends, while the engine's tables still stand.
    const auto source = std::make_unique<Organisation>(boxes);
    if (!source->Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CPosition *top = source->generator->Boxes().front();
    int persons = 0;
    int values = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<bench::NewProjectChart>();
        state.ResumeTiming();
        CBranchCopy copy(static_cast<XChPosition *>(target->root));
        const auto result = copy.CopyBranch(top, true, false);
        state.PauseTiming();
        if (result != CBranchCopy::EResult::Copied ||
            bench::RecordBoxesBelow(target->root) != static_cast<std::size_t>(boxes)) {
            state.SkipWithError("the branch was not copied whole");
            break;
        }
        const test::COrgCensus census = test::COrgCensus::Take(*target->project);
        persons = census.persons;
        values = census.fieldValues;
        target.reset();
        state.ResumeTiming();
    }
    state.counters["persons"] = persons;
    state.counters["field_values"] = values;
    state.counters["us_per_box"] = benchmark::Counter(
        static_cast<double>(boxes),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CopyGeneratedBranch)
    ->Arg(2500)
    ->Arg(10000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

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

// A generated organisation taken apart as a document closes: the holder's end (the history
// cleared, the project detached, every object freed) timed, the build outside the timing.
// Shapes: 0 the organisation, 2 flat (every box under the top box), where each box leaving
// its parent's long list must cost nothing (the flat build itself grows faster than its size,
// so the flat rows stop at 30,000 boxes).
void BM_TakeApart(benchmark::State &state)
{
    const int boxes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto organisation = std::make_unique<Organisation>(
            boxes, true, static_cast<COrgGenerator::EShape>(state.range(1)));
        if (!organisation->Built()) {
            state.SkipWithError("the organisation was not built");
            return;
        }
        const std::size_t blocksBuilt = EngineHeap()->blockCount();
        state.ResumeTiming();

        organisation.reset();

        state.PauseTiming();
        state.counters["objects_freed"] =
            static_cast<double>(blocksBuilt - EngineHeap()->blockCount());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TakeApart)
    ->ArgNames({"boxes", "shape"})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({10000, 2})
    ->Args({30000, 2})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The branch closest to 10,000 boxes moved with change tracking on: each tracked step's stored
// undo data is built in the recording's pooled stream (store_ms of the move, the pool's size);
// the tracked change is accepted and the history cleared outside the timing.
void BM_TrackedBranchMove(benchmark::State &state)
{
    bench::BranchMove setting(static_cast<int>(state.range(0)), 10000);
    CTracking *tracking =
        setting.Ready() ? CTracking::Of(setting.organisation.project.Get()) : nullptr;
    if (!tracking ||
        !tracking->SetTrackedChart(setting.organisation.generator->Charts().front()->GetId())) {
        state.SkipWithError("no organisation with change tracking");
        return;
    }
    double moveSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!setting.Move()) {
            state.SkipWithError("the branch did not move");
            break;
        }
        moveSeconds += secondsSince(start);
        state.PauseTiming();
        if (tracking->Items().empty()) {
            state.SkipWithError("the move was not tracked");
            break;
        }
        tracking->AcceptAll();
        setting.organisation.project->ClearHistory(true, true);
        std::swap(setting.oldParent, setting.newParent); // the next move goes back
        state.ResumeTiming();
    }
    state.counters["branch_boxes"] = setting.size;
    state.counters["move_ms"] = 1000 * moveSeconds / static_cast<double>(state.iterations());
    state.counters["pooled_streams"] =
        static_cast<double>(nmStream::GetStreamManager().StreamCount());
}
BENCHMARK(BM_TrackedBranchMove)->Arg(100000)->Iterations(4)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
