// Rich text over a generated organisation of 10,000 boxes.
// Targets: 10,000 header texts (three runs and two tags each, made from the boxes' ids) read,
// their tags exposed for the chart and measured, under 1 s in all; 100,000 label texts with
// plain tags (sub-chart name and page number) expanded under 100 ms. The reading is also run
// beside Qt's own HTML reader filling the same document with the same three runs; the ratio is
// printed as a counter.

#include "../Support/GeneratedOrganisation.h"
#include "../Support/GuiBenchmarkMain.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/RichText/RtfReader.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/AutoText/AutoText.h"
#include "Tessarin/AutoText/HFExpansion.h"
#include "Tessarin/RichText/RichHelper.h"

#include <QtGui/QTextDocument>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

QString benchTag(EAutoTextTag tag)
{
    QString out;
    GetTagString(tag, out);
    return out;
}

struct CRichInput
{
    std::unique_ptr<kvx::bench::GeneratedOrganisation> organisation;
    XPtr<XChSubChart> subChart;
    std::vector<QString> headers;
    std::vector<QString> html;
    std::vector<QString> labels;
};

CRichInput &richInput()
{
    static CRichInput input = [] {
        CRichInput out;
        out.organisation = std::make_unique<kvx::bench::GeneratedOrganisation>(10000, false);
        if (!out.organisation->Built())
            return out;
        auto *chart = dynamic_cast<XChart *>(
            static_cast<XDataUnknown *>(out.organisation->generator->Charts().front()));
        if (chart)
            chart->GetChartSubChart(&out.subChart);
        QString page = benchTag(attPageNumber);
        page.replace(QChar(1), QStringLiteral("\\u1?"));
        QString pages = benchTag(attPages);
        pages.replace(QChar(1), QStringLiteral("\\u1?"));
        const auto &boxes = out.organisation->generator->Boxes();
        for (size_t i = 0; i < boxes.size(); ++i) {
            const QString id = QString::number(boxes[i]->GetID());
            out.headers.push_back(
                QStringLiteral("{\\rtf1\\ansi\\uc1{\\fonttbl{\\f0\\fcharset0 Arial;}}{\\colortbl;"
                               "\\red0\\green0\\blue128;}\\pard\\qc\\plain\\f0\\fs20\\b Box ") +
                id + QStringLiteral("\\plain\\f0\\fs20  page ") + page +
                QStringLiteral("\\plain\\f0\\fs20\\cf1  of ") + pages + u'}');
            out.html.push_back(QStringLiteral("<p align=center><b style=\"font-family:Arial;"
                                              "font-size:10pt\">Box ") +
                               id + QStringLiteral("</b><span> page 1</span><span style=\"color:"
                                                   "#000080\"> of 1</span></p>"));
        }
        for (int i = 0; i < 100000; ++i)
            out.labels.push_back(QStringLiteral("Box %1 in ").arg(i) + benchTag(attSubchart) +
                                 QStringLiteral(", page ") + benchTag(attPageNumber));
        return out;
    }();
    return input;
}

void BM_HeaderTexts(benchmark::State &state)
{
    CRichInput &input = richInput();
    CTextStyle style(CTextStyle::mFaceName | CTextStyle::mHeight);
    style.SetFaceName(QStringLiteral("Arial"));
    style.m_font.lfHeight = -10;
    double total = 0;
    double reading = 0;
    double peer = 0;
    double exposing = 0;
    double measuring = 0;
    long wide = 0;
    for (auto _ : state) {
        // One expansion per chart, as its pages are printed.
        CHFExpansion expansion;
        auto start = Clock::now();
        for (const QString &header : input.headers) {
            QString rtf = header;
            CRichHelper::ExposeTags(rtf, input.subChart.Get(), nullptr, expansion);
            zt::platform::Size size;
            CRichHelper::GetRTFSize(style, rtf, {0, 0}, size);
            wide += size.cx;
        }
        total = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

        std::vector<QString> exposed;
        start = Clock::now();
        CHFExpansion again;
        for (const QString &header : input.headers) {
            QString rtf = header;
            CRichHelper::ExposeTags(rtf, input.subChart.Get(), nullptr, again);
            exposed.push_back(rtf);
        }
        exposing = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        start = Clock::now();
        for (const QString &rtf : exposed) {
            zt::platform::Size size;
            CRichHelper::GetRTFSize(style, rtf, {0, 0}, size);
            wide += size.cx;
        }
        measuring = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

        QTextDocument document;
        start = Clock::now();
        for (const QString &header : input.headers)
            zt::platform::RtfReader::read(zt::platform::rtfBytesOf(header), document);
        reading = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        start = Clock::now();
        for (const QString &html : input.html)
            document.setHtml(html);
        peer = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    benchmark::DoNotOptimize(wide);
    // The iteration's own time also covers the parts timed alone and the peer's read:
    // read_expose_measure_ms is the whole job (each text exposed and measured in turn).
    state.counters["texts"] = double(input.headers.size());
    state.counters["read_expose_measure_ms"] = total;
    state.counters["rtf_read_ms"] = reading;
    state.counters["expose_ms"] = exposing;
    state.counters["measure_ms"] = measuring;
    state.counters["html_peer_ms"] = peer;
    state.counters["ratio_to_peer"] = peer > 0 ? reading / peer : 0;
}
BENCHMARK(BM_HeaderTexts)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LabelTexts(benchmark::State &state)
{
    CRichInput &input = richInput();
    double total = 0;
    for (auto _ : state) {
        CHFExpansion expansion;
        auto start = Clock::now();
        for (const QString &label : input.labels) {
            QString text = label;
            ExposeAutoText(text, input.subChart.Get(), expansion);
            benchmark::DoNotOptimize(text);
        }
        total = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    state.counters["texts"] = double(input.labels.size());
    state.counters["expand_ms"] = total;
}
BENCHMARK(BM_LabelTexts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return kvx::bench::RunGuiBenchmarks(argc, argv);
}
