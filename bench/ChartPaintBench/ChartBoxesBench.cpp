// The boxes of a chart painted through the chart's own tree: a generated organisation of
// 10,000 boxes, each given a solid fill, a single border and every fifth a drop shadow through
// the engine's format commands, laid out by the outline engine with boxes of 1.5 by 0.75 inch
// and then set in rows of 100 (1.75 by 1 inch apart, as densely as a chart holds them),
// painted layer by layer (shadows, then boxes) at zoom 1 into the 3840 x 2160 tiles that cover
// the chart: each tile walks the whole tree and paints the boxes it meets (their backgrounds
// and frames). Target: under 1 s; the time per box is printed, and the ratio to plain QPainter
// filling and stroking the same rectangles into the same tiles.

#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using ChartBoxesClock = std::chrono::steady_clock;

struct CPaintedChart
{
    kvx::bench::GeneratedOrganisation organisation{10000, false};
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CTessarin> chart;
    std::vector<CDRect> rects;
    bool ready = false;

    CPaintedChart()
    {
        if (!organisation.Built())
            return;
        auto *owner = dynamic_cast<XChart *>(
            static_cast<XDataUnknown *>(organisation.generator->Charts().front()));
        if (!owner || !owner->GetChartSubChart(&subChart) || !subChart)
            return;
        const auto &boxes = organisation.generator->Boxes();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            XPropAuto<CBoxStyleProp> look(CBoxStyle::mShape | CBoxStyle::mBackground |
                                          CBoxStyle::mBorderStyle | CBoxStyle::mBorderColor);
            look.m_shape = bsRectangle;
            look.m_background.SetType(bkSimple);
            look.m_background.m_color = 0xC0F0FF - std::uint32_t(i % 7) * 0x10;
            look.m_borderStyle = brSingle;
            look.m_borderColor = 0x802000;
            organisation.project->ExecuteCommand(XCommand(boxes[i], &look));
            if (i % 5 == 0) {
                XPropAuto<CBoxShadowProp> shadow(CShadowStyle::AllMembers);
                shadow.m_style = ssDrop;
                shadow.m_color = 0x909090;
                shadow.m_offsetX = shadow.m_offsetY = 0.05;
                organisation.project->ExecuteCommand(XCommand(boxes[i], &shadow));
            }
        }
        chart = std::make_unique<CTessarin>(subChart.Get());
        chart->Init();
        std::vector<CZTBox *> shown;
        chart->ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (CZTBox *box = node->AsBox())
                    static_cast<std::vector<CZTBox *> *>(data)->push_back(box);
            },
            wfHidden, &shown);
        for (CZTBox *box : shown)
            box->SetAdjustedSize(CDSize(1.5, 0.75));
        chart->Outline().LayOutOutline(nullptr);
        // The tree laid out spreads the boxes far apart; the paint meets them as densely
        // as a chart of rows of 100 boxes, 1.75 by 1 inch apart, would hold them.
        for (std::size_t i = 0; i < shown.size(); ++i) {
            shown[i]->SetPosition(0.2 + double(i % 100) * 1.75, 0.2 + double(i / 100) * 1.0);
            rects.push_back(shown[i]->GetRect(false));
        }
        ready = rects.size() == boxes.size();
    }
};

CPaintedChart &paintedChart()
{
    static CPaintedChart painted;
    return painted;
}

void BM_ChartBoxes(benchmark::State &state)
{
    CPaintedChart &painted = paintedChart();
    if (!painted.ready) {
        state.SkipWithError("the chart could not be made");
        return;
    }
    CDRect extent = painted.rects.front();
    for (const CDRect &r : painted.rects)
        extent = CDRect(std::min(extent.left, r.left), std::min(extent.top, r.top),
                        std::max(extent.right, r.right), std::max(extent.bottom, r.bottom));
    extent.InflateRect(0.2, 0.2);
    const int tileW = 3840, tileH = 2160;
    const double tileInchesX = tileW / 96.0, tileInchesY = tileH / 96.0;
    const int tilesX = int(std::ceil(extent.Width() / tileInchesX));
    const int tilesY = int(std::ceil(extent.Height() / tileInchesY));
    QImage image(tileW, tileH, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    const auto tileLeft = [&](int t) { return extent.left + (t % tilesX) * tileInchesX; };
    const auto tileTop = [&](int t) { return extent.top + (t / tilesX) * tileInchesY; };
    // The peer's boxes per tile.
    std::vector<std::vector<std::size_t>> onTile(std::size_t(tilesX * tilesY));
    for (std::size_t i = 0; i < painted.rects.size(); ++i) {
        CDRect r = painted.rects[i];
        r.OffsetRect(CDPoint(-extent.left, -extent.top));
        for (int ty = std::max(0, int(r.top / tileInchesY));
             ty <= int(r.bottom / tileInchesY) && ty < tilesY; ++ty)
            for (int tx = std::max(0, int(r.left / tileInchesX));
                 tx <= int(r.right / tileInchesX) && tx < tilesX; ++tx)
                onTile[std::size_t(ty * tilesX + tx)].push_back(i);
    }

    CZTGroupBox *root = painted.chart->GetRootGroupBox();
    double drawn = 0, peer = 0, fills = 0;
    for (auto _ : state) {
        auto start = ChartBoxesClock::now();
        for (int t = 0; t < tilesX * tilesY; ++t) {
            image.fill(Qt::white);
            zt::gfx::QtCanvas canvas(image);
            canvas.setPageUnit(zt::gfx::PageUnit::Inch);
            canvas.setWorldTransform(zt::gfx::Matrix::translation(-tileLeft(t), -tileTop(t)));
            CViewInfo view(1.0);
            for (const int layer : {int(zrlShadows), int(zrlBoxes)}) {
                view.SetRenderLayer(layer);
                root->Render(&canvas, &view);
            }
        }
        drawn = std::chrono::duration<double, std::milli>(ChartBoxesClock::now() - start).count();

        start = ChartBoxesClock::now();
        for (int t = 0; t < tilesX * tilesY; ++t)
            image.fill(Qt::white);
        fills = std::chrono::duration<double, std::milli>(ChartBoxesClock::now() - start).count();

        start = ChartBoxesClock::now();
        for (int t = 0; t < tilesX * tilesY; ++t) {
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(96, 96);
            painter.translate(-tileLeft(t), -tileTop(t));
            for (const std::size_t i : onTile[std::size_t(t)]) {
                const CDRect &r = painted.rects[i];
                const QRectF rect(r.left, r.top, r.Width(), r.Height());
                painter.fillRect(rect, QColor(0xFF, 0xF0, 0xC0));
                painter.setPen(QPen(QColor(0x00, 0x20, 0x80), 1.0 / 72));
                painter.drawRect(rect);
            }
        }
        peer = std::chrono::duration<double, std::milli>(ChartBoxesClock::now() - start).count();
    }
    const double boxes = double(painted.rects.size());
    state.counters["boxes"] = boxes;
    state.counters["tiles"] = double(tilesX * tilesY);
    state.counters["drawn_ms"] = drawn;
    state.counters["us_per_box"] = boxes > 0 ? drawn * 1000 / boxes : 0;
    state.counters["tile_fills_ms"] = fills;
    state.counters["peer_ms"] = peer;
    state.counters["ratio_to_peer"] = peer > 0 ? drawn / peer : 0;
}
BENCHMARK(BM_ChartBoxes)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
