// Chart drawing over a generated organisation of 100,000 boxes: one line of text per box
// (its id, level and a title) and one styled line (a reporting line between boxes, a tenth of
// an inch to an inch long) per box for 10,000 of them.
// Targets: the 100,000 distinct one-line texts measured under 600 ms, and measured again from
// the kept results in a tenth of that; 10,000 styled lines (dashed and dotted, with drop
// shadows, a tenth with arrows) drawn to a 1920 x 1080 raster under 60 ms. The peer is plain
// QPainter drawing the same strokes (shadow and line) with the same pens and no styling logic;
// the ratio is printed as a counter.
// Boxes: 10,000 boxes of a generated organisation, cycling through every shape code, border
// style and shadow kind, painted layer by layer (shadows, then boxes) at zoom 1 into the
// 3840 x 2160 tiles that cover the chart, under 1 s; the time per box is printed, and the
// ratio to plain QPainter filling and stroking the same rectangles into the same tiles.

#include "../Support/GeneratedOrganisation.h"
#include "../Support/GuiBenchmarkMain.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Platform/Canvas/TextMeasurer.h"
#include "Tessarin/BoxStyles/ZTBoxShadow.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Drawing/LineDrawing.h"
#include "Tessarin/Drawing/TextDrawing.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

struct CPaintInput
{
    std::vector<QString> texts;
    struct Line
    {
        CDPoint from, to;
        int kind;
        bool arrow;
    };
    std::vector<Line> lines;
};

const CPaintInput &paintInput()
{
    static const CPaintInput input = [] {
        CPaintInput out;
        kvx::bench::GeneratedOrganisation organisation(100000, false);
        if (!organisation.Built())
            return out;
        static const char *titles[] = {"Head of Finance", "Regional Manager", "Team Lead",
                                       "Assistant", "Engineer", "Controller", "Buyer"};
        std::mt19937 random(20261219);
        const auto &boxes = organisation.generator->Boxes();
        for (size_t i = 0; i < boxes.size(); ++i)
            out.texts.push_back(QStringLiteral("%1 %2 (%3)")
                                    .arg(QLatin1String(titles[i % 7]))
                                    .arg(boxes[i]->GetID())
                                    .arg(i % 13));
        // Reporting lines run across or down between boxes: from a tenth of an inch to an
        // inch long, anywhere on the 20 x 11.25 inch raster.
        std::uniform_real_distribution<double> x(0.1, 18.9), y(0.1, 10.1), length(0.1, 1.0);
        for (size_t i = 0; i < boxes.size() && out.lines.size() < 10000; ++i) {
            const CDPoint from(x(random), y(random));
            const double l = length(random);
            const CDPoint to = i % 2 ? CDPoint(from.x, from.y + l) : CDPoint(from.x + l, from.y);
            out.lines.push_back({from, to, i % 3 == 0 ? lsDotted : lsDashed, i % 10 == 0});
        }
        return out;
    }();
    return input;
}

CTextStyle benchTextStyle()
{
    CTextStyle style(CTextStyle::AllMembers);
    const QString face = QStringLiteral("Arial");
    for (int i = 0; i < face.size(); ++i)
        style.m_font.lfFaceName[i] = face[i].unicode();
    style.m_font.lfHeight = -10;
    style.m_font.lfWeight = 400;
    return style;
}

void BM_MeasureDistinctTexts(benchmark::State &state)
{
    const CPaintInput &input = paintInput();
    zt::gfx::TextMeasurer &measurer = CTextDrawing::Measurer();
    const CTextStyle style = benchTextStyle();
    const zt::gfx::FontSpec font = CTextDrawing::GetFont(style, 10);
    const zt::gfx::TextFormat format = CTextDrawing::GetStringFormat(style, nullptr, true, -1, false);
    double fresh = 0, kept = 0;
    for (auto _ : state) {
        measurer.clear();
        auto start = Clock::now();
        for (const QString &text : input.texts)
            benchmark::DoNotOptimize(measurer.measure(text, font, format));
        fresh = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        start = Clock::now();
        for (const QString &text : input.texts)
            benchmark::DoNotOptimize(measurer.measure(text, font, format));
        kept = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    state.counters["texts"] = double(input.texts.size());
    state.counters["fresh_ms"] = fresh;
    state.counters["kept_ms"] = kept;
    state.counters["kept_share"] = fresh > 0 ? kept / fresh : 0;
}
BENCHMARK(BM_MeasureDistinctTexts)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StyledLines(benchmark::State &state)
{
    const CPaintInput &input = paintInput();
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    CShadowStyle drop(CShadowStyle::AllMembers);
    drop.m_style = ssDrop;
    drop.m_offsetX = drop.m_offsetY = 0.03;
    drop.m_color = 0x808080;
    std::vector<CLineStyle> styles;
    for (const auto &line : input.lines) {
        CLineStyle style(CLineStyle::AllMembers);
        style.m_pattern = line.kind;
        style.m_width = 1.5 / 72;
        style.m_color = 0x203040;
        if (line.arrow)
            style.m_endArrow.m_kind = CArrowSpec::akArrow;
        styles.push_back(style);
    }
    double styled = 0, peer = 0;
    for (auto _ : state) {
        image.fill(Qt::white);
        auto start = Clock::now();
        {
            zt::gfx::QtCanvas canvas(image);
            canvas.setPageUnit(zt::gfx::PageUnit::Inch);
            for (size_t i = 0; i < input.lines.size(); ++i)
                CLineDrawing::DrawLine(&canvas, nullptr, input.lines[i].from, input.lines[i].to,
                                       styles[i], &drop, erShadowAndLine);
        }
        styled = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

        image.fill(Qt::white);
        start = Clock::now();
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(96, 96);
            for (size_t i = 0; i < input.lines.size(); ++i) {
                const auto &line = input.lines[i];
                for (int pass = 0; pass < 2; ++pass) {
                    QPen pen(pass ? QColor(0x40, 0x30, 0x20) : QColor(0x80, 0x80, 0x80), 1.5 / 72);
                    pen.setCapStyle(Qt::FlatCap);
                    pen.setDashPattern(line.kind == lsDotted ? QList<qreal>{1, 1} : QList<qreal>{3, 1});
                    painter.setPen(pen);
                    const double d = pass ? 0 : 0.03;
                    painter.drawLine(QPointF(line.from.x + d, line.from.y + d),
                                     QPointF(line.to.x + d, line.to.y + d));
                }
            }
        }
        peer = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    state.counters["lines"] = double(input.lines.size());
    state.counters["styled_ms"] = styled;
    state.counters["peer_ms"] = peer;
    state.counters["ratio_to_peer"] = peer > 0 ? styled / peer : 0;
}
BENCHMARK(BM_StyledLines)->Unit(benchmark::kMillisecond)->Iterations(3);

struct CBoxInput
{
    std::vector<CZTBoxStyle> styles;
    std::vector<CDRect> rects;
    double width = 0, height = 0; ///< the chart, inches
};

/// The boxes of a generated organisation in rows of 100, 1.4 by 0.7 inch on a pitch of 1.75
/// by 1 inch; each takes the next shape code, border style and shadow kind of the cycles.
const CBoxInput &boxInput()
{
    static const CBoxInput input = [] {
        CBoxInput out;
        kvx::bench::GeneratedOrganisation organisation(10000, false);
        if (!organisation.Built())
            return out;
        static const std::int32_t shapes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 100, 101, 102};
        const auto &boxes = organisation.generator->Boxes();
        for (size_t i = 0; i < boxes.size() && i < 10000; ++i) {
            CBoxStyle box(CBoxStyle::AllMembers);
            box.m_shape = shapes[i % 12];
            box.m_background.m_type = bkSimple;
            box.m_background.m_color = 0xC0F0FF - std::uint32_t(boxes[i]->GetID() % 7) * 0x10;
            box.m_background.m_flags = 64;
            box.m_borderStyle = std::int32_t(i % 13);
            box.m_borderColor = 0x802000;
            box.m_borderPattern = i % 5 == 4 ? lsDashed : lsSolid;
            CShadowStyle shadow(CShadowStyle::AllMembers);
            shadow.m_style = std::int32_t(i % (CZTBoxShadow::lastKind + 1));
            shadow.m_offsetX = shadow.m_offsetY = 0.05;
            shadow.m_direction = std::int32_t(i / 13 % 4);
            shadow.m_color = 0x909090;
            shadow.m_highlight = 0xF0F0F0;
            out.styles.emplace_back(box, shadow, nullptr);
            const double x = 0.2 + (i % 100) * 1.75, y = 0.2 + double(i / 100) * 1.0;
            out.rects.emplace_back(x, y, x + 1.4, y + 0.7);
        }
        out.width = 0.2 + 100 * 1.75;
        out.height = 0.2 + std::ceil(out.rects.size() / 100.0) * 1.0;
        return out;
    }();
    return input;
}

void BM_BoxStyles(benchmark::State &state)
{
    CBoxInput input = boxInput();
    const int tileW = 3840, tileH = 2160;
    const double tileInchesX = tileW / 96.0, tileInchesY = tileH / 96.0;
    const int tilesX = int(std::ceil(input.width / tileInchesX));
    const int tilesY = int(std::ceil(input.height / tileInchesY));
    QImage image(tileW, tileH, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    // The boxes each tile meets, shadows included.
    std::vector<std::vector<size_t>> onTile(size_t(tilesX * tilesY));
    for (size_t i = 0; i < input.rects.size(); ++i) {
        CDRect r = input.rects[i];
        r.InflateRect(0.2, 0.2);
        for (int ty = int(r.top / tileInchesY); ty <= int(r.bottom / tileInchesY) && ty < tilesY; ++ty)
            for (int tx = int(r.left / tileInchesX); tx <= int(r.right / tileInchesX) && tx < tilesX; ++tx)
                onTile[size_t(ty * tilesX + tx)].push_back(i);
    }
    double styled = 0, peer = 0, shadows = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        shadows = 0;
        for (int t = 0; t < tilesX * tilesY; ++t) {
            image.fill(Qt::white);
            zt::gfx::QtCanvas canvas(image);
            canvas.setPageUnit(zt::gfx::PageUnit::Inch);
            canvas.setWorldTransform(zt::gfx::Matrix::translation(-(t % tilesX) * tileInchesX,
                                                                  -(t / tilesX) * tileInchesY));
            CViewInfo view(1.0);
            for (const int layer : {int(zrlShadows), int(zrlBoxes)}) {
                const auto layerStart = Clock::now();
                view.SetRenderLayer(layer);
                for (const size_t i : onTile[size_t(t)])
                    input.styles[i].Draw(canvas, &view, input.rects[i], true);
                if (layer == zrlShadows)
                    shadows += std::chrono::duration<double, std::milli>(Clock::now() -
                                                                         layerStart)
                                   .count();
            }
        }
        styled = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

        start = Clock::now();
        for (int t = 0; t < tilesX * tilesY; ++t) {
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(96, 96);
            painter.translate(-(t % tilesX) * tileInchesX, -(t / tilesX) * tileInchesY);
            for (const size_t i : onTile[size_t(t)]) {
                const CDRect &r = input.rects[i];
                const QRectF rect(r.left, r.top, r.Width(), r.Height());
                painter.fillRect(rect, QColor(0xFF, 0xF0, 0xC0));
                painter.setPen(QPen(QColor(0x00, 0x20, 0x80), input.styles[i].GetBorderWidth()));
                painter.drawRect(rect);
            }
        }
        peer = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    const double boxes = double(input.rects.size());
    state.counters["boxes"] = boxes;
    state.counters["tiles"] = double(tilesX * tilesY);
    state.counters["styled_ms"] = styled;
    state.counters["us_per_box"] = boxes > 0 ? styled * 1000 / boxes : 0;
    state.counters["shadow_layer_ms"] = shadows;
    state.counters["peer_ms"] = peer;
    state.counters["ratio_to_peer"] = peer > 0 ? styled / peer : 0;
}
BENCHMARK(BM_BoxStyles)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return kvx::bench::RunGuiBenchmarks(argc, argv);
}
