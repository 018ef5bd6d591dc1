#include "Marquelle/Reader/AuxLineReader.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Marquelle/Reader/LineReader.h"
#include "Marquelle/Reader/PositionReader.h"
#include "Marquelle/Reader/ReadContext.h"
#include "Marquelle/Reader/ShadowReader.h"
#include "Platform/Xml/XmlDocument.h"
#include "Smorvale/Model/XCommand.h"

#include <libxml/tree.h>

#include <cmath>
#include <vector>

namespace ZT4 {

CAuxLineReader::CAuxLineReader(CReadContext &context, CPos *root, kvx::CSubChart &subChart)
    : m_context(context)
    , m_subChart(subChart)
    , m_root(root)
{}

kvx::CPosition *CAuxLineReader::BoxOf(const QString &identifier) const
{
    // The boxes by the identifiers of their elements, gathered when first asked (a chart
    // without lines or drawings never asks); the first element of an identifier is the one
    // the hierarchy built.
    if (!m_gathered) {
        m_gathered = true;
        std::vector<CPos *> waiting;
        if (m_root)
            waiting.push_back(m_root);
        while (!waiting.empty()) {
            CPos *entry = waiting.back();
            waiting.pop_back();
            if (entry->Element() && entry->m_model) {
                QString found;
                m_context.ReadAttrText(entry->Element(), "@id", found);
                if (!found.isEmpty())
                    m_boxes.emplace(found, entry->m_model);
            }
            for (const kvx::XPtr<CPos> &child : entry->m_children)
                if (child)
                    waiting.push_back(child.Get());
        }
    }
    const auto found = m_boxes.find(identifier);
    return found == m_boxes.end() ? nullptr : found->second;
}

void CAuxLineReader::ReadAuxLines()
{
    m_context.ForEachNode(reinterpret_cast<_xmlNode *>(m_context.Document().doc()),
                          "/ztml:chart/ztml:hierarchy/ztml:auxLines/ztml:auxLine",
                          [this](_xmlNode *element) { readLine(element); });
}

void CAuxLineReader::readLine(_xmlNode *element)
{
    kvx::CProject *project = m_context.Project();
    if (!project)
        return;
    kvx::XPropAuto<kvx::CAuxLineStyleProp> ends(kvx::CAuxLineStyle::AllMembers);
    double values[3] = {0.0, 0.0, 0.0};
    m_context.ReadReal(element, "ztml:auxDisplacement/@d1", values[0]);
    m_context.ReadReal(element, "ztml:auxDisplacement/@d2", values[1]);
    m_context.ReadReal(element, "ztml:auxDisplacement/@d3", values[2]);
    // A value that is not finite routes nothing and no document could name it again.
    for (double &value : values)
        if (!std::isfinite(value))
            value = 0.0;
    ends.m_displacement.SetNumbers(3, values);
    std::int32_t edge = 0;
    m_context.ReadInt(element, "@edgeOne", edge);
    ends.m_firstEnd = std::uint8_t(edge & 0xff);
    edge = 0;
    m_context.ReadInt(element, "@edgeTwo", edge);
    ends.m_secondEnd = std::uint8_t(edge & 0xff);
    kvx::CPosition *first = BoxOf(m_context.AttrText(element, "@positionOne"));
    kvx::CPosition *second = BoxOf(m_context.AttrText(element, "@positionTwo"));
    if (!first || !second)
        return;
    if (first->Record())
        ends.m_firstPosition =
            kvx::XPtr<kvx::XObj>(static_cast<kvx::XDataUnknown *>(first->Record()));
    if (second->Record())
        ends.m_secondPosition =
            kvx::XPtr<kvx::XObj>(static_cast<kvx::XDataUnknown *>(second->Record()));

    kvx::XPtr<kvx::XChart> owner;
    m_subChart.GetChart(&owner);
    auto *chart = dynamic_cast<kvx::CChart *>(owner.Get());
    if (!chart)
        return;
    kvx::XPtr<kvx::XObj> line;
    if (!chart->NewAuxLine(&line) || !line)
        return;
    // The switch and the routing mode the document does not carry: those of a new line.
    kvx::XPropAuto<kvx::CAuxLineStyleProp> made(kvx::CAuxLineStyle::mLineFlag |
                                                kvx::CAuxLineStyle::mLineMode);
    if (kvx::CDataUnknown *object = line->AsDataUnknown(); object && object->GetProp(&made, true)) {
        ends.m_lineFlag = made.m_lineFlag;
        ends.m_lineMode = made.m_lineMode;
    }
    project->ExecuteCommand(kvx::XCommand::ForValue(line.Get(), &ends));
    CLin *look = m_context.Lines().Find(m_context.AttrText(element, "@lineInfoRef"), false);
    if (!look)
        return;
    // A line format takes a whole look: the line's own, with what the entry gives.
    kvx::XPropAuto<kvx::CLineStyleProp> style(kvx::CLineStyle::AllMembers);
    line->AsDataUnknown()->GetProp(&style, true);
    style.CopyMemberValues(*look, look->m_members);
    style.m_members = kvx::CLineStyle::AllMembers;
    project->ExecuteCommand(kvx::XCommand::ForValue(line.Get(), &style));
    if (CShd *shadow = look->Shadow()) {
        kvx::XPropAuto<kvx::CLineShadowProp> lineShadow;
        lineShadow.CopyFrom(*shadow);
        project->ExecuteCommand(kvx::XCommand::ForValue(line.Get(), &lineShadow));
    }
}

} // namespace ZT4
