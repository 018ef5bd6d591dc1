// The extended view's printing over generated organisations of 10,000 boxes.
// BM_UniformSizing: one sub-chart of a chart of 20 sub-charts with uniform scaling, measured
// against the 19 others and laid out at their largest size (target under 3 s).
// BM_PrintToPdf: the whole chart fitted on 16 pages across and printed to a PDF file (target under
// 5 s).

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "OrgGenerator.h"
#include "Panovex/ChartView/ZTExtView.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Pages/PrintSettings.h"

#include <QtCore/QTemporaryDir>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace kvx;

/// A generated organisation of 10,000 boxes whose first chart has `subCharts` sub-charts and
/// the page flags `flags`, pages `across` x `down`.
struct SPrintOrg
{
    SPrintOrg(int subCharts, std::int32_t flags, int across, int down)
    {
        project->Attach();
        generator = std::make_unique<test::COrgGenerator>(*project, 10000);
        if (generator->Build() != test::COrgGenerator::EBuild::Built)
            return;
        chart = dynamic_cast<CChart *>(generator->Charts().front());
        // Boxes spread over the organisation start sub-charts of their own, until there are
        // enough.
        const std::size_t boxes = generator->Boxes().size();
        const std::size_t step = std::max<std::size_t>(1, boxes / std::size_t(subCharts * 4));
        for (std::size_t at = 1; at < boxes && int(split.size()) + 1 < subCharts; at += step) {
            CDoingScope scope(project.Get());
            XPtr<XChSubChart> made;
            CPosition *box = generator->Boxes()[at];
            if (box->CreateSubChart(&made, true) && made)
                split.push_back(made);
        }
        XPtr<XChSubChart> main;
        if (!chart || !chart->GetChartSubChart(&main) || !main)
            return;
        XPropAuto<CSubChartStyleProp> page(CSubChartStyle::mPrintOptions |
                                           CSubChartStyle::mPagesAcross |
                                           CSubChartStyle::mPagesDown);
        page.m_pageFlags = flags;
        page.m_pagesAcross = across;
        page.m_pagesDown = down;
        built = project->ExecuteCommand(XCommand(static_cast<XObj *>(main.Get()), &page)) == 0;
    }
    ~SPrintOrg()
    {
        split.clear();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    XPtr<CProject> project = CProject::MakeProject();
    std::unique_ptr<test::COrgGenerator> generator;
    CChart *chart = nullptr;
    std::vector<XPtr<XChSubChart>> split;
    bool built = false;
};

void BM_UniformSizing(benchmark::State &state)
{
    SPrintOrg org(20, CSubChartStyle::pfUniformScaling, 1, 1);
    if (!org.built || org.split.size() != 19u || !CZTExtView::IsUniformScaleEnabled(org.chart)) {
        const std::string why = "the chart of 20 sub-charts was not made: " +
                                std::to_string(org.split.size() + 1) + " sub-charts";
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {
        CZTExtView view;
        view.AddSubChartToPrint(org.split.back().Get(), nullptr);
        view.AddChartToUniformList(org.chart);
        view.AdjustChartUniformSizes(org.chart);
        view.ClearUniformList();
        benchmark::DoNotOptimize(view.RenderElements().size());
    }
    state.counters["subcharts"] = double(org.split.size() + 1);
}
BENCHMARK(BM_UniformSizing)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PrintToPdf(benchmark::State &state)
{
    SPrintOrg org(1, 0, 16, 1); // the chart is wide: 16 pages across one page down
    QTemporaryDir folder;
    if (!org.built || !folder.isValid()) {
        state.SkipWithError("the organisation was not made");
        return;
    }
    CZTExtView view;
    view.AddChartToPrint(org.chart);
    *view.GetPrintSettings(CZTExtView::psPrint) = CPrintSettings();
    int pages = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("Output.pdf")));
        if (!view.DoPrinting(printer, CZTExtView::psPrint)) {
            state.SkipWithError("the chart was not printed");
            return;
        }
        pages = view.GetCountPages();
    }
    if (pages != 16) {
        const std::string why = "the chart did not print on 16 pages: " + std::to_string(pages);
        state.SkipWithError(why.c_str());
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_PrintToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// On the offscreen platform unless another is named.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
