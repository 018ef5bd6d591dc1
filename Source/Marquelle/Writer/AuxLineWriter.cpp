#include "Marquelle/Writer/AuxLineWriter.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Marquelle/Values/ValueForms.h"
#include "Marquelle/Writer/BodyWriter.h"
#include "Marquelle/Writer/ModelAccess.h"

#include <libxml/tree.h>

namespace ZT4 {

namespace {

/// The record number of the box at an end; 0 when the hierarchy section wrote none for it.
int auxLineWriterNumber(const std::unordered_map<long, int> &numbers, kvx::XObj *end)
{
    kvx::CDataUnknown *object = end ? end->AsDataUnknown() : nullptr;
    if (!object)
        return 0;
    const auto found = numbers.find(long(object->GetId()));
    return found == numbers.end() ? 0 : found->second;
}

} // namespace

CAuxLineWriter::CAuxLineWriter(CBodyWriter &writer, const std::unordered_map<long, int> &numbers)
    : m_writer(writer)
    , m_numbers(numbers)
{}

int CAuxLineWriter::WrittenEdge(int edge)
{
    const int bits = edge & 0xff;
    return bits == 5 ? 4 : (bits & 0x0f);
}

bool CAuxLineWriter::Write(kvx::CSubChart &subChart, xmlNodePtr hierarchy)
{
    kvx::XPtr<kvx::XChart> owner;
    subChart.GetChart(&owner);
    auto *chart = dynamic_cast<kvx::CChart *>(owner.Get());
    kvx::XPtr<kvx::XIterator> lines;
    if (!chart || !chart->GetAuxLines(&lines) || !lines)
        return false;
    xmlNodePtr section = m_writer.CreateElement("auxLines");
    if (!m_writer.AppendIndented(hierarchy, section, QString()) ||
        !m_writer.AppendIndent(hierarchy, QString()))
        return false;
    const QString indent = QStringLiteral("  ");
    int next = 1;
    lines->xiRestart();
    kvx::XPtr<kvx::XObj> line;
    while (NextAs(lines.Get(), line) && line) {
        kvx::CDataUnknown *object = line->AsDataUnknown();
        if (!object)
            continue;
        kvx::XPropAuto<kvx::CAuxLineStyleProp> ends(kvx::CAuxLineStyle::AllMembers);
        kvx::XPropAuto<kvx::CLineStyleProp> look(kvx::CLineStyle::AllMembers);
        kvx::XPropAuto<kvx::CLineShadowProp> shadow(kvx::CShadowStyle::AllMembers);
        if (!object->GetProp(&ends, true) || !object->GetProp(&look, true) ||
            !object->GetProp(&shadow, true))
            continue;
        const int first = auxLineWriterNumber(m_numbers, ends.m_firstPosition.Get());
        const int second = auxLineWriterNumber(m_numbers, ends.m_secondPosition.Get());
        if (first == 0 || second == 0)
            continue;
        double values[3] = {0.0, 0.0, 0.0};
        if (ends.m_members & kvx::CAuxLineStyle::mDisplacement) {
            const double *numbers = ends.m_displacement.GetNumbers();
            const std::uint32_t count = ends.m_displacement.GetNumbersCount();
            for (std::uint32_t at = 0; numbers && at < count && at < 3; ++at)
                values[at] = numbers[at];
        }
        const QString lineInfo = m_writer.CollectLineInfo(look, shadow).Identifier();
        xmlNodePtr element = m_writer.CreateElement("auxLine");
        if (!m_writer.AppendIndented(section, element, indent) ||
            !m_writer.SetAttribute(element, "id", QStringLiteral("Auxline_%1").arg(next)) ||
            !m_writer.SetAttribute(
                element, "edgeOne",
                ZTML::CValueForms::FormatInteger(WrittenEdge(ends.m_firstEnd))) ||
            !m_writer.SetAttribute(
                element, "edgeTwo",
                ZTML::CValueForms::FormatInteger(WrittenEdge(ends.m_secondEnd))) ||
            !m_writer.SetAttribute(element, "positionOne",
                                   QStringLiteral("Record_%1").arg(first)) ||
            !m_writer.SetAttribute(element, "positionTwo", QStringLiteral("Record_%1").arg(second)))
            return false;
        xmlNodePtr displacement = m_writer.CreateElement("auxDisplacement");
        if (!m_writer.AppendChild(element, displacement))
            return false;
        const char *names[3] = {"d1", "d2", "d3"};
        for (int at = 0; at < 3; ++at)
            if (!m_writer.SetAttribute(displacement, names[at],
                                       ZTML::CValueForms::FormatReal(float(values[at]))))
                return false;
        if (!lineInfo.isEmpty() && !m_writer.SetAttribute(element, "lineInfoRef", lineInfo))
            return false;
        ++next;
    }
    return m_writer.AppendIndent(section, QString()) && m_writer.AppendIndent(hierarchy, QString());
}

} // namespace ZT4
