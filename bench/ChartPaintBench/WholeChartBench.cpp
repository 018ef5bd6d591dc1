// Whole charts painted as the view paints them: generated organisations with persons whose
// boxes have a size and a look (given through the model's own commands), laid out by the
// chart, then drawn by CTessarin::Render with its page lines: fields, connectors, labels and
// boxes layer by layer.
// Targets: the 10,000-box chart at zoom 1 into the 3840 x 2160 tiles that cover it under 2 s;
// one 1920 x 1080 viewport (about 200 boxes, zoom 0.25) in the middle of the 100,000-box chart
// repainted under 16 ms. Counters: boxes, tiles, the time per tile and per box drawn. The
// peer is plain QPainter filling and framing the boxes' rectangles into the same rasters.

#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Tessarin.h"
#include "Tessarin/ViewInfo.h"
#include "Tessarin/ZTBox.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using WholeChartClock = std::chrono::steady_clock;

constexpr double wholeChartDpi = 96.0;

struct CPaintedChart
{
    kvx::bench::GeneratedOrganisation organisation;
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CTessarin> chart;
    std::vector<CDRect> boxes;
    bool ready = false;

    explicit CPaintedChart(int count)
        : organisation(count, true)
    {
        if (!organisation.Built())
            return;
        {
            CDoingScope step(organisation.project.Get());
            for (CPosition *position : organisation.generator->Boxes()) {
                XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
                layout.m_boxSize = CDSize(1.5, 0.75);
                position->SetProp(&layout);
                XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
                look.m_shape = bsRectangle;
                look.m_background.SetType(bkSimple);
                look.m_background.m_color = 0xC0F0C0;
                look.m_borderStyle = brSingle;
                look.m_borderColor = 0x404040;
                position->SetProp(&look);
            }
        }
        auto *owner = dynamic_cast<XChart *>(
            static_cast<XDataUnknown *>(organisation.generator->Charts().front()));
        if (!owner || !owner->GetChartSubChart(&subChart) || !subChart)
            return;
        chart = std::make_unique<CTessarin>(subChart.Get());
        chart->Init();
        CZTBoxList list;
        chart->GetBoxList(&list, 0);
        for (auto at = list.GetHeadPosition(); at;)
            boxes.push_back(list.GetNext(at)->GetRect(false));
        ready = !boxes.empty();
    }
    ~CPaintedChart()
    {
        chart.reset();
        subChart.Release();
    }
};

CPaintedChart &paintedChart(int count)
{
    static std::map<int, std::unique_ptr<CPaintedChart>> charts;
    auto &held = charts[count];
    if (!held)
        held = std::make_unique<CPaintedChart>(count);
    return *held;
}

/// The chart drawn into `image` with the device pixel (0, 0) at `topLeft` (chart inches from
/// its origin) at `zoom`, as the view draws a frame.
void wholeChartPaint(CTessarin &chart, QImage &image, CDPoint topLeft, double zoom)
{
    image.fill(Qt::white);
    zt::gfx::QtCanvas canvas(image);
    CViewInfo view(zoom);
    chart.InitGraphics(canvas, nullptr, &view);
    const CDPoint origin = chart.GetOrigin();
    canvas.setPageScale(zoom);
    canvas.setWorldTransform(
        zt::gfx::Matrix::translation(-origin.x - topLeft.x, -origin.y - topLeft.y));
    canvas.setClip(zt::gfx::RectF{origin.x + topLeft.x, origin.y + topLeft.y,
                                  image.width() / wholeChartDpi / zoom,
                                  image.height() / wholeChartDpi / zoom},
                   zt::gfx::CombineMode::Replace);
    chart.Render(&canvas, &view);
    chart.DrawPageLines(&canvas, &view);
}

/// Plain QPainter filling and framing every box rectangle that meets the raster.
int wholeChartPeer(const std::vector<CDRect> &boxes, QImage &image, CDPoint topLeft, double zoom,
                   CDPoint origin)
{
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(wholeChartDpi * zoom, wholeChartDpi * zoom);
    painter.translate(-origin.x - topLeft.x, -origin.y - topLeft.y);
    const QRectF seen(origin.x + topLeft.x, origin.y + topLeft.y,
                      image.width() / wholeChartDpi / zoom, image.height() / wholeChartDpi / zoom);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.0 / 72.0));
    int drawn = 0;
    for (const CDRect &r : boxes) {
        const QRectF rect(r.left, r.top, r.Width(), r.Height());
        if (!seen.intersects(rect))
            continue;
        painter.fillRect(rect, QColor(0xC0, 0xF0, 0xC0));
        painter.drawRect(rect);
        ++drawn;
    }
    return drawn;
}

void BM_WholeChartTiles(benchmark::State &state)
{
    CPaintedChart &input = paintedChart(10000);
    if (!input.ready) {
        state.SkipWithError("the 10,000-box chart could not be made");
        return;
    }
    const int tileW = 3840, tileH = 2160;
    const double tileInchesX = tileW / wholeChartDpi, tileInchesY = tileH / wholeChartDpi;
    const CDSize size = input.chart->GetSizeWithMargins();
    const int tilesX = std::max(1, int(std::ceil(size.cx / tileInchesX)));
    const int tilesY = std::max(1, int(std::ceil(size.cy / tileInchesY)));
    QImage image(tileW, tileH, QImage::Format_ARGB32_Premultiplied);
    state.counters["chart_inches_x"] = size.cx;
    state.counters["chart_inches_y"] = size.cy;
    double painted = 0, peer = 0;
    for (auto _ : state) {
        auto start = WholeChartClock::now();
        for (int t = 0; t < tilesX * tilesY; ++t)
            wholeChartPaint(*input.chart, image,
                            CDPoint((t % tilesX) * tileInchesX, (t / tilesX) * tileInchesY), 1.0);
        painted = std::chrono::duration<double, std::milli>(WholeChartClock::now() - start).count();
        start = WholeChartClock::now();
        for (int t = 0; t < tilesX * tilesY; ++t)
            wholeChartPeer(input.boxes, image,
                           CDPoint((t % tilesX) * tileInchesX, (t / tilesX) * tileInchesY), 1.0,
                           input.chart->GetOrigin());
        peer = std::chrono::duration<double, std::milli>(WholeChartClock::now() - start).count();
    }
    state.counters["boxes"] = double(input.boxes.size());
    state.counters["tiles"] = double(tilesX * tilesY);
    state.counters["painted_ms"] = painted;
    state.counters["ms_per_tile"] = painted / (tilesX * tilesY);
    state.counters["us_per_box"] = painted * 1000 / double(input.boxes.size());
    state.counters["peer_ms"] = peer;
    state.counters["ratio_to_peer"] = peer > 0 ? painted / peer : 0;
}
BENCHMARK(BM_WholeChartTiles)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ZoomedViewport(benchmark::State &state)
{
    CPaintedChart &input = paintedChart(100000);
    if (!input.ready) {
        state.SkipWithError("the 100,000-box chart could not be made");
        return;
    }
    const double zoom = 0.25;
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    const CDSize size = input.chart->GetSizeWithMargins();
    const CDSize seen(1920 / wholeChartDpi / zoom, 1080 / wholeChartDpi / zoom);
    // The viewport over the middle box of the chart.
    const CDRect &middle = input.boxes[input.boxes.size() / 2];
    const CDPoint origin = input.chart->GetOrigin();
    CDPoint topLeft(middle.left - origin.x - seen.cx / 2, middle.top - origin.y - seen.cy / 2);
    topLeft.x = std::clamp(topLeft.x, 0.0, std::max(0.0, size.cx - seen.cx));
    topLeft.y = std::clamp(topLeft.y, 0.0, std::max(0.0, size.cy - seen.cy));
    wholeChartPaint(*input.chart, image, topLeft, zoom); // the first frame measures the texts
    for (auto _ : state)
        wholeChartPaint(*input.chart, image, topLeft, zoom);
    double peer = 0;
    int visible = 0;
    {
        const auto start = WholeChartClock::now();
        visible = wholeChartPeer(input.boxes, image, topLeft, zoom, origin);
        peer = std::chrono::duration<double, std::milli>(WholeChartClock::now() - start).count();
    }
    state.counters["boxes"] = double(input.boxes.size());
    state.counters["boxes_in_view"] = double(visible);
    state.counters["peer_ms"] = peer;
}
BENCHMARK(BM_ZoomedViewport)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
