// The effective text look of every field of the boxes of a generated organisation of 100,000
// boxes (persons with 10 to 20 of 20 field values): every box of the first chart holds a field
// format per field, all sharing one font and one text format. Reports the resident size of the
// organisation and of the formats, and how much it grows while the looks are resolved.
// Targets: the first resolution of all 2,000,000 looks under 500 ms, growing the resident size
// by less than 50 MB.

#include "../Support/GeneratedOrganisation.h"
#include "../Support/Resident.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace kvx;

using bench::ResidentMegabytes;

struct Chart
{
    double residentBefore = 0;
    double residentBuilt = 0;
    double residentFormats = 0;
    std::unique_ptr<bench::GeneratedOrganisation> organisation;
    std::vector<CFieldFmt *> formats;

    explicit Chart(int boxes)
    {
        residentBefore = ResidentMegabytes();
        organisation = std::make_unique<bench::GeneratedOrganisation>(boxes);
        residentBuilt = ResidentMegabytes();
        if (!organisation->Built())
            return;
        CProject &project = *organisation->project;
        XPropAuto<CTextStyleProp> text(CTextStyle::AllMembers);
        text.SetFaceName(QStringLiteral("Sans"));
        const std::int32_t font = project.CachedIdOf(&text, fciLogFont);
        const std::int32_t textFormat = project.CachedIdOf(&text, fciTextFmt);
        for (CPosition *box : organisation->generator->Boxes()) {
            for (CFieldDef *field : organisation->generator->Fields().Fields()) {
                XPtr<CDataUnknown> format =
                    project.CreateObject(box, ciFieldFmt, field->CDataTNamed::GetId(), nullptr);
                auto *typed = static_cast<CFieldFmt *>(format.Get());
                typed->ExchAttr(CFieldFmt::tagFont, &font, 0);
                typed->ExchAttr(CFieldFmt::tagTextFormat, &textFormat, 0);
                formats.push_back(typed);
            }
        }
        residentFormats = ResidentMegabytes();
    }
};

void BM_ResolveEveryFieldsTextLook(benchmark::State &state)
{
    const int boxes = static_cast<int>(state.range(0));
    Chart chart(boxes);
    if (chart.formats.empty()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CTextStyle look(CTextStyle::AllMembers);
    bool first = true;
    for (auto _ : state) {
        const double before = ResidentMegabytes();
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
            std::printf("%d boxes, %zu field formats: %.1f MB resident (organisation %.1f MB, "
                        "field formats %.1f MB); first resolution %.1f ms, resident growth "
                        "%.1f MB\n",
                        boxes, chart.formats.size(), chart.residentFormats,
                        chart.residentBuilt - chart.residentBefore,
                        chart.residentFormats - chart.residentBuilt, took.count(),
                        ResidentMegabytes() - before);
            first = false;
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(chart.formats.size()));
}
BENCHMARK(BM_ResolveEveryFieldsTextLook)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
