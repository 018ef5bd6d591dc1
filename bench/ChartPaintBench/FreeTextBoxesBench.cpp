// Free rich-text boxes on a chart page: 1,000 text boxes (each a label drawing bound to the
// page, as the user's edits make them) on the chart of a small generated organisation, in a
// grid of 40 columns, each with a distinct text of two or three rich runs in one of the nine
// alignments, a third of them too small for their text (they grow to it in the first layout
// and write the grown size to their drawing).
// Timed (BM_FreeTextBoxes): every free box laid out (sized to its text, its real text
// rectangle and text offset found, placed at its anchor and kept on the chart) as every layout
// after the chart's first lays them out, and drawn (frame, fill and rich text) into a raster of
// the whole page at zoom 1. Target: under 300 ms. The peer is plain QPainter filling and
// framing the same rectangles and drawing the same texts, plain and word-wrapped, with the same
// font; the ratio is printed. Also timed: a new chart made from the model, built and laid out
// whole by its Init (the free boxes measured afresh) and drawn (BM_FreeTextBoxesFirstPass), and
// the first chart of the process, in which the small boxes grow (process_first_*).

#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Chart/ChartFreeObjectLayout.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using FreeTextClock = std::chrono::steady_clock;

constexpr int freeTextBoxes = 1000;
constexpr int freeTextColumns = 40;
constexpr double freeTextPitchX = 1.5, freeTextPitchY = 0.8;
constexpr double freeTextPageWidth = 0.25 + freeTextColumns * freeTextPitchX;
constexpr double freeTextPageHeight = 0.25 + (freeTextBoxes / freeTextColumns) * freeTextPitchY;

struct CFreeTextPage
{
    kvx::bench::GeneratedOrganisation organisation{20, false};
    XPtr<XChSubChart> subChart;
    std::vector<XPtr<CDrawing>> drawings;
    std::vector<QString> plainTexts; ///< the peer's texts
    std::vector<QRectF> rects;       ///< the peer's rectangles (inches)
    std::vector<int> flags;          ///< the peer's alignments
    bool ready = false;

    CFreeTextPage()
    {
        if (!organisation.Built())
            return;
        auto *page = dynamic_cast<CChart *>(organisation.generator->Charts().front());
        auto *owner = dynamic_cast<XChart *>(
            static_cast<XDataUnknown *>(organisation.generator->Charts().front()));
        if (!page || !owner || !owner->GetChartSubChart(&subChart) || !subChart)
            return;
        static const char *subjects[] = {"Budget review",     "Hiring plan", "Office move",
                                         "Quarterly targets", "Training",    "Audit findings",
                                         "Vendor contracts"};
        static const std::uint8_t alignments[] = {
            CTextStyle::alignTop,
            CTextStyle::alignTop | CTextStyle::alignCenter,
            CTextStyle::alignTop | CTextStyle::alignRight,
            CTextStyle::alignMiddle,
            CTextStyle::alignMiddle | CTextStyle::alignCenter,
            CTextStyle::alignMiddle | CTextStyle::alignRight,
            CTextStyle::alignBottom,
            CTextStyle::alignBottom | CTextStyle::alignCenter,
            CTextStyle::alignBottom | CTextStyle::alignRight,
        };
        CProject *project = organisation.project.Get();
        for (int i = 0; i < freeTextBoxes; ++i) {
            XPtr<CDrawing> made;
            CChart::NewDrawing request;
            request.out = &made;
            request.binding = subChart.Get();
            if (page->AddDrawing(request) < 0 || !made)
                return;
            const double x = 0.25 + (i % freeTextColumns) * freeTextPitchX;
            const double y = 0.25 + (i / freeTextColumns) * freeTextPitchY;
            // Every third box is too small for its text and grows to it.
            const double height = i % 3 == 2 ? 0.2 : 0.6;
            const QString subject = QString::fromLatin1(subjects[i % 7]);
            const QString rtf =
                i % 2 ? QStringLiteral("{\\rtf1 \\b %1\\b0  for team %2}").arg(subject).arg(i)
                      : QStringLiteral("{\\rtf1 Note %1: \\i %2\\i0 , see "
                                       "\\b page %3\\b0}")
                            .arg(i)
                            .arg(subject)
                            .arg(i % 50 + 1);
            {
                CDoingScope step(project);
                const std::int16_t type = CDrawing::typeLabel;
                made->SetFieldValue(CDrawing::tagType, &type, 0);
                made->SetRect(CDRect(x, y, x + 1.3, y + height));
                XPropAuto<CBoxStyleProp> box(CBoxStyle::AllMembers);
                box.m_shape = i % 4 == 3 ? bsRoundRect : bsRectangle;
                box.m_background.m_type = bkSimple;
                box.m_background.m_color = 0xE0F8FF - std::uint32_t(i % 5) * 0x100800;
                box.m_background.m_flags = 64;
                box.m_borderStyle = brSingle;
                box.m_borderColor = 0x802000;
                box.m_borderPattern = lsSolid;
                made->SetProp(&box);
                XPropAuto<CTextStyleProp> text(CTextStyle::mAlignment);
                text.m_alignment = alignments[i % 9];
                made->SetProp(&text);
                XVariant value;
                value.SetText(rtf);
                made->SetValue(value);
            }
            drawings.push_back(made);
            plainTexts.push_back(i % 2 ? QStringLiteral("%1 for team %2").arg(subject).arg(i)
                                       : QStringLiteral("Note %1: %2, see page %3")
                                             .arg(i)
                                             .arg(subject)
                                             .arg(i % 50 + 1));
            rects.emplace_back(x, y, 1.3, 0.6);
            const std::uint8_t a = alignments[i % 9];
            int flag = Qt::TextWordWrap;
            flag |= (a & 0x6) == CTextStyle::alignCenter  ? Qt::AlignHCenter
                    : (a & 0x6) == CTextStyle::alignRight ? Qt::AlignRight
                                                          : Qt::AlignLeft;
            flag |= (a & 0x18) == CTextStyle::alignMiddle   ? Qt::AlignVCenter
                    : (a & 0x18) == CTextStyle::alignBottom ? Qt::AlignBottom
                                                            : Qt::AlignTop;
            flags.push_back(flag);
        }
        ready = true;
    }
    ~CFreeTextPage()
    {
        drawings.clear();
        subChart.Release();
    }
};

CFreeTextPage &freeTextPage()
{
    static CFreeTextPage input;
    return input;
}

QImage freeTextRaster()
{
    QImage image(int(freeTextPageWidth * 96) + 1, int(freeTextPageHeight * 96) + 1,
                 QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
}

/// The chart made from the model (its free-object list holds the text boxes) and laid out
/// whole by its Init, the free boxes with it; answers the milliseconds it took.
std::unique_ptr<CTessarin> freeTextChart(CFreeTextPage &input, double &milliseconds)
{
    const auto start = FreeTextClock::now();
    auto chart = std::make_unique<CTessarin>(input.subChart.Get());
    chart->Init();
    milliseconds = std::chrono::duration<double, std::milli>(FreeTextClock::now() - start).count();
    chart->Geometry().SetSize(CDSize(freeTextPageWidth, freeTextPageHeight));
    return chart;
}

/// Every free box drawn (frame, fill, text) into the raster of the whole page at zoom 1;
/// answers the milliseconds it took.
double freeTextDraw(CTessarin &chart, QImage &image)
{
    image.fill(Qt::white);
    const auto start = FreeTextClock::now();
    {
        zt::gfx::QtCanvas canvas(image);
        CViewInfo view(1.0);
        chart.InitGraphics(canvas, nullptr, &view);
        chart.DrawFreeObjects(&canvas, &view);
    }
    return std::chrono::duration<double, std::milli>(FreeTextClock::now() - start).count();
}

/// The free boxes laid out again, as every layout after the chart's first lays them out.
double freeTextLayOut(CTessarin &chart)
{
    const auto start = FreeTextClock::now();
    chart.LayoutSteps().FreeObjectLayout().LayoutNonAnchoredObjects(false);
    return std::chrono::duration<double, std::milli>(FreeTextClock::now() - start).count();
}

/// The first chart of the process: nothing laid out before, the small boxes grow to their
/// texts (and write their sizes to the model).
struct CFreeTextProcessFirst
{
    double init = 0, draw = 0;
};
const CFreeTextProcessFirst &freeTextProcessFirst(CFreeTextPage &input)
{
    static const CFreeTextProcessFirst first = [&] {
        CFreeTextProcessFirst out;
        QImage image = freeTextRaster();
        std::unique_ptr<CTessarin> chart = freeTextChart(input, out.init);
        out.draw = freeTextDraw(*chart, image);
        return out;
    }();
    return first;
}

void BM_FreeTextBoxes(benchmark::State &state)
{
    CFreeTextPage &input = freeTextPage();
    if (!input.ready) {
        state.SkipWithError("the page of free text boxes could not be made");
        return;
    }
    const CFreeTextProcessFirst &first = freeTextProcessFirst(input);
    double init = 0;
    std::unique_ptr<CTessarin> chart = freeTextChart(input, init);
    if (chart->Items().GetFreeObjList().GetCount() != freeTextBoxes) {
        state.SkipWithError("the chart does not hold every text box");
        return;
    }
    QImage image = freeTextRaster();
    double layout = 0, draw = 0;
    for (auto _ : state) {
        layout = freeTextLayOut(*chart);
        draw = freeTextDraw(*chart, image);
    }
    // The peer: the same rectangles filled and framed, the same texts drawn plain.
    double peer = 0;
    {
        image.fill(Qt::white);
        const auto start = FreeTextClock::now();
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(13);
        painter.setFont(font);
        for (std::size_t i = 0; i < input.rects.size(); ++i) {
            const QRectF &r = input.rects[i];
            const QRectF pixels(r.x() * 96, r.y() * 96, r.width() * 96, r.height() * 96);
            painter.fillRect(pixels, QColor(0xFF, 0xF8, 0xE0));
            painter.setPen(QPen(QColor(0x00, 0x20, 0x80), 1));
            painter.drawRect(pixels);
            painter.setPen(Qt::black);
            painter.drawText(pixels.adjusted(2.7, 2.7, -2.7, -2.7), input.flags[i],
                             input.plainTexts[i]);
        }
        painter.end();
        peer = std::chrono::duration<double, std::milli>(FreeTextClock::now() - start).count();
    }
    state.counters["boxes"] = double(chart->Items().GetFreeObjList().GetCount());
    state.counters["layout_ms"] = layout;
    state.counters["draw_ms"] = draw;
    state.counters["process_first_init_ms"] = first.init;
    state.counters["process_first_draw_ms"] = first.draw;
    state.counters["peer_ms"] = peer;
    state.counters["ratio_to_peer"] = peer > 0 ? (layout + draw) / peer : 0;
}
BENCHMARK(BM_FreeTextBoxes)->Unit(benchmark::kMillisecond)->Iterations(10);

/// A new chart made from the model each time: built and laid out whole by Init (the small
/// tree, the free boxes measured afresh), then drawn.
void BM_FreeTextBoxesFirstPass(benchmark::State &state)
{
    CFreeTextPage &input = freeTextPage();
    if (!input.ready) {
        state.SkipWithError("the page of free text boxes could not be made");
        return;
    }
    freeTextProcessFirst(input);
    QImage image = freeTextRaster();
    std::unique_ptr<CTessarin> chart;
    double init = 0, draw = 0;
    for (auto _ : state) {
        state.PauseTiming();
        chart.reset();
        state.ResumeTiming();
        chart = freeTextChart(input, init);
        draw = freeTextDraw(*chart, image);
    }
    state.counters["boxes"] = double(chart->Items().GetFreeObjList().GetCount());
    state.counters["init_ms"] = init;
    state.counters["draw_ms"] = draw;
}
BENCHMARK(BM_FreeTextBoxesFirstPass)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
