// The extended view's printing over generated organisations of 10,000 boxes.
// BM_UniformSizing: one sub-chart of a chart of 20 sub-charts with uniform scaling, measured
// against the 19 others and laid out at their largest size (target under 3 s).
// BM_PrintToPdf: the whole chart fitted on 16 pages across and printed to a PDF file (target under
// 5 s).
// BM_PreviewFirstPage: the print preview of the chart fitted on 16 pages across, from the command
// to its first page drawn (target under 1 s).
// BM_PreviewPageSetup: the open preview built again after a page setup change (16 pages across to
// 8, and back), its page drawn (target under 2 s).
// BM_PreviewLongBook: the preview of the chart printed at a scale that takes at least 40,000 pages,
// from the command to its first page drawn (target under 1 s).

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "OrgGenerator.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/ChartView/ZTExtView.h"
#include "Panovex/Preview/ZTPrintPreview.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Pages/PrintSettings.h"

#include <QtCore/QTemporaryDir>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace kvx;

/// A generated organisation of 10,000 boxes whose first chart has `subCharts` sub-charts and
/// the page flags `flags`, pages `across` x `down`.
struct SPrintOrg
{
    SPrintOrg(int subCharts, std::int32_t flags, int across, int down, XChartApp *app = nullptr)
        : project(CProject::MakeProject(app))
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
        built = SetPages(flags, across, down);
    }
    bool SetPages(std::int32_t flags, int across, int down)
    {
        XPtr<XChSubChart> main;
        if (!chart || !chart->GetChartSubChart(&main) || !main)
            return false;
        XPropAuto<CSubChartStyleProp> page(CSubChartStyle::mPrintOptions |
                                           CSubChartStyle::mPagesAcross |
                                           CSubChartStyle::mPagesDown);
        page.m_pageFlags = flags;
        page.m_pagesAcross = across;
        page.m_pagesDown = down;
        return project->ExecuteCommand(XCommand(static_cast<XObj *>(main.Get()), &page)) == 0;
    }
    /// Printed at `percent` of its size, on as many pages as that takes.
    bool SetScaled(int percent)
    {
        XPtr<XChSubChart> main;
        if (!chart || !chart->GetChartSubChart(&main) || !main)
            return false;
        XPropAuto<CSubChartStyleProp> page(CSubChartStyle::mPrintOptions |
                                           CSubChartStyle::mPrintScale);
        page.m_pageFlags = CSubChartStyle::pfScaled;
        page.m_printScale = percent;
        return project->ExecuteCommand(XCommand(static_cast<XObj *>(main.Get()), &page)) == 0;
    }
    ~SPrintOrg()
    {
        split.clear();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    XPtr<CProject> project;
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

/// The application whose main window takes the preview.
class CPreviewBenchApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
    void *getMainWnd() override { return &main; }
    QMainWindow main;
};

/// A main window showing the main sub-chart of a generated organisation of 10,000 boxes fitted
/// on `across` x `down` pages, in a view of its own.
struct SPreviewOrg
{
    SPreviewOrg(int across, int down)
        : org(1, 0, across, down, &app)
    {
        XPtr<XChSubChart> main;
        if (!org.built || !org.chart->GetChartSubChart(&main) || !main)
            return;
        view = new CZTExtView;
        app.main.setCentralWidget(view);
        app.main.resize(1000, 700);
        app.main.show();
        view->SetFitOnNavigate(false);
        view->OnInitialUpdate();
        view->Init(main.Get());
        built = true;
    }
    ~SPreviewOrg()
    {
        Close();
        delete app.main.takeCentralWidget(); // the view goes before the project
    }
    /// Opens the preview and draws what it shows first; false when it did not open.
    bool Open()
    {
        if (!view->DoFilePrintPreview() || !Preview())
            return false;
        Draw();
        return true;
    }
    void Draw() { benchmark::DoNotOptimize(Preview()->viewport()->grab()); }
    void Close()
    {
        if (view && Preview())
            Preview()->OnCommand(nmCommand::kPreviewClose);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CZTPrintPreview *Preview() const
    {
        return dynamic_cast<CZTPrintPreview *>(view->GetPreviewView());
    }

    CPreviewBenchApp app;
    SPrintOrg org;
    CZTExtView *view = nullptr;
    bool built = false;
};

void BM_PreviewFirstPage(benchmark::State &state)
{
    SPreviewOrg shown(16, 1);
    if (!shown.built) {
        state.SkipWithError("the organisation was not made");
        return;
    }
    unsigned pages = 0;
    for (auto _ : state) {
        if (!shown.Open()) {
            state.SkipWithError("the preview did not open");
            return;
        }
        pages = shown.Preview()->GetLastPage();
        state.PauseTiming();
        shown.Close();
        state.ResumeTiming();
    }
    if (pages != 16) {
        const std::string why = "the preview did not show 16 pages: " + std::to_string(pages);
        state.SkipWithError(why.c_str());
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_PreviewFirstPage)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PreviewPageSetup(benchmark::State &state)
{
    SPreviewOrg shown(16, 1);
    if (!shown.built || !shown.Open()) {
        state.SkipWithError("the preview did not open");
        return;
    }
    int across = 16;
    for (auto _ : state) {
        across = across == 16 ? 8 : 16;
        if (!shown.org.SetPages(0, across, 1)) {
            state.SkipWithError("the page setup was not changed");
            return;
        }
        shown.view->DoUpdatePrintPreview();
        if (shown.Preview()->Update() != 1 || shown.Preview()->GetLastPage() != unsigned(across)) {
            state.SkipWithError("the preview was not built again");
            return;
        }
        shown.Draw();
    }
    state.counters["pages"] = double(shown.Preview()->GetLastPage());
}
BENCHMARK(BM_PreviewPageSetup)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_PreviewLongBook(benchmark::State &state)
{
    SPreviewOrg shown(1, 1);
    if (!shown.built) {
        state.SkipWithError("the organisation was not made");
        return;
    }
    // The scale doubles until the sub-chart takes at least 40,000 pages.
    XPtr<XChSubChart> main;
    shown.org.chart->GetChartSubChart(&main);
    for (int percent = 400; percent < 1000000; percent *= 2) {
        if (!shown.org.SetScaled(percent))
            break;
        CZTExtView probe;
        probe.AddSubChartToPrint(main.Get(), nullptr);
        if (probe.GetCountPages() >= 40000)
            break;
    }
    unsigned pages = 0;
    std::size_t drawn = 0;
    for (auto _ : state) {
        if (!shown.Open()) {
            state.SkipWithError("the preview did not open");
            return;
        }
        pages = shown.Preview()->GetLastPage();
        drawn = shown.Preview()->DrawnPages().size();
        state.PauseTiming();
        shown.Close();
        state.ResumeTiming();
    }
    if (pages < 40000) {
        const std::string why = "the book has fewer than 40,000 pages: " + std::to_string(pages);
        state.SkipWithError(why.c_str());
    }
    state.counters["pages"] = double(pages);
    state.counters["drawn"] = double(drawn);
}
BENCHMARK(BM_PreviewLongBook)->Unit(benchmark::kMillisecond)->Iterations(3);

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
