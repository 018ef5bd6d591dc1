#include "Marquelle/Writer/ChartRecord.h"

#include "Corvalin/SubCharts/XChSubTitle.h"
#include "Marquelle/Values/CharSets.h"
#include "Marquelle/Values/ValueForms.h"
#include "Marquelle/Writer/BodyWriter.h"
#include "Marquelle/Writer/TitleTexts.h"
#include "Smorvale/Model/XChChart.h"

#include <QtCore/QHash>

#include <libxml/tree.h>

namespace ZT4_WRITE {

ChCopChartInfo::ChCopChartInfo(const QByteArray &titleBytes, const QString &textReference,
                               const QString &boxReference, const QString &printReference,
                               const QString &spaceReference, std::int32_t titleCharSet)
    : m_title(titleBytes)
    , m_text(textReference)
    , m_box(boxReference)
    , m_print(printReference)
    , m_space(spaceReference)
    , m_charSet(titleCharSet)
{}

ChCopChartInfo ChCopChartInfo::OfSubChart(kvx::XChSubChart *subChart,
                                          const QString &textReference,
                                          const QString &boxReference,
                                          const QString &printReference,
                                          const QString &spaceReference,
                                          std::int32_t titleCharSet)
{
    QByteArray bytes;
    kvx::XPtr<kvx::XObj> title;
    if (subChart && subChart->GetTitle(0, &title)) {
        bytes = ZT4::GetSaveTextBytes(dynamic_cast<kvx::XChSubTitle *>(title.Get()), true,
                                      ZT4::CharsetToCodePage(titleCharSet));
    }
    return ChCopChartInfo(bytes, textReference, boxReference, printReference, spaceReference,
                          titleCharSet);
}

bool ChCopChartInfo::IsEqual(const ChCop &other) const
{
    const auto *chart = dynamic_cast<const ChCopChartInfo *>(&other);
    return chart && chart->m_title == m_title && chart->m_text == m_text &&
           chart->m_box == m_box && chart->m_print == m_print && chart->m_space == m_space &&
           chart->m_charSet == m_charSet;
}

std::size_t ChCopChartInfo::ExactHash() const
{
    std::size_t hash = qHash(m_title);
    for (const QString *text : {&m_text, &m_box, &m_print, &m_space})
        hash = hash * 0x100000001b3ull ^ qHash(*text);
    return hash ^ std::size_t(std::uint32_t(m_charSet));
}

bool ChCopChartInfo::Write(ZT4::CBodyWriter &writer, xmlNodePtr list, const QString &indent) const
{
    xmlNodePtr item = BeginItem(writer, list, indent, "chartInfo");
    if (!item)
        return false;
    const std::pair<const char *, const QString *> references[] = {
        {"boxInfoRef", &m_box}, {"printInfoRef", &m_print}, {"spaceInfoRef", &m_space}};
    for (const auto &[name, reference] : references) {
        if (!reference->isEmpty() && !writer.SetAttribute(item, name, *reference))
            return false;
    }
    xmlNodePtr title = writer.CreateElement("title");
    if (!writer.AppendChild(item, title))
        return false;
    if (!m_text.isEmpty() && !writer.SetAttribute(title, "valueInfoRef", m_text))
        return false;
    if (!m_title.isEmpty() &&
        (!writer.AppendCData(title, ZTML::CValueForms::EncodeA85(m_title)) ||
         !writer.SetAttribute(title, "filter", QStringLiteral("A85"))))
        return false;
    return true;
}

} // namespace ZT4_WRITE
