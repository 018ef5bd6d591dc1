// The memory of a large chart: a generated organisation of 100,000 boxes in two charts, every
// record with its person and 10 to 20 of its 20 field values filled with texts, money,
// amounts and dates drawn per person (names, titles and places repeat as in a real
// organisation; numbers, dates and numbered texts do not). Built through the engine's own
// edits in one undoable step and timed; the resident growth is given with the step's undo
// records and again after the history is cleared, with the engine heap's blocks and bytes per
// box. The timed loop reads every field of every box as the box shows it.
// Target: 100,000 boxes under 150 MB of growth, built in under 1 s.

#include "../Support/GeneratedOrganisation.h"
#include "../Support/Resident.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/EngineHeap.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Platform/Heap/PrivateHeap.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace kvx::bench::box_memory {

/// The engine heap's blocks (every persistent object is one) and the bytes they asked for.
struct HeapUse
{
    std::size_t blocks = 0;
    std::size_t bytes = 0;
    static HeapUse Now()
    {
        zt::platform::PrivateHeap *heap = EngineHeap();
        return heap ? HeapUse{heap->blockCount(), heap->bytesInUse()} : HeapUse{};
    }
};

void BM_ReadEveryValueOfAGeneratedOrganisation(benchmark::State &state)
{
    const int boxCount = static_cast<int>(state.range(0));
    std::printf("object sizes: CPosition %zu, CRecord %zu, CPerson %zu, CFieldVal %zu, "
                "XVariant %zu bytes\n",
                sizeof(CPosition), sizeof(CRecord), sizeof(CPerson), sizeof(CFieldVal),
                sizeof(XVariant));
    const double residentBefore = ResidentMegabytes();
    const HeapUse heapBefore = HeapUse::Now();
    GeneratedOrganisation organisation(boxCount);
    if (!organisation.Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    const double residentBuilt = ResidentMegabytes();
    const HeapUse heapBuilt = HeapUse::Now();
    organisation.project->ClearHistory(true, true);
    const HeapUse heapKept = HeapUse::Now();
    const double boxes = static_cast<double>(boxCount);
    std::printf("%d boxes, %d field values: built in %.2f s, %.1f MB resident growth with the "
                "undo records (%.1f MB after the history is cleared: the kernel keeps what the "
                "process heap took)\n",
                boxCount, organisation.generator->FieldValueCount(), organisation.buildSeconds,
                residentBuilt - residentBefore, ResidentMegabytes() - residentBefore);
    std::printf("  engine heap: %.1f blocks and %.0f bytes a box with the undo records, %.1f "
                "blocks and %.0f bytes without\n",
                double(heapBuilt.blocks - heapBefore.blocks) / boxes,
                double(heapBuilt.bytes - heapBefore.bytes) / boxes,
                double(heapKept.blocks - heapBefore.blocks) / boxes,
                double(heapKept.bytes - heapBefore.bytes) / boxes);
    state.counters["build_s"] = organisation.buildSeconds;
    state.counters["growth_MB"] = residentBuilt - residentBefore;

    const std::vector<CFieldDef *> &fields = organisation.generator->Fields().Fields();
    const std::vector<CPosition *> shown = organisation.generator->RecordBoxesOfEveryChart();
    XVariant scratch;
    std::int64_t read = 0;
    for (auto _ : state) {
        std::int64_t filled = 0;
        for (CPosition *box : shown) {
            for (CFieldDef *field : fields) {
                const XVariant *value = box_field_value::StoredValueOf(box, field, scratch);
                filled += value && !value->IsEmpty() ? 1 : 0;
                ++read;
            }
        }
        if (filled != 2 * static_cast<std::int64_t>(organisation.generator->FieldValueCount())) {
            state.SkipWithError("a box shows another number of values than its person holds");
            return;
        }
        benchmark::DoNotOptimize(filled);
    }
    state.SetItemsProcessed(read);
}
BENCHMARK(BM_ReadEveryValueOfAGeneratedOrganisation)
    ->Arg(100000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace kvx::bench::box_memory

BENCHMARK_MAIN();
