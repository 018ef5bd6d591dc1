// The layout each of the 100,000 boxes of a generated organisation is drawn with, from one
// stored layout of 4 x 3 cells showing four fields and four labels:
// - nothing applies (no field hidden when zero, no condition): under 3 us a box, and no
//   allocation (the "allocs/box" counter counts every operator new during the pass);
// - one conditional format of a shown field holds for every box and gives its item a fill:
//   under 1 s for all the boxes. Prepared alone, each box gets a copy of its own; in a pass
//   that shares (CPreparedLayoutShare, as a chart's layout run does) the boxes get one copy,
//   their conditions giving equal results. The shared pass reports its time against the pass
//   alone on the same organisation ("vs alone");
// - the same format under the condition [Salary] > 110,000, which the drawn salaries (20,000
//   to 200,000, on the persons that hold one) make true for about half of the boxes: results
//   that differ from box to box, the format applied to some and the source handed to the
//   others (target 1 s as well).

#include "../Support/GeneratedOrganisation.h"
#include "LayoutFormats.h"
#include "OrgFields.h"
#include "Corvalin/BoxLayouts/BoxLayoutCopy.h"
#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/LayoutPrep/BoxLayoutPrep.h"
#include "Corvalin/LayoutPrep/PreparedLayoutShare.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChCriteria.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <optional>

namespace {
std::atomic<long> allocations{0};
} // namespace

// The counting replacements stay out of line: inlined into a caller, the compiler would pair
// the malloc inside one with the free inside the other and take them for mismatched.
[[gnu::noinline]] void *operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void *block) noexcept
{
    std::free(block);
}
[[gnu::noinline]] void operator delete(void *block, std::size_t) noexcept
{
    std::free(block);
}

namespace kvx {
namespace {

constexpr int boxCount = 100000;

/// A stored layout of 4 x 3 cells with `fields` (four) and four labels; `extra` (may be null)
/// is put in the last cell.
XPtr<kvxl6::ILSBoxLayout> storedLayout(CProject &project, const std::vector<CFieldDef *> &fields,
                                       CFieldDef *extra)
{
    XPtr<CDataUnknown> made;
    CDataHolder::CreateByClass(&project, ciBoxLayout6, std::max(project.NextId(ciBoxLayout6), 1),
                               &made);
    XPtr<CL6Root> root(dynamic_cast<CL6Root *>(made.Get()));
    if (!root)
        return {};
    XPropAuto<CL6BoxLayoutStyleProp> style(CL6BoxLayoutStyle::mRowCount |
                                           CL6BoxLayoutStyle::mColumnCount);
    style.m_rowCount = 4;
    style.m_columnCount = 3;
    root->SetProp(&style);
    const int cells[9][2] = {{0, 0}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {3, 0}, {2, 1}, {3, 2}};
    for (int i = 0; i < 9; ++i) {
        int key = CL6Root::labelKey;
        if (i < 4)
            key = static_cast<int>(fields[static_cast<std::size_t>(i)]->CDataTNamed::GetId());
        else if (i == 8)
            key = extra ? static_cast<int>(extra->CDataTNamed::GetId()) : CL6Root::labelKey;
        XPtr<kvxl6::ILSItem> item;
        XPtr<kvxl6::ILSItem> placed;
        if (root->GetItemByKey(key, &item) && item)
            root->CellAt(cells[i][0], cells[i][1])->InsertItem(0, item.Get(), &placed);
    }
    CDoingScope step(&project);
    return box_layout_copy::NewCopy(project, root.Get(), nullptr);
}

/// Which boxes the conditional format holds for.
enum class EFormat {
    none,         ///< no format: nothing applies
    everyBox,     ///< a criteria without a condition
    halfTheBoxes, ///< [Salary] > 110,000
};

/// One pass preparing the layout of every box: its time in seconds, how many boxes got
/// another layout than the source, and how many layouts the pass made.
struct PassResult
{
    double seconds = 0;
    long copies = 0;
    long distinct = 0;
};

PassResult prepareAll(kvxl6::ILSBoxLayout *layout, const std::vector<CPosition *> &boxes,
                      bool shared)
{
    PassResult result;
    const auto start = std::chrono::steady_clock::now();
    {
        std::optional<kvxutils::CPreparedLayoutShare> share;
        if (shared)
            share.emplace(layout);
        for (CPosition *box : boxes) {
            kvxl6::ILSBoxLayout *prepared = nullptr;
            kvxutils::PrepareBoxLayout(&prepared, layout, box);
            if (prepared != layout)
                ++result.copies;
            if (prepared)
                prepared->Release();
        }
        result.distinct = share ? static_cast<long>(share->KeptCount()) : result.copies;
    }
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

void PrepareEveryBox(benchmark::State &state, EFormat format, bool shared)
{
    const bool withFormat = format != EFormat::none;
    bench::GeneratedOrganisation organisation(boxCount);
    if (!organisation.Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CProject &project = *organisation.project;
    CFieldDef *smart = nullptr;
    if (withFormat) {
        smart = bench::NewSmartField(project);
        const QByteArray condition =
            format == EFormat::halfTheBoxes
                ? bench::SalaryAbove110000(
                      organisation.generator->Fields().Fields()[test::COrgFields::salaryField])
                : QByteArray();
        if (!smart || !bench::GiveAFormat(project, smart, condition)) {
            state.SkipWithError("the conditional format was not made");
            return;
        }
    }
    XPtr<kvxl6::ILSBoxLayout> layout =
        storedLayout(project, organisation.generator->Fields().Fields(), smart);
    const std::vector<CPosition *> &boxes = organisation.generator->Boxes();
    PassResult pass;
    long allocated = 0;
    double seconds = 0;
    for (auto _ : state) {
        const long before = allocations.load();
        pass = prepareAll(layout.Get(), boxes, shared);
        state.SetIterationTime(pass.seconds);
        seconds += pass.seconds;
        allocated = allocations.load() - before;
    }
    const auto count = static_cast<double>(boxes.size());
    state.counters["boxes"] = count;
    state.counters["copies"] = static_cast<double>(pass.copies);
    state.counters["layouts made"] = static_cast<double>(pass.distinct);
    state.counters["allocs/box"] = static_cast<double>(allocated) / count;
    state.counters["us/box"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    std::optional<PassResult> alone;
    if (shared) {
        // The peer: the same boxes prepared alone, in the same run.
        alone = prepareAll(layout.Get(), boxes, false);
        const double mean = seconds / static_cast<double>(state.iterations());
        state.counters["vs alone"] = mean > 0 ? alone->seconds / mean : 0;
    }
    const auto all = static_cast<long>(boxes.size());
    bool expected = false;
    switch (format) {
    case EFormat::none:
        expected = pass.copies == 0 && pass.distinct == 0;
        break;
    case EFormat::everyBox:
        expected = pass.copies == all && pass.distinct == (shared ? 1 : all);
        break;
    case EFormat::halfTheBoxes:
        // Some boxes copied, the others handed the source; shared, the copied boxes draw with
        // one layout, and alone as many boxes are copied.
        expected = pass.copies > 0 && pass.copies < all &&
                   pass.distinct == (shared ? 1 : pass.copies) &&
                   (!alone || alone->copies == pass.copies);
        break;
    }
    if (!expected)
        state.SkipWithError("the boxes did not get the layout expected");
}

void PrepareWhenNothingApplies(benchmark::State &state)
{
    PrepareEveryBox(state, EFormat::none, false);
}
BENCHMARK(PrepareWhenNothingApplies)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void PrepareWhenNothingAppliesShared(benchmark::State &state)
{
    PrepareEveryBox(state, EFormat::none, true);
}
BENCHMARK(PrepareWhenNothingAppliesShared)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

void PrepareWithOneFormatOnEveryBox(benchmark::State &state)
{
    PrepareEveryBox(state, EFormat::everyBox, false);
}
BENCHMARK(PrepareWithOneFormatOnEveryBox)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);

void PrepareWithOneFormatOnEveryBoxShared(benchmark::State &state)
{
    PrepareEveryBox(state, EFormat::everyBox, true);
}
BENCHMARK(PrepareWithOneFormatOnEveryBoxShared)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

void PrepareWithAFormatOnHalfTheBoxes(benchmark::State &state)
{
    PrepareEveryBox(state, EFormat::halfTheBoxes, false);
}
BENCHMARK(PrepareWithAFormatOnHalfTheBoxes)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);

void PrepareWithAFormatOnHalfTheBoxesShared(benchmark::State &state)
{
    PrepareEveryBox(state, EFormat::halfTheBoxes, true);
}
BENCHMARK(PrepareWithAFormatOnHalfTheBoxesShared)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace
} // namespace kvx

BENCHMARK_MAIN();
