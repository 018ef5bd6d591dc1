// The effective text look of every field of 100,000 boxes with 20 text fields each (a tree of
// 3 to 12 subordinates per box from a fixed seed): every box holds a field format and a field
// value per field, all fields share one font and one text format. Reports the resident size of
// the built chart and how much it grows while the looks are resolved.
// Targets: the first resolution of all 2,000,000 looks under 500 ms, growing the resident size
// by less than 50 MB; the chart itself under 150 MB resident.

#include "../../Source/Corvalin/tests/PositionBoard.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldFmt.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <fstream>
#include <random>
#include <vector>

namespace {

using namespace kvx;

constexpr int fieldCount = 20;

double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// A scenario that holds the hierarchy the board makes.
class BenchScenario final : public CDataHolded
{
public:
    BenchScenario(CDataUnknown *holder, int id)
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

struct Chart
{
    XPtr<CProject> project = CProject::MakeProject();
    XPtr<BenchScenario> scenario;
    std::unique_ptr<kvx::test::position_board::Board> board;
    std::vector<CFieldFmt *> formats;
    double residentBefore = 0;
    double residentBoxes = 0;
    double residentFormats = 0;
    double residentBuilt = 0;

    explicit Chart(int boxes)
    {
        residentBefore = residentMegabytes();
        project->Attach();
        scenario.Assign(new BenchScenario(project.Get(), 7));
        scenario->Attach();
        board = std::make_unique<kvx::test::position_board::Board>(*project, scenario.Get());
        std::vector<int> fields;
        for (int i = 0; i < fieldCount; ++i) {
            XPtr<XChFieldDef> made;
            project->NewFieldDef(&made, -1);
            auto *field = dynamic_cast<CFieldDef *>(made.Get());
            const std::int16_t formulaOwner = CFieldDef::formulaOwner;
            field->SetFieldValue(CFieldDef::tagOwner, &formulaOwner, 0);
            fields.push_back(field->CDataTNamed::GetId());
        }
        XPropAuto<CTextStyleProp> text(CTextStyle::AllMembers);
        text.SetFaceName(QStringLiteral("Sans"));
        const std::int32_t font = project->CachedIdOf(&text, fciLogFont);
        const std::int32_t textFormat = project->CachedIdOf(&text, fciTextFmt);

        std::mt19937 random(20261218);
        std::uniform_int_distribution<int> span(3, 12);
        std::deque<CPosition *> waiting{board->top};
        std::vector<CPosition *> made;
        while (static_cast<int>(made.size()) < boxes && !waiting.empty()) {
            CPosition *parent = waiting.front();
            waiting.pop_front();
            const int children = span(random);
            for (int child = 0; child < children && static_cast<int>(made.size()) < boxes;
                 ++child) {
                made.push_back(board->Add(parent));
                waiting.push_back(made.back());
            }
        }
        residentBoxes = residentMegabytes();
        for (CPosition *box : made) {
            for (int id : fields) {
                XPtr<CDataUnknown> format = project->CreateObject(box, ciFieldFmt, id, nullptr);
                auto *typed = static_cast<CFieldFmt *>(format.Get());
                typed->ExchAttr(CFieldFmt::tagFont, &font, 0);
                typed->ExchAttr(CFieldFmt::tagTextFormat, &textFormat, 0);
                formats.push_back(typed);
            }
        }
        residentFormats = residentMegabytes();
        XVariant value;
        value.SetText(u"Value");
        for (CPosition *box : made) {
            for (int id : fields) {
                XPtr<CDataUnknown> held = project->CreateObject(box, ciFieldVal, id, nullptr);
                static_cast<CFieldVal *>(held.Get())->SetValue(value);
            }
        }
        residentBuilt = residentMegabytes();
    }
    ~Chart()
    {
        project->ClearHistory(true, true);
        project->Detach();
        project.Release();
    }
};

void BM_ResolveEveryFieldsTextLook(benchmark::State &state)
{
    const int boxes = static_cast<int>(state.range(0));
    Chart chart(boxes);
    CTextStyle look(CTextStyle::AllMembers);
    bool first = true;
    for (auto _ : state) {
        const double before = residentMegabytes();
        const auto start = std::chrono::steady_clock::now();
        for (CFieldFmt *format : chart.formats) {
            look.m_members = CTextStyle::AllMembers;
            if (!format->GetTextStyle(look, true)) {
                state.SkipWithError("a field had no text look");
                return;
            }
            benchmark::DoNotOptimize(look);
        }
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        if (first) {
            std::printf("%d boxes, %zu fields: %.1f MB resident (boxes and records %.1f MB, "
                        "field formats %.1f MB, field values %.1f MB); first resolution "
                        "%.1f ms, resident growth %.1f MB\n",
                        boxes, chart.formats.size(), chart.residentBuilt,
                        chart.residentBoxes - chart.residentBefore,
                        chart.residentFormats - chart.residentBoxes,
                        chart.residentBuilt - chart.residentFormats, took.count(),
                        residentMegabytes() - before);
            first = false;
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(chart.formats.size()));
}
BENCHMARK(BM_ResolveEveryFieldsTextLook)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
