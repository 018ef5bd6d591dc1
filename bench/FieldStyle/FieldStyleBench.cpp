// The effective text look of every field of 100,000 boxes with 20 text fields each (a tree of
// 3 to 12 subordinates per box from a fixed seed): every box holds a field format and a field
// value per field, all fields share one font and one text format. Reports the resident size of
// the built chart and how much it grows while the looks are resolved.
// Targets: the first resolution of all 2,000,000 looks under 500 ms, growing the resident size
// by less than 50 MB; the chart itself under 150 MB resident.

#include "../Support/BoxTreeChart.h"
#include "../Support/Resident.h"
#include "Corvalin/FieldValues/FieldFmt.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace kvx;

constexpr int fieldCount = 20;

struct Chart
{
    double residentBefore = kvx::bench::ResidentMegabytes();
    kvx::bench::BoxTreeChart chart;
    std::vector<CFieldFmt *> formats;
    double residentBoxes = 0;
    double residentFormats = 0;
    double residentBuilt = 0;

    explicit Chart(int boxes)
    {
        CProject *project = chart.project.Get();
        const std::vector<int> fields = chart.AddFormulaFields(fieldCount);
        XPropAuto<CTextStyleProp> text(CTextStyle::AllMembers);
        text.SetFaceName(QStringLiteral("Sans"));
        const std::int32_t font = project->CachedIdOf(&text, fciLogFont);
        const std::int32_t textFormat = project->CachedIdOf(&text, fciTextFmt);
        const std::vector<CPosition *> made = chart.AddBoxes(boxes);
        residentBoxes = kvx::bench::ResidentMegabytes();
        for (CPosition *box : made) {
            for (int id : fields) {
                XPtr<CDataUnknown> format = project->CreateObject(box, ciFieldFmt, id, nullptr);
                auto *typed = static_cast<CFieldFmt *>(format.Get());
                typed->ExchAttr(CFieldFmt::tagFont, &font, 0);
                typed->ExchAttr(CFieldFmt::tagTextFormat, &textFormat, 0);
                formats.push_back(typed);
            }
        }
        residentFormats = kvx::bench::ResidentMegabytes();
        XVariant value;
        value.SetText(u"Value");
        for (CPosition *box : made) {
            for (int id : fields) {
                XPtr<CDataUnknown> held = project->CreateObject(box, ciFieldVal, id, nullptr);
                static_cast<CFieldVal *>(held.Get())->SetValue(value);
            }
        }
        residentBuilt = kvx::bench::ResidentMegabytes();
    }
};

void BM_ResolveEveryFieldsTextLook(benchmark::State &state)
{
    const int boxes = static_cast<int>(state.range(0));
    Chart chart(boxes);
    CTextStyle look(CTextStyle::AllMembers);
    bool first = true;
    for (auto _ : state) {
        const double before = kvx::bench::ResidentMegabytes();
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
                        kvx::bench::ResidentMegabytes() - before);
            first = false;
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(chart.formats.size()));
}
BENCHMARK(BM_ResolveEveryFieldsTextLook)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
