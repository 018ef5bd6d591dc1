// The memory of a large chart: 100,000 boxes (a tree of 3 to 12 subordinates per box from a
// fixed seed) with 20 text field values each, a quarter of them longer than the texts a value
// keeps inside itself. A field keeps its design's look unless it was changed: one box in twenty
// changes the font of its first field, and only those fields hold a field format. Built as a
// chart reader builds it, in one batch without undo history. Prints the object sizes, the
// resident size of the built chart, what each part added to it and the engine heap blocks per
// box and per value, then reads every value of every box through the box in the timed loop.
// Target: the whole chart under 150 MB resident.

#include "../Support/BoxTreeChart.h"
#include "../Support/Resident.h"
#include "Corvalin/FieldValues/FieldFmt.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/EngineHeap.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Heap/PrivateHeap.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace kvx::bench::box_memory {

constexpr int fieldCount = 20;
constexpr int changedLookEvery = 20;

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

struct LargeChart
{
    double residentBefore = ResidentMegabytes();
    HeapUse heapBefore = HeapUse::Now();
    BoxTreeChart chart;
    std::vector<int> fields;
    std::vector<CPosition *> boxes;
    double residentBoxes = 0;
    double residentValues = 0;
    double residentBuilt = 0;
    HeapUse heapBoxes;
    HeapUse heapValues;
    int formatCount = 0;

    explicit LargeChart(int boxCount)
    {
        CProject &project = *chart.project;
        fields = chart.AddFormulaFields(fieldCount);
        project.BeginBatch();
        boxes = chart.AddBoxes(boxCount);
        residentBoxes = ResidentMegabytes();
        heapBoxes = HeapUse::Now();
        XVariant value;
        for (CPosition *box : boxes) {
            for (int id : fields) {
                value.SetText(id % 4 == 0 ? u"A longer value text" : u"Value");
                // Made, filled and completed as a reader does, then let go: the box keeps the
                // value in its table.
                XPtr<CDataUnknown> held = project.CreateObject(box, ciFieldVal, id, nullptr);
                static_cast<CFieldVal *>(held.Get())->SetValue(value);
                project.EndObjectCopy(held.Get());
            }
        }
        residentValues = ResidentMegabytes();
        heapValues = HeapUse::Now();
        changeSomeLooks();
        project.EndBatch();
        residentBuilt = ResidentMegabytes();
    }

    std::size_t valueObjects() const
    {
        std::size_t objects = 0;
        for (CPosition *box : boxes)
            objects += fields.size() - box->ValueTable().Size();
        return objects;
    }

    // A field whose look is changed holds a field format of its own.
    void changeSomeLooks()
    {
        XPropAuto<CTextStyleProp> text(CTextStyle::AllMembers);
        text.SetFaceName(QStringLiteral("Serif"));
        const std::int32_t font = chart.project->CachedIdOf(&text, fciLogFont);
        for (std::size_t at = 0; at < boxes.size(); at += changedLookEvery) {
            XPtr<XObj> field;
            if (!boxes[at]->FindField(fields.front(), &field) || !field)
                continue;
            field->AsDataUnknown()->ExchAttr(CFieldFmt::tagFont, &font, 0);
            ++formatCount;
        }
    }
};

void printPerObject(const char *what, const HeapUse &from, const HeapUse &to, std::size_t count)
{
    std::printf("  %s: %.2f engine heap blocks, %.1f bytes asked, each\n", what,
                double(to.blocks - from.blocks) / double(count),
                double(to.bytes - from.bytes) / double(count));
}

void BM_ReadEveryValueOfALargeChart(benchmark::State &state)
{
    const int boxCount = static_cast<int>(state.range(0));
    std::printf("object sizes: CPosition %zu, CRecord %zu, CPerson %zu, CFieldVal %zu, "
                "CFieldFmt %zu, XVariant %zu bytes\n",
                sizeof(CPosition), sizeof(CRecord), sizeof(CPerson), sizeof(CFieldVal),
                sizeof(CFieldFmt), sizeof(XVariant));
    LargeChart large(boxCount);
    std::printf("%d boxes, %zu values, %d field formats: %.1f MB resident (boxes and records "
                "%.1f MB, field values %.1f MB, field formats %.1f MB)\n",
                boxCount, large.boxes.size() * large.fields.size(), large.formatCount,
                large.residentBuilt, large.residentBoxes - large.residentBefore,
                large.residentValues - large.residentBoxes,
                large.residentBuilt - large.residentValues);
    printPerObject("box with its record", large.heapBefore, large.heapBoxes, large.boxes.size());
    printPerObject("field value", large.heapBoxes, large.heapValues,
                   large.boxes.size() * large.fields.size());
    std::printf("  value objects left in the boxes: %zu\n", large.valueObjects());
    XVariant value;
    std::int64_t read = 0;
    for (auto _ : state) {
        for (CPosition *box : large.boxes) {
            for (int id : large.fields) {
                if (!box->ReadOwnValue(id, value)) {
                    state.SkipWithError("a box lost a value");
                    return;
                }
                benchmark::DoNotOptimize(value);
                ++read;
            }
        }
    }
    state.SetItemsProcessed(read);
}
BENCHMARK(BM_ReadEveryValueOfALargeChart)
    ->Arg(100000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace kvx::bench::box_memory

BENCHMARK_MAIN();
