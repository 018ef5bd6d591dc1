// The project helpers on a generated organisation of 100,000 boxes (every record with its
// person and 10 to 20 field values), each change made in one step and undone untimed:
// - SetChartDefault with a whole line shadow over the chart's designs and every box without
//   children. Target: under 1 s besides the commands it runs.
// - DoCopy(true) of one inherited field from a box to its whole branch, from branches of about
//   25,000 boxes and from the top box (100,000): linear in the branch. Target: the top box's
//   under 0.5 s.
// - XTranslateProject read-only with a translator that declines every text (each one reported),
//   beside the peer: the same save walk with an action that does nothing. Target: under 2 s.
// - GetChartBoxCount beside the peer: a plain walk over the boxes' children counting the same
//   boxes. Target: under 10 ms.

#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartBoxCount.h"
#include "Corvalin/Copy/FieldValInheritor.h"
#include "Corvalin/Designs/DesignDefaultSpread.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Actions/ProjectTranslation.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XCommand.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace {

using namespace kvx;

bench::GeneratedOrganisation &organisation()
{
    static bench::GeneratedOrganisation made(100000);
    return made;
}

CChart *firstChart()
{
    bench::GeneratedOrganisation &org = organisation();
    return org.Built() ? dynamic_cast<CChart *>(org.generator->Charts().front()) : nullptr;
}

void undoOneStep(CProject &project)
{
    CDoingScope step(&project);
    project.UndoRedo(-1);
}

void BM_SetChartDefault(benchmark::State &state)
{
    CChart *chart = firstChart();
    if (!chart) {
        state.SkipWithError("no organisation");
        return;
    }
    CProject &project = *organisation().project;
    XPropAuto<CLineShadowProp> shadow(CShadowStyle::AllMembers);
    shadow.m_style = ssDrop;
    shadow.m_color = 0x00336699u;
    shadow.m_offsetX = 0.04;
    for (auto _ : state) {
        {
            CDoingScope step(&project);
            kvxutils::SetChartDefault(chart, &shadow, true);
        }
        state.PauseTiming();
        undoOneStep(project);
        state.ResumeTiming();
    }
    state.counters["boxes"] = static_cast<double>(organisation().generator->Boxes().size());
}
BENCHMARK(BM_SetChartDefault)->Iterations(3)->Unit(benchmark::kMillisecond);

/// The surname inherited on copies, as the field dialog sets it.
void makeSurnameInherited()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    CFieldDef *surname = organisation().generator->Fields().Fields()[test::COrgFields::surnameField];
    XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mFlag0100 | CFieldDefStyle::mFlag0400);
    style.m_flags = kvxutils::Field::fdfInherit | kvxutils::Field::fdfOnCopy;
    organisation().project->ExecuteCommand(
        XCommand::ForValue(static_cast<XObj *>(static_cast<XDataUnknown *>(surname)), &style));
}

/// The box whose branch is closest to `wanted` boxes, and its size.
std::pair<CPosition *, int> branchNear(int wanted)
{
    std::pair<CPosition *, int> best{nullptr, 0};
    const std::unordered_map<CPosition *, int> sizes = organisation().generator->BranchSizes();
    for (CPosition *box : organisation().generator->Boxes()) {
        const int size = sizes.at(box);
        if (!best.first || std::abs(size - wanted) < std::abs(best.second - wanted))
            best = {box, size};
    }
    return best;
}

void BM_InheritToBranch(benchmark::State &state)
{
    if (!firstChart()) {
        state.SkipWithError("no organisation");
        return;
    }
    makeSurnameInherited();
    const auto [branch, size] = branchNear(static_cast<int>(state.range(0)));
    CProject &project = *organisation().project;
    for (auto _ : state) {
        {
            CDoingScope step(&project);
            kvxutils::Field::FieldValInheritor(branch, kvxutils::Field::npPasted, branch,
                                               kvxutils::Field::fdfOnCopy)
                .DoCopy(true);
        }
        state.PauseTiming();
        undoOneStep(project);
        state.ResumeTiming();
    }
    state.counters["branch_boxes"] = size;
    state.counters["us_per_box"] = benchmark::Counter(
        static_cast<double>(size), benchmark::Counter::kIsIterationInvariantRate |
                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_InheritToBranch)->Arg(25000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

class DecliningTranslator final : public kvxtools::XTranslate
{
public:
    long offered = 0;
    long reports = 0;
    bool IsApplyMode() override { return false; }
    bool Translate(const QString &, const QString &, QString &) override
    {
        ++offered;
        return false;
    }
    void Report(int, const QString &) override { ++reports; }
};

/// The peer of the translation: the same save walk, every field and child looked at, nothing
/// done with them.
class PlainWalk final : public XAction
{
public:
    long fields = 0;
    void OnReference(XObj *) override {}
    void OnField(int, const void *, int) override { ++fields; }
    void OnLazyValue(XOnDmnd *) override {}
    void OnChild(XObj *child) override
    {
        if (CDataUnknown *object = child ? child->AsDataUnknown() : nullptr)
            object->WriteFields(*this);
    }
    const int *GetVersion() override { return nullptr; }
};

double secondsOf(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_TranslateReadOnly(benchmark::State &state)
{
    if (!firstChart()) {
        state.SkipWithError("no organisation");
        return;
    }
    CProject &project = *organisation().project;
    DecliningTranslator translator;
    double translation = 0;
    double peer = 0;
    for (auto _ : state) {
        translation += secondsOf([&] { kvxtools::XTranslateProject(&project, &translator); });
        state.PauseTiming();
        PlainWalk walk;
        peer += secondsOf([&] { project.WriteFields(walk); });
        state.ResumeTiming();
    }
    state.counters["texts"] = static_cast<double>(translator.offered) /
                              static_cast<double>(state.iterations());
    state.counters["peer_ms"] = 1000 * peer / static_cast<double>(state.iterations());
    state.counters["ratio_to_plain_walk"] = peer > 0 ? translation / peer : 0;
}
BENCHMARK(BM_TranslateReadOnly)->Iterations(3)->Unit(benchmark::kMillisecond);

long countByChildren(CPosition *root)
{
    long count = 0;
    std::vector<CPosition *> pending{root};
    while (!pending.empty()) {
        CPosition *box = pending.back();
        pending.pop_back();
        if (box->IsRecordBox() && !(box->Flags() & CPosition::pfClone))
            ++count;
        for (const auto &child : box->Children())
            pending.push_back(child.Get());
    }
    return count;
}

void BM_GetChartBoxCount(benchmark::State &state)
{
    CChart *chart = firstChart();
    if (!chart) {
        state.SkipWithError("no organisation");
        return;
    }
    long count = 0;
    double engine = 0;
    double peer = 0;
    long peerCount = 0;
    for (auto _ : state) {
        engine += secondsOf([&] { count = kvxutils::GetChartBoxCount(chart, false); });
        state.PauseTiming();
        peer += secondsOf([&] { peerCount = countByChildren(test::COrgGenerator::RootOf(chart)); });
        state.ResumeTiming();
        benchmark::DoNotOptimize(count);
    }
    if (count != peerCount)
        state.SkipWithError("the count and the plain walk disagree");
    state.counters["boxes"] = static_cast<double>(count);
    state.counters["peer_ms"] = 1000 * peer / static_cast<double>(state.iterations());
    state.counters["ratio_to_plain_walk"] = peer > 0 ? engine / peer : 0;
}
BENCHMARK(BM_GetChartBoxCount)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
