#include "Marquelle/Writer/FreeObjectWriter.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Marquelle/Writer/BodyWriter.h"
#include "Marquelle/Writer/FreeObjRecord.h"
#include "Marquelle/Writer/ModelAccess.h"

#include <libxml/tree.h>

#include <memory>

namespace ZT4 {

CFreeObjectWriter::CFreeObjectWriter(CBodyWriter &writer,
                                     const std::unordered_map<long, int> &numbers)
    : m_writer(writer)
    , m_numbers(numbers)
{}

bool CFreeObjectWriter::WriteFreeObject(_xmlNode *list, kvx::CDrawing &drawing,
                                        kvx::CSubChart *mainSubChart, int number)
{
    if (drawing.GetLegend() || drawing.GetTable())
        return true;
    kvx::CDrawingStyle style(kvx::CDrawingStyle::mKind);
    const std::int32_t kind =
        drawing.GetDrawingStyle(style) && (style.m_members & kvx::CDrawingStyle::mKind)
            ? style.m_kind
            : 0;
    std::unique_ptr<ZT4_WRITE::ChCopFreeObjInfo> record;
    if (kind == kvx::CDrawing::typePicture)
        record = std::make_unique<ZT4_WRITE::ChCopFreeObjPictureInfo>(&drawing, m_numbers);
    else if (kind == kvx::CDrawing::typeLine)
        record = std::make_unique<ZT4_WRITE::ChCopFreeObjLineInfo>(&drawing, m_numbers);
    else if (kind == kvx::CDrawing::typeFreeText || kind == kvx::CDrawing::typeLabel ||
             kind == kvx::CDrawing::typeDate || kind == kvx::CDrawing::typeLineLabel)
        record = std::make_unique<ZT4_WRITE::ChCopFreeObjTextInfo>(&drawing, m_numbers,
                                                                   mainSubChart);
    else if (kind != 0)
        record = std::make_unique<ZT4_WRITE::ChCopFreeObjBoxInfo>(&drawing, m_numbers);
    if (!record)
        return true;
    record->SetNumber(number);
    return record->Write(m_writer, list, QStringLiteral("  "));
}

bool CFreeObjectWriter::Write(kvx::CSubChart &subChart, xmlNodePtr hierarchy)
{
    kvx::XPtr<kvx::XChart> owner;
    subChart.GetChart(&owner);
    auto *chart = dynamic_cast<kvx::CChart *>(owner.Get());
    if (!chart)
        return false;
    kvx::XPtr<kvx::XChSubChart> main;
    chart->GetChartSubChart(&main);
    kvx::CSubChart *mainSubChart = kvx::CSubChart::Of(main.Get());
    if (!mainSubChart)
        return false;
    xmlNodePtr section = m_writer.CreateElement("freeObjects");
    if (!m_writer.AppendIndented(hierarchy, section, QString()) ||
        !m_writer.AppendIndent(hierarchy, QString()))
        return false;
    kvx::XPtr<kvx::XIterator> drawings;
    if (!chart->GetFreeDrawings(&drawings) || !drawings)
        return false;
    int number = 1;
    auto walk = [&](kvx::XIterator *list) {
        list->xiRestart();
        kvx::XPtr<kvx::XObj> next;
        while (NextAs(list, next) && next) {
            kvx::CDrawing *drawing = kvx::CDrawing::Of(next.Get());
            if (drawing && !WriteFreeObject(section, *drawing, mainSubChart, number))
                return false;
            ++number;
        }
        return true;
    };
    if (!walk(drawings.Get()))
        return false;
    // The drawings anchored to the sub-chart and its boxes belong to it alone while the chart
    // has no other.
    kvx::XPtr<kvx::XIterator> subCharts;
    chart->GetSubCharts(&subCharts);
    kvx::XPtr<kvx::XIterator> anchored;
    if (subCharts && subCharts->xiGetSize() == 1 && mainSubChart->GetDrawings(&anchored) &&
        anchored && !walk(anchored.Get()))
        return false;
    return m_writer.AppendIndent(section, QString()) && m_writer.AppendIndent(hierarchy, QString());
}

} // namespace ZT4
