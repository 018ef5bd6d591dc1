// The style lists of the chart writer: every box of a chart collects its text look (font,
// shadow, text record) as the writer does while it writes the body. The looks are generated
// with repeats and near repeats (offsets within and just beyond the merging tolerance), one per
// box. The index answers each collect without scanning the list; the scan is timed on the same
// looks for comparison, on fewer boxes.
// Target: the looks of 100,000 boxes collected in under 1 s.

#include "../../Source/Marquelle/tests/TextLookSupport.h"
#include "Corvalin/Project/Project.h"
#include "Marquelle/Writer/BodyWriter.h"

#include <benchmark/benchmark.h>

#include <cstddef>

namespace {

void BM_CollectTextLooksByIndex(benchmark::State &state)
{
    const int boxes = static_cast<int>(state.range(0));
    const std::vector<ZTML::test::Look> looks = ZTML::test::GeneratedLooks(boxes);
    const kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    std::size_t distinct = 0;
    for (auto _ : state) {
        ZT4::CBodyWriter writer(project.Get());
        for (const ZTML::test::Look &look : looks)
            benchmark::DoNotOptimize(&writer.CollectTextInfo(look.text, look.shadow,
                                                             look.showLabel));
        distinct = writer.Texts().Size();
    }
    state.counters["texts"] = double(distinct);
    state.SetItemsProcessed(state.iterations() * boxes);
}
BENCHMARK(BM_CollectTextLooksByIndex)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

/// The same looks, each first found by scanning the three lists as a list without index would.
void BM_CollectTextLooksByScan(benchmark::State &state)
{
    const int boxes = static_cast<int>(state.range(0));
    const std::vector<ZTML::test::Look> looks = ZTML::test::GeneratedLooks(boxes);
    const kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    for (auto _ : state) {
        ZT4::CBodyWriter writer(project.Get());
        std::size_t found = 0;
        for (const ZTML::test::Look &look : looks) {
            const ZT4_WRITE::ChCopShadowInfo shadow(look.shadow);
            found += writer.Shadows().FindByScan(shadow);
            const ZT4_WRITE::ChCopTextInfo &text =
                writer.CollectTextInfo(look.text, look.shadow, look.showLabel);
            found += writer.Texts().FindByScan(text);
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * boxes);
}
BENCHMARK(BM_CollectTextLooksByScan)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
