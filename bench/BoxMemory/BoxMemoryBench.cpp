// The memory of a large chart: 100,000 boxes (a tree of 3 to 12 subordinates per box from a
// fixed seed) with 20 text field values each. A field keeps its design's look unless it was
// changed: one box in twenty changes the font of its first field, and only those fields hold a
// field format. Prints the object sizes, the resident size of the built chart and what each
// part added to it, then reads every value of every box in the timed loop.
// Target: the whole chart under 150 MB resident.

#include "../../Source/Corvalin/tests/PositionBoard.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldFmt.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/EngineHeap.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Heap/PrivateHeap.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <memory>
#include <random>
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

double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// A scenario that holds the hierarchy the board makes.
class MemoryScenario final : public CDataHolded
{
public:
    MemoryScenario(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
    int GetClassId() override { return ciScenario; }
    bool AcceptChild(CDataUnknown *child) override
    {
        children.push_back(XPtr<CDataUnknown>(child));
        return true;
    }
    void Finalize() override
    {
        children.clear();
        CDataHolded::Finalize();
    }
    std::vector<XPtr<CDataUnknown>> children;
};

struct LargeChart
{
    XPtr<CProject> project = CProject::MakeProject();
    XPtr<MemoryScenario> scenario;
    std::unique_ptr<kvx::test::position_board::Board> board;
    std::vector<int> fields;
    std::vector<CPosition *> boxes;
    double residentBefore = 0;
    double residentBoxes = 0;
    double residentValues = 0;
    double residentBuilt = 0;
    HeapUse heapBefore;
    HeapUse heapBoxes;
    HeapUse heapValues;
    int formatCount = 0;

    explicit LargeChart(int boxCount)
    {
        residentBefore = residentMegabytes();
        heapBefore = HeapUse::Now();
        project->Attach();
        scenario.Assign(new MemoryScenario(project.Get(), 7));
        scenario->Attach();
        board = std::make_unique<kvx::test::position_board::Board>(*project, scenario.Get());
        for (int i = 0; i < fieldCount; ++i) {
            XPtr<XChFieldDef> made;
            project->NewFieldDef(&made, -1);
            auto *field = dynamic_cast<CFieldDef *>(made.Get());
            const std::int16_t formulaOwner = CFieldDef::formulaOwner;
            field->SetFieldValue(CFieldDef::tagOwner, &formulaOwner, 0);
            fields.push_back(field->CDataTNamed::GetId());
        }
        // Built as a chart reader builds it: in one batch, without undo history.
        project->BeginBatch();
        addBoxes(boxCount);
        residentBoxes = residentMegabytes();
        heapBoxes = HeapUse::Now();
        XVariant value;
        for (std::size_t at = 0; at < boxes.size(); ++at) {
            for (int id : fields) {
                value.SetText(id % 4 == 0 ? u"A longer value text" : u"Value");
                XPtr<CDataUnknown> held = project->CreateObject(boxes[at], ciFieldVal, id, nullptr);
                static_cast<CFieldVal *>(held.Get())->SetValue(value);
            }
        }
        residentValues = residentMegabytes();
        heapValues = HeapUse::Now();
        changeSomeLooks();
        project->EndBatch();
        residentBuilt = residentMegabytes();
    }
    ~LargeChart()
    {
        project->ClearHistory(true, true);
        project->Detach();
        project.Release();
    }

    void addBoxes(int boxCount)
    {
        std::mt19937 random(20261218);
        std::uniform_int_distribution<int> span(3, 12);
        std::deque<CPosition *> waiting{board->top};
        while (static_cast<int>(boxes.size()) < boxCount && !waiting.empty()) {
            CPosition *parent = waiting.front();
            waiting.pop_front();
            const int children = span(random);
            for (int child = 0; child < children && static_cast<int>(boxes.size()) < boxCount;
                 ++child) {
                boxes.push_back(board->Add(parent));
                waiting.push_back(boxes.back());
            }
        }
    }

    // A field whose look is changed holds a field format of its own.
    void changeSomeLooks()
    {
        XPropAuto<CTextStyleProp> text(CTextStyle::AllMembers);
        text.SetFaceName(QStringLiteral("Serif"));
        const std::int32_t font = project->CachedIdOf(&text, fciLogFont);
        for (std::size_t at = 0; at < boxes.size(); at += changedLookEvery) {
            XPtr<CDataUnknown> format =
                project->CreateObject(boxes[at], ciFieldFmt, fields.front(), nullptr);
            format->ExchAttr(CFieldFmt::tagFont, &font, 0);
            ++formatCount;
        }
    }
};

void printSizes()
{
    std::printf("object sizes: CPosition %zu, CRecord %zu, CFieldVal %zu, CFieldFmt %zu, "
                "XVariant %zu bytes\n",
                sizeof(CPosition), sizeof(CRecord), sizeof(CFieldVal), sizeof(CFieldFmt),
                sizeof(XVariant));
}

void BM_ReadEveryValueOfALargeChart(benchmark::State &state)
{
    const int boxCount = static_cast<int>(state.range(0));
    printSizes();
    LargeChart chart(boxCount);
    std::printf("%d boxes, %zu values, %d field formats: %.1f MB resident (boxes and records "
                "%.1f MB, field values %.1f MB, field formats %.1f MB)\n",
                boxCount, chart.boxes.size() * chart.fields.size(), chart.formatCount,
                chart.residentBuilt, chart.residentBoxes - chart.residentBefore,
                chart.residentValues - chart.residentBoxes,
                chart.residentBuilt - chart.residentValues);
    const auto perObject = [](const HeapUse &from, const HeapUse &to, std::size_t count) {
        std::printf("  %.2f engine heap blocks, %.1f bytes asked, each\n",
                    double(to.blocks - from.blocks) / double(count),
                    double(to.bytes - from.bytes) / double(count));
    };
    std::printf("per box with its record:\n");
    perObject(chart.heapBefore, chart.heapBoxes, chart.boxes.size());
    std::printf("per field value:\n");
    perObject(chart.heapBoxes, chart.heapValues, chart.boxes.size() * chart.fields.size());
    XVariant value;
    std::int64_t read = 0;
    for (auto _ : state) {
        for (CPosition *box : chart.boxes) {
            for (int id : chart.fields) {
                XPtr<XObj> found;
                if (!box->FindChild(ciFieldVal, id, &found) || !found) {
                    state.SkipWithError("a box lost a value");
                    return;
                }
                found->AsDataUnknown()->GetValue(value);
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
