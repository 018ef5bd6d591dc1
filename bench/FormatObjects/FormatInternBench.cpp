// Applying one text style to 100,000 boxes: each box interns its font face, its text format
// and its text shadow, all found again after the first box. A second run spreads the requests
// over 1,000 distinct text formats. Target: under 2 s for the 100,000 boxes.

#include "../Support/BenchProject.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XAction.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace kvx {
namespace {

constexpr int boxCount = 100000;
constexpr int distinctFormats = 1000;


XPropAuto<CTextStyleProp> textStyle(int variant)
{
    XPropAuto<CTextStyleProp> text(CTextStyle::AllMembers);
    const char16_t face[] = u"Arial";
    std::memcpy(text.m_font.lfFaceName, face, sizeof(face));
    text.m_font.lfHeight = 10 + variant % 40;
    text.m_font.lfWeight = 400;
    text.m_color = 0x010101u * static_cast<std::uint32_t>(variant / 40);
    text.m_alignment = CTextStyle::alignCenter;
    return text;
}

void applyToBoxes(benchmark::State &state, int distinct)
{
    std::vector<XPropAuto<CTextStyleProp>> styles;
    for (int i = 0; i < distinct; ++i)
        styles.push_back(textStyle(i));
    XPropAuto<CTextShadowProp> shadow(CShadowStyle::AllMembers);
    shadow.m_style = ssDrop;
    shadow.m_offsetX = shadow.m_offsetY = 1.0 / 18;
    for (auto _ : state) {
        auto project = BenchProject::Make();
        long ids = 0;
        for (int box = 0; box < boxCount; ++box) {
            auto &text = styles[box % distinct];
            ids += InternFormatId(*project, text, fciLogFont);
            ids += InternFormatId(*project, text, fciTextFmt);
            ids += InternFormatId(*project, shadow, fciShadow);
        }
        benchmark::DoNotOptimize(ids);
        if (project->GetCache()->Count(fciTextFmt) != static_cast<std::size_t>(distinct))
            state.SkipWithError("equal text styles did not share their formats");
        project->GetCache()->Clear();
    }
    state.SetItemsProcessed(state.iterations() * boxCount * 3);
}

void BM_OneTextStyleOnBoxes(benchmark::State &state)
{
    applyToBoxes(state, 1);
}

void BM_ThousandTextStylesOnBoxes(benchmark::State &state)
{
    applyToBoxes(state, distinctFormats);
}

} // namespace
} // namespace kvx

BENCHMARK(kvx::BM_OneTextStyleOnBoxes)->Unit(benchmark::kMillisecond);
BENCHMARK(kvx::BM_ThousandTextStylesOnBoxes)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
