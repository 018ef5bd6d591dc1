// Painting whole charts of generated organisations with persons, the boxes showing a title
// label over the person's surname and department, the reporting lines drawn with the line
// formats a user's first line format makes, a box in every 25 selected (its marks drawn over
// the chart), and the page lines shown: everything the chart's Render and the view's
// selection marks draw.
// Targets: the whole chart of 10,000 boxes painted at zoom 1 into the 3840 x 2160 tiles that
// cover it under 2 s; one 1920 x 1080 view of about 200 boxes of the 100,000-box chart
// repainted under 16 ms. Each tile and the view are painted with their rectangle as the
// clip, so that the chart takes only the elements its spatial index finds there; the paint
// of the view is timed too with the index off (the whole tree walked). The peer is plain
// QPainter filling and framing the same box rectangles and writing the same texts in them
// (the labels' captions with their tags filled in, the fields' values; in an 8-point font at
// the zoom, in device pixels) into the same tiles; the ratio is printed.
// BM_WholeChartZoomed/zoom:<%>: the same 10,000 boxes with their texts at zoom 0.08, 0.10 or
// 0.25 into the 3840 x 2160 tiles that show a box (34, 43 and 106 of them), where the peer's
// time goes to the boxes and texts more than to filling tiles (target under 150 ms and at most
// 1.5 times the peer).
// BM_WholeChartZoomedFullHd/zoom:<%>: the same at zoom 0.07 or 0.08 into the 1920 x 1080 tiles
// that show a box (60 and 68 of them, one row): the chart is far wider than high, so the big
// tiles are mostly empty raster that the peer fills; here the peer fills half as much (same
// targets).
// The tiled rows time a warm paint: chart_ms is the last of the rounds over the tiles, each
// tile finding what the round before read and laid out (the model unchanged, one paint
// epoch); first_round_ms is the first round, which reads and lays out every box's texts.
// Every row prints `boxes` and `text_share` (the share of boxes showing a text); the view's
// repaint prints `first_ms` (the first paint, which makes what later paints keep) beside
// `median_ms` and `mean_ms` of the warm paints.

// The test header relies on what the tests' precompiled header brings.
#include "../../Source/Tessarin/tests/BoxSizingSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/BoxContent/ZTSubBox.h"
#include "Tessarin/BoxContent/ZTSubBoxLayoutInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/SelectionInfo.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/Views/LayoutInfo.h"
#include "Tessarin/Views/ViewInfo.h"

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
using Clock = std::chrono::steady_clock;

/// What the peer draws for one box: its rectangle and its texts in their rectangles.
struct SPeerBox
{
    CDRect rect;
    std::vector<std::pair<CDRect, QString>> texts;
};

/// The organisation with its content layouts, lines, look, page lines; laid out and measured.
struct SPaintedChart
{
    test::boxsizing::CSizedOrganisation sized;
    std::unique_ptr<CTessarin> chart;
    CZTSelection selection;
    std::vector<CZTBox *> selected;
    std::vector<SPeerBox> peer;
    CDRect whole;
    bool ready = false;

    explicit SPaintedChart(int boxes)
        : sized(boxes)
    {
        if (!sized.ready ||
            !sized.Apply([](int) { return std::uint32_t(poFixedSize); }, CDSize(1.9, 0.8)))
            return;
        CProject &project = *sized.org.project;
        {
            CDoingScope step(&project);
            for (CPosition *position : sized.org.generator->Boxes()) {
                XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
                look.m_shape = bsRectangle;
                look.m_background.SetType(bkSimple);
                look.m_background.m_color = 0xC0F0C0;
                look.m_borderStyle = brSingle;
                look.m_borderColor = 0x404040;
                position->SetProp(&look);
            }
        }
        XPropAuto<CProjectStyleProp> pageLines(CProjectStyle::mShowPageLines);
        pageLines.m_showPageLines = 1;
        project.ExecuteCommand(XCommand(static_cast<XChProject *>(&project), &pageLines));
        project.ClearHistory(true, true);

        chart = std::make_unique<CTessarin>(sized.org.subChart.Get());
        chart->Init();
        // The boxes measured with their fields where the layout run has not measured them.
        bool measured = false;
        chart->ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (CZTBox *box = node->AsBox(); box && box->GetBoxLayoutInfo())
                    *static_cast<bool *>(data) = true;
            },
            0, &measured);
        if (!measured) {
            CLayoutInfo info;
            test::boxsizing::measureChart(*chart, info);
        }
        whole = chart->Geometry().GetChartRect(false);
        const std::vector<CZTBox *> all = test::boxsizing::boxesOf(*chart);
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (i % 25 == 7) {
                selection.AddElement(all[i]);
                selected.push_back(all[i]);
            }
            SPeerBox box{all[i]->GetRect(false), {}};
            peerTexts(*all[i], all[i]->GetBoxLayoutInfo(), box, 0);
            peer.push_back(std::move(box));
        }
        ready = !all.empty();
    }

    /// The share of the boxes that show a text.
    double TextShare() const
    {
        const auto showing = std::count_if(peer.begin(), peer.end(),
                                           [](const SPeerBox &box) { return !box.texts.empty(); });
        return peer.empty() ? 0.0 : double(showing) / double(peer.size());
    }

    static void peerTexts(CZTBox &box, CZTBoxLayoutInfo *info, SPeerBox &out, int depth)
    {
        if (!info)
            return;
        for (CZTBoxElement *element : info->GetElementList()) {
            if (!element)
                continue;
            if (element->GetType() == zteSubBox && depth == 0) {
                peerTexts(box, static_cast<CZTSubBox *>(element)->GetSubBoxLayoutInfo(), out, 1);
            } else if (element->GetType() == zteField) {
                auto *field = static_cast<CZTField *>(element);
                out.texts.emplace_back(box.GetFieldRect(field), field->GetFieldValueText(false));
            } else if (element->GetType() == zteLabel) {
                auto *label = static_cast<CZTLabel *>(element);
                // The caption with its tags filled in, as the label draws it.
                QString text;
                if (kvxl6::ILSItem *item = label->GetLSItem6())
                    item->GetCaption(text);
                label->GetLabelText(text);
                out.texts.emplace_back(box.GetFieldRect(label), text);
            }
        }
    }

    /// The chart as the view paints the part `area` (chart inches) at `zoom` into `image`:
    /// Render with the area as the clip, then the marks of the selected boxes there.
    void paint(QImage &image, const CDRect &area, double zoom)
    {
        zt::gfx::QtCanvas canvas(image);
        // The tile's image is used again: cleared to white before the chart draws on it (a
        // page background over the whole tile takes the clear's place), only where the paint
        // before drew when the image is as that paint left it.
        canvas.clearFirst(Qt::white, zt::gfx::ClearScope::DrawnSinceLast);
        canvas.setPageUnit(zt::gfx::PageUnit::Inch);
        canvas.setWorldTransform(
            zt::gfx::Matrix(zoom, 0, 0, zoom, -area.left * zoom, -area.top * zoom));
        CViewInfo view(zoom, &selection);
        view.SetClipRect(area);
        chart->Render(&canvas, &view);
        for (CZTBox *box : selected) {
            CDRect reach = box->GetRect(false);
            reach.InflateRect(0.2, 0.2);
            if (!reach.Intersects(area))
                continue;
            CSelectionInfo info(&selection);
            if (box->GetSelInfo(info))
                chart->DrawSelRect(&canvas, &view, info, box);
        }
    }

    /// The peer: the same rectangles filled and framed and the same texts written plainly. The
    /// rectangles are drawn in inches under the painter's scale; the texts in device pixels, in
    /// an 8-point font at the zoom: a font a fraction of a unit high under a scaled painter
    /// leaves no glyph on the raster at any zoom, which timed texts that were never drawn.
    void paintPeer(QImage &image, const CDRect &area, double zoom) const
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QTransform inches = QTransform::fromTranslate(-area.left, -area.top) *
                                  QTransform::fromScale(96 * zoom, 96 * zoom);
        painter.setTransform(inches);
        const QPen frame(QColor(0x40, 0x40, 0x40), 1.0 / 96);
        std::vector<const SPeerBox *> shown;
        for (const SPeerBox &box : peer) {
            CDRect reach = box.rect;
            reach.InflateRect(0.1, 0.1);
            if (!reach.Intersects(area))
                continue;
            shown.push_back(&box);
            const QRectF rect(box.rect.left, box.rect.top, box.rect.Width(), box.rect.Height());
            painter.fillRect(rect, QColor(0xC0, 0xF0, 0xC0));
            painter.setPen(frame);
            painter.drawRect(rect);
        }
        painter.resetTransform();
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(8.0 * zoom); // the raster's 96 dots an inch
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (const SPeerBox *box : shown)
            for (const auto &[at, text] : box->texts)
                painter.drawText(inches.mapRect(QRectF(at.left, at.top, at.Width(), at.Height())),
                                 Qt::AlignCenter | Qt::TextSingleLine, text);
    }
};

/// The painted chart of `boxes` boxes, made once for the rows that paint it.
SPaintedChart &scalePaintedChart(int boxes)
{
    static std::map<int, std::unique_ptr<SPaintedChart>> made;
    auto &chart = made[boxes];
    if (!chart)
        chart = std::make_unique<SPaintedChart>(boxes);
    return *chart;
}

double scaleMsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The 10,000-box chart painted at `zoom` into the tiles of `tileW` x `tileH` pixels that show
/// a box, beside the peer painting the same tiles.
void scaleChartInTiles(benchmark::State &state, double zoom, int tileW = 3840, int tileH = 2160)
{
    SPaintedChart &painted = scalePaintedChart(10000);
    if (!painted.ready) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    const double tileX = tileW / 96.0 / zoom, tileY = tileH / 96.0 / zoom;
    // The tiles over the boxes (the chart's rectangle keeps the page's proportions and is
    // mostly empty), those that show a box.
    CDRect whole = painted.peer.front().rect;
    for (const SPeerBox &box : painted.peer)
        whole.UnionRect(box.rect);
    whole.InflateRect(0.5, 0.5);
    const int tilesX = int(std::ceil(whole.Width() / tileX));
    const int tilesY = int(std::ceil(whole.Height() / tileY));
    QImage image(tileW, tileH, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    auto tile = [&](int t) {
        const double x = whole.left + (t % tilesX) * tileX, y = whole.top + (t / tilesX) * tileY;
        return CDRect(x, y, x + tileX, y + tileY);
    };
    std::vector<int> shown;
    for (int t = 0; t < tilesX * tilesY; ++t)
        if (std::any_of(painted.peer.begin(), painted.peer.end(),
                        [&](const SPeerBox &box) { return box.rect.Intersects(tile(t)); }))
            shown.push_back(t);
    // The first paint makes what later paints keep (measured texts, the index).
    painted.paint(image, tile(0), zoom);
    // The time of the last round: a warm paint, each tile finding the texts, styles and
    // laid-out lines the round before kept (the model unchanged: the same paint epoch). The
    // first round, which reads and lays out every text but the first tile's, is printed too.
    double ms = 0, peer = 0, first = -1;
    for (auto _ : state) {
        auto start = Clock::now();
        for (const int t : shown)
            painted.paint(image, tile(t), zoom);
        ms = scaleMsSince(start);
        if (first < 0)
            first = ms;
        start = Clock::now();
        for (const int t : shown)
            painted.paintPeer(image, tile(t), zoom);
        peer = scaleMsSince(start);
    }
    if (zoom == 1.0)
        image.save(QStringLiteral("/tmp/zt-chart-paint-tile.png"));
    // For comparing two builds pixel for pixel: every tile painted again, untimed,
    // into the folder ZT_PAINT_TILES_DIR names (the zoom in the name but at zoom 1).
    if (const QString folder = qEnvironmentVariable("ZT_PAINT_TILES_DIR"); !folder.isEmpty())
        for (std::size_t i = 0; i < shown.size(); ++i) {
            painted.paint(image, tile(shown[i]), zoom);
            QString name = zoom == 1.0 ? QStringLiteral("/tile-%1.png").arg(shown[i])
                                       : QStringLiteral("/tile-%1-zoom-%2.png")
                                             .arg(shown[i])
                                             .arg(int(std::lround(zoom * 100)));
            if (tileW != 3840 || tileH != 2160)
                name.insert(name.size() - 4, QStringLiteral("-%1x%2").arg(tileW).arg(tileH));
            image.save(folder + name);
        }
    state.counters["boxes"] = double(painted.peer.size());
    state.counters["text_share"] = painted.TextShare();
    state.counters["tiles"] = double(shown.size());
    state.counters["zoom"] = zoom;
    state.counters["tile_width"] = tileW;
    state.counters["tile_height"] = tileH;
    state.counters["chart_inches_wide"] = whole.Width();
    state.counters["chart_ms"] = ms;
    state.counters["first_round_ms"] = first;
    state.counters["peer_ms"] = peer;
    state.counters["ratio_to_peer"] = peer > 0 ? ms / peer : 0;
}

void BM_WholeChartInTiles(benchmark::State &state)
{
    scaleChartInTiles(state, 1.0);
}
BENCHMARK(BM_WholeChartInTiles)->Unit(benchmark::kMillisecond)->Iterations(2);

/// The same chart at a smaller zoom, in fewer tiles: the boxes and their texts are what the
/// time goes to, not filling the tiles.
void BM_WholeChartZoomed(benchmark::State &state)
{
    scaleChartInTiles(state, double(state.range(0)) / 100.0);
}
BENCHMARK(BM_WholeChartZoomed)
    ->ArgName("zoom")
    ->Arg(8)
    ->Arg(10)
    ->Arg(25)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

/// The same chart with its texts at the smallest zooms that draw them, into full-HD tiles:
/// the chart is one row of tiles high and fills only their top, and the smaller tiles leave
/// less empty raster for the peer to fill, so more of its time goes to the boxes and texts.
void BM_WholeChartZoomedFullHd(benchmark::State &state)
{
    scaleChartInTiles(state, double(state.range(0)) / 100.0, 1920, 1080);
}
BENCHMARK(BM_WholeChartZoomedFullHd)
    ->ArgName("zoom")
    ->Arg(7)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_ZoomedViewRepaint(benchmark::State &state)
{
    SPaintedChart &painted = scalePaintedChart(int(state.range(0)));
    if (!painted.ready) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    // The zoom at which the view round a box of the lower levels (the chart's dense part)
    // shows about 200 boxes.
    std::vector<CDRect> rects;
    for (const SPeerBox &box : painted.peer)
        rects.push_back(box.rect);
    std::nth_element(rects.begin(), rects.begin() + std::ptrdiff_t(rects.size() / 2), rects.end(),
                     [](const CDRect &a, const CDRect &b) { return a.left < b.left; });
    const CDRect &centre = rects[rects.size() / 2];
    const CDPoint middle((centre.left + centre.right) / 2, (centre.top + centre.bottom) / 2);
    double zoom = 1.0;
    auto viewAt = [&](double z) {
        const double w = 1920 / 96.0 / z, h = 1080 / 96.0 / z;
        return CDRect(middle.x - w / 2, middle.y - h / 2, middle.x + w / 2, middle.y + h / 2);
    };
    auto shown = [&](const CDRect &area) {
        int count = 0;
        for (const SPeerBox &box : painted.peer)
            count += box.rect.Intersects(area) ? 1 : 0;
        return count;
    };
    for (int round = 0; round < 4; ++round) {
        const int count = shown(viewAt(zoom));
        if (count == 0)
            zoom /= 2;
        else
            zoom *= std::sqrt(double(count) / 200.0);
    }
    const CDRect area = viewAt(zoom);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    // The first paint makes what later paints keep (measured texts, the index): the
    // process's first round, printed beside the warm rounds.
    auto firstStart = Clock::now();
    painted.paint(image, area, zoom);
    const double first = scaleMsSince(firstStart);
    double total = 0;
    std::vector<double> rounds;
    for (auto _ : state) {
        const auto start = Clock::now();
        painted.paint(image, area, zoom);
        const double ms = scaleMsSince(start);
        total += ms;
        rounds.push_back(ms);
    }
    std::sort(rounds.begin(), rounds.end());
    image.save(QStringLiteral("/tmp/zt-chart-paint-view.png"));
    const double mean = state.iterations() ? total / double(state.iterations()) : 0;
    painted.chart->SetHitTestIndexEnabled(false);
    auto start = Clock::now();
    painted.paint(image, area, zoom);
    const double walked = scaleMsSince(start);
    painted.chart->SetHitTestIndexEnabled(true);
    double peer = 1e9;
    for (int i = 0; i < 5; ++i) {
        start = Clock::now();
        painted.paintPeer(image, area, zoom);
        peer = std::min(peer, scaleMsSince(start));
    }
    state.counters["boxes"] = double(painted.peer.size());
    state.counters["text_share"] = painted.TextShare();
    state.counters["first_ms"] = first;
    state.counters["median_ms"] = rounds.empty() ? 0.0 : rounds[rounds.size() / 2];
    state.counters["shown"] = double(shown(area));
    state.counters["zoom"] = zoom;
    state.counters["mean_ms"] = mean;
    state.counters["best_ms"] = rounds.empty() ? 0.0 : rounds.front();
    state.counters["whole_walk_ms"] = walked;
    state.counters["peer_ms"] = peer;
    state.counters["ratio_to_peer"] = peer > 0 ? mean / peer : 0;
}
BENCHMARK(BM_ZoomedViewRepaint)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

} // namespace
