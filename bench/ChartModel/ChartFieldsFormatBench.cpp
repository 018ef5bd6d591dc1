// A text style given to every field of every box of a chart as the select tool's scope
// "everything of the chart" gives it (CChartFieldsFormat): the fields of 100,000 designed boxes
// (the default design, boxes showing their fields) gathered for every field definition, and an
// italic text style applied to all of them in one step. Target: under 10 s.

#include "ZentrelClient/Controllers/ChartFieldsFormat.h"
#include "ZentrelClient/tests/ModelTestSupport.h"

#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Widgora/PropList/StdPropList.h"
#include "Smorvale/Model/XChChart.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace kvx;
using namespace kvx::test;
using Clock = std::chrono::steady_clock;

void BM_TextStyleOnEveryFieldOfAHundredThousandBoxes(benchmark::State &state)
{
    CModelTestApp app;
    COrgModel org(app, 100000, COrgGenerator::EShape::Organisation,
                  COrgGenerator::EDesign::Default);
    if (!org.built) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    auto *chart =
        dynamic_cast<XChart *>(static_cast<XDataUnknown *>(org.generator->Charts().front()));
    double first = -1;
    double fields = 0;
    for (auto _ : state) {
        CStdPropList list;
        XPropAuto<CTextStyleProp> italic(CTextStyle::mItalic);
        italic.m_font.lfItalic = 1;
        list.AddProperty(&italic);
        const auto start = Clock::now();
        const std::vector<XPtr<XObj>> targets =
            CChartFieldsFormat::FieldsOfChart(chart, org.Model().GetProject());
        const bool applied = CChartFieldsFormat::Apply(org.Model(), targets, list, true,
                                                       QStringLiteral("Format Text"), nullptr);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        list.Clear();
        if (!applied || !org.Model().Undo()) {
            state.SkipWithError("the style was not applied, or not taken back");
            return;
        }
        fields = double(targets.size());
        if (first < 0)
            first = seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["boxes"] = double(org.generator->Boxes().size());
    state.counters["fields"] = fields;
    state.counters["first_ms"] = first * 1000;
}
BENCHMARK(BM_TextStyleOnEveryFieldOfAHundredThousandBoxes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
