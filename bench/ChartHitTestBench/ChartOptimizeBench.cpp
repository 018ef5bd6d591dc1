// The aux-line overlap search and the publishing optimisation over generated organisations.
// BM_OverlappedRects: the overlapped rectangles of 1,000 aux lines (made as the line tool
// makes them and routed; every fourth pair twice, so that lines run on each other) on the
// laid-out chart of 100,000 boxes (target under 200 ms). The peer is the plain walk of the
// whole tree and the earlier lines for each line, timed on a share of the lines and scaled
// to all; the ratio is printed.
// BM_OptimizeLayoutForPublish: the four trials with their layouts, and the final choice, on a
// chart of 10,000 boxes given least sizes through the model (target under 2 s).

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/LayoutRun/PublishLayoutOptimize.h"

#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

/// The layout measures text: the fonts need an application (the program's main makes none).
void needApplication()
{
    static int argc = 1;
    static char name[] = "ChartHitTest";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        static QGuiApplication app(argc, argv);
}

/// A generated organisation in a project of its own and the chart of its first chart.
struct COptimizeChart
{
    XPtr<CProject> project = CProject::MakeProject();
    std::unique_ptr<test::COrgGenerator> generator;
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CTessarin> chart;
    std::vector<CZTBox *> boxes;

    COptimizeChart(int size, bool sized, const CDRect *publish)
    {
        needApplication();
        project->Attach();
        generator = std::make_unique<test::COrgGenerator>(*project, size);
        generator->SetWithPersons(false);
        if (generator->Build() != test::COrgGenerator::EBuild::Built)
            return;
        auto *model =
            dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
        if (!model || !model->GetChartSubChart(&subChart))
            return;
        if (sized) {
            std::mt19937 random(test::COrgGenerator::defaultSeed);
            std::uniform_real_distribution<double> width(1.2, 2.2), height(0.6, 1.2);
            CDoingScope step(project.Get());
            for (CPosition *position : generator->Boxes()) {
                XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
                layout.m_boxSize = CDSize(width(random), height(random));
                position->SetProp(&layout);
            }
        }
        project->ClearHistory(true, true);
        chart = std::make_unique<CTessarin>(subChart.Get(), nullptr, CDataInterfaceHolder{},
                                            publish);
        chart->Init();
    }
    ~COptimizeChart()
    {
        chart.reset();
        subChart.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }

    void collectBoxes()
    {
        boxes.clear();
        chart->ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (CZTBox *box = node->AsBox())
                    static_cast<std::vector<CZTBox *> *>(data)->push_back(box);
            },
            wfHidden, &boxes);
    }

    /// An aux line between two boxes, made as the line tool makes it and routed.
    bool addLine(CZTBox *from, CZTBox *to)
    {
        auto *owner = dynamic_cast<CChart *>(generator->Charts().front());
        auto *first = dynamic_cast<CPosition *>(from->GetRecord());
        auto *second = dynamic_cast<CPosition *>(to->GetRecord());
        if (!owner || !first || !second)
            return false;
        XPtr<XObj> made;
        {
            CDoingScope step(project.Get());
            if (!owner->NewAuxLine(&made) || !made)
                return false;
            auto *line = dynamic_cast<CAuxLine *>(made->AsDataUnknown());
            CDataUnknown *ends = line ? line->EndsFormat() : nullptr;
            if (!ends)
                return false;
            XPropAuto<CAuxLineStyleProp> style(
                CAuxLineStyle::mFirstEnd | CAuxLineStyle::mFirstPosition |
                CAuxLineStyle::mSecondEnd | CAuxLineStyle::mSecondPosition);
            style.m_firstEnd = 0x14;
            style.m_secondEnd = 0x12;
            style.m_firstPosition = XPtr<XObj>(static_cast<XDataUnknown *>(first->Record()));
            style.m_secondPosition = XPtr<XObj>(static_cast<XDataUnknown *>(second->Record()));
            ends->SetProp(&style);
        }
        auto *line = new CZTAuxLine(made.Get(), chart.get(), nullptr, nullptr, 0, 0);
        chart->Items().GetAuxLineList().AddTail(line);
        if (line->PrepareEnds())
            line->RouteStraight();
        return true;
    }
};

/// The plain walk for one line: the whole tree's segments and the earlier lines, tested by
/// draw rectangle (what the index spares; the piece tests are the same on both sides).
std::size_t plainWalkNear(CTessarin &chart, const std::vector<CZTGroupBox *> &nodes,
                          const std::vector<CZTAuxLine *> &lines, std::size_t at)
{
    auto meet = [](const CDRect &a, const CDRect &b) {
        return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
    };
    std::size_t near = 0;
    const CDRect rect = lines[at]->GetDrawRect();
    for (CZTGroupBox *node : nodes)
        for (int k = 0; k < node->SegmentCount(); ++k)
            if (CZTConnectorSegment *s = node->SegmentAt(k))
                near += meet(s->GetDrawRect(), rect) && !s->IsHidden() ? 1 : 0;
    for (std::size_t j = 0; j < at; ++j)
        near += lines[j]->IsVisible() && meet(lines[j]->GetDrawRect(), rect) ? 1 : 0;
    (void)chart;
    return near;
}

void BM_OverlappedRects(benchmark::State &state)
{
    static std::unique_ptr<COptimizeChart> input = [] {
        auto made = std::make_unique<COptimizeChart>(100000, false, nullptr);
        if (!made->chart)
            return made;
        made->collectBoxes();
        std::mt19937 random(20261219);
        for (CZTBox *box : made->boxes)
            box->SetAdjustedSize(CDSize(std::uniform_real_distribution<double>(1.2, 2.2)(random),
                                        std::uniform_real_distribution<double>(0.6, 1.2)(random)));
        made->chart->Outline().LayOutOutline(nullptr);
        // Lines between boxes near each other in the tree (a box and one a few places on),
        // so that they run along the reporting lines between.
        std::uniform_int_distribution<std::size_t> pick(0, made->boxes.size() - 8);
        std::uniform_int_distribution<std::size_t> step(1, 6);
        int count = 0;
        while (count < 1000) {
            const std::size_t from = pick(random);
            CZTBox *a = made->boxes[from], *b = made->boxes[from + step(random)];
            if (!made->addLine(a, b))
                break;
            ++count;
            if (count % 4 == 0 && count < 1000 && made->addLine(a, b))
                ++count;
        }
        return made;
    }();
    CTessarin *chart = input->chart.get();
    if (!chart || input->chart->Items().GetAuxLineList().GetCount() < 1000) {
        state.SkipWithError("the organisation or its lines were not made");
        return;
    }
    std::size_t found = 0;
    for (auto _ : state) {
        chart->LineOverlaps().GetOverlappedRects();
        found = chart->LineOverlaps().GetOverlappedRectList().size();
    }
    // The peer on every 50th line, scaled to all of them.
    std::vector<CZTGroupBox *> nodes;
    chart->ForEachBox(
        [](CZTGroupBox *node, void *data) {
            static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
        },
        wfHidden, &nodes);
    std::vector<CZTAuxLine *> lines(chart->Items().GetAuxLineList().begin(),
                                    chart->Items().GetAuxLineList().end());
    const auto start = Clock::now();
    std::size_t near = 0, walked = 0;
    for (std::size_t at = 0; at < lines.size(); at += 50, ++walked)
        near += plainWalkNear(*chart, nodes, lines, at);
    benchmark::DoNotOptimize(near);
    const double walk = std::chrono::duration<double, std::milli>(Clock::now() - start).count() *
                        double(lines.size()) / double(walked);
    chart->LineOverlaps().GetOverlappedRects();
    const auto indexedStart = Clock::now();
    chart->LineOverlaps().GetOverlappedRects();
    const double indexed =
        std::chrono::duration<double, std::milli>(Clock::now() - indexedStart).count();
    state.counters["lines"] = double(lines.size());
    state.counters["overlapped_rects"] = double(found);
    state.counters["indexed_ms"] = indexed;
    state.counters["plain_walk_ms"] = walk;
    state.counters["walk_ratio"] = indexed > 0 ? walk / indexed : 0;
}
BENCHMARK(BM_OverlappedRects)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OptimizeLayoutForPublish(benchmark::State &state)
{
    needApplication();
    const CDRect page(0, 0, 11, 8.5);
    double need = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto input = std::make_unique<COptimizeChart>(10000, true, &page);
        if (!input->chart) {
            state.SkipWithError("the organisation was not built");
            return;
        }
        state.ResumeTiming();
        CPublishLayoutOptimize(*input->chart).Run();
        state.PauseTiming();
        const CDSize size = input->chart->Geometry().GetSizeWithoutViewMargins();
        need = std::max(size.cx / page.Width(), size.cy / page.Height());
        input.reset();
        state.ResumeTiming();
    }
    state.counters["boxes"] = 10000;
    state.counters["scale_need_after"] = need;
}
BENCHMARK(BM_OptimizeLayoutForPublish)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
