#include "Marquelle/Writer/HierarchyWriter.h"

#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Marquelle/Writer/BodyWriter.h"
#include "Marquelle/Writer/ModelAccess.h"
#include "Marquelle/Writer/PersonWriter.h"
#include "Smorvale/Model/XBoxLayouts.h"

#include <libxml/tree.h>

#include <algorithm>
#include <vector>

namespace ZT4 {

namespace {

const QString &hierarchyWriterUnit()
{
    static const QString unit = QStringLiteral("  ");
    return unit;
}

/// The indentation one level down: deep charts keep the indentation of their fortieth level,
/// so that a chain of boxes does not fill its document with blanks (the reader skips them).
QString hierarchyWriterDeeper(const QString &indent)
{
    constexpr qsizetype deepestIndent = 80;
    return indent.size() >= deepestIndent ? indent : indent + hierarchyWriterUnit();
}

/// One list of boxes being written into one element.
struct HierarchyWriterFrame
{
    std::vector<kvx::CPosition *> boxes;
    std::size_t next = 0;
    xmlNodePtr parent = nullptr;
    QString indent;  ///< of the boxes' elements
    QString closing; ///< the parent's closing indentation
    bool closes = true;
    bool coBox = false; ///< the co-box written after its co-managers' group
};

std::vector<kvx::CPosition *> hierarchyWriterChildren(kvx::CPosition *box)
{
    std::vector<kvx::CPosition *> out;
    if (!box)
        return out;
    out.reserve(box->Children().size());
    for (const kvx::XPtr<kvx::CPosition> &child : box->Children())
        out.push_back(child.Get());
    return out;
}

/// The sub-chart `box` starts, with its top box when that is another box than `box` (a box
/// whose branch continues on its sub-chart is that sub-chart's top, its children the
/// sub-chart's boxes); false when it starts none.
bool hierarchyWriterBreak(kvx::CPosition &box, kvx::CSubChart *&subChart, kvx::CPosition *&top)
{
    subChart = nullptr;
    top = nullptr;
    if (!(box.Flags() & kvx::CPosition::pfOwnSubChart))
        return false;
    kvx::XPtr<kvx::XChSubChart> own;
    kvx::XPtr<kvx::XChPosition> topPosition;
    if (!box.GetBranchSubChart(&own, &topPosition) || !own)
        return false;
    subChart = dynamic_cast<kvx::CSubChart *>(own.Get());
    kvx::CPosition *topBox = kvx::CPosition::Of(topPosition.Get());
    top = topBox == &box ? nullptr : topBox;
    return subChart != nullptr;
}

} // namespace

CHierarchyWriter::CHierarchyWriter(CBodyWriter &writer, CPersonWriter &people,
                                   xmlNodePtr peopleSection)
    : m_writer(writer)
    , m_people(people)
    , m_peopleSection(peopleSection)
{}

int CHierarchyWriter::DeepestLevel(kvx::CSubChart &subChart)
{
    // The same walk as the writer's, counting the nesting of the elements.
    struct Entry
    {
        kvx::CPosition *box;
        int depth;
    };
    std::vector<Entry> waiting;
    for (kvx::CPosition *child : hierarchyWriterChildren(subChart.GetLayoutRoot()))
        waiting.push_back({child, 1});
    int deepest = 0;
    while (!waiting.empty()) {
        const Entry entry = waiting.back();
        waiting.pop_back();
        const int kind = entry.box->GetKind();
        if (kind == kvx::CPosition::pkSubChartTop)
            continue;
        // A co-manager sits one level down, in its group.
        const int depth = entry.depth + (kind == kvx::CPosition::pkCoManaged ? 1 : 0);
        deepest = std::max(deepest, depth);
        for (kvx::CPosition *child : hierarchyWriterChildren(entry.box))
            waiting.push_back({child, depth + 1});
        kvx::CSubChart *subChart = nullptr;
        kvx::CPosition *top = nullptr;
        if (hierarchyWriterBreak(*entry.box, subChart, top) && top)
            for (kvx::CPosition *child : hierarchyWriterChildren(top))
                waiting.push_back({child, depth + 1});
    }
    return deepest;
}

bool CHierarchyWriter::setSpacing(xmlNodePtr element, kvx::CPosition &box, bool withSize)
{
    // Only a box with spacings of its own names a spacing: the distance between groups every
    // box answers is its chart's, and a box without spacings of its own takes its chart's.
    constexpr std::int32_t ownSpacings = kvx::CSpacingStyle::mTop | kvx::CSpacingStyle::mBottom |
                                         kvx::CSpacingStyle::mHorizontal | kvx::CSpacingStyle::mVertical;
    kvx::CSpacingStyle own(ownSpacings);
    if (!box.GetSpacingStyle(own, false) || (own.m_members & ownSpacings) == 0)
        return true;
    kvx::CSpacingStyle spacing(kvx::CSpacingStyle::AllMembers);
    if (!box.GetSpacingStyle(spacing, false))
        return true;
    double width = 0.0;
    double height = 0.0;
    kvx::CPosLayout layout(kvx::CPosLayout::AllMembers);
    if (withSize && box.GetPosLayout(layout, true)) {
        width = layout.m_boxSize.cx;
        height = layout.m_boxSize.cy;
    }
    return m_writer.SetAttribute(
        element, "spaceInfoRef",
        m_writer.Spaces().LookupOrAdd(ZT4_WRITE::ChCopSpaceInfo(spacing, width, height)).Identifier());
}

xmlNodePtr CHierarchyWriter::writeGroup(xmlNodePtr parent, kvx::CPosition &box, const QString &type,
                                        const QString &indent)
{
    xmlNodePtr group = m_writer.CreateElement("group");
    if (!m_writer.AppendIndented(parent, group, indent) ||
        !m_writer.SetAttribute(group, "id", QStringLiteral("Record_") + QString::number(m_next++)) ||
        !m_writer.SetAttribute(group, "type", type) ||
        !m_writer.SetAttribute(
            group, "branchInfoRef",
            m_writer.Branches().LookupOrAdd(ZT4_WRITE::ChCopBranchInfo::OfBox(box)).Identifier()) ||
        !setSpacing(group, box, false))
        return nullptr;
    return group;
}

bool CHierarchyWriter::writePosition(xmlNodePtr parent, kvx::CPosition &box, const QString &indent,
                                     xmlNodePtr &element, kvx::CPosition *&subChartTop)
{
    subChartTop = nullptr;
    element = m_writer.CreateElement("position");
    if (!m_writer.AppendIndented(parent, element, indent))
        return false;
    const int number = m_next++;
    kvx::XPtr<kvxl6::ILSBoxLayout> layout;
    box.GetBoxLayout(&layout, true);
    if (!m_people.Write(m_peopleSection, box, number, hierarchyWriterUnit(), layout.Get()))
        return false;
    m_numbers[box.GetID()] = number;
    if (!m_writer.SetAttribute(element, "personRef", QStringLiteral("person_") + QString::number(number)) ||
        !m_writer.SetAttribute(element, "id", QStringLiteral("Record_") + QString::number(number)))
        return false;
    if (box.GetKind() == kvx::CPosition::pkCoManager &&
        !m_writer.SetAttribute(element, "type", QStringLiteral("cobox")))
        return false;
    xmlNodePtr view = m_writer.CreateElement("boxView");
    if (!m_writer.AppendIndented(element, view, hierarchyWriterDeeper(indent)))
        return false;
    const QString yes = QStringLiteral("true");
    const QString no = QStringLiteral("false");
    if (IsCollapsed(&box) && !m_writer.SetAttribute(view, "collapseAt", yes))
        return false;
    kvx::CSubChart *subChart = nullptr;
    if (hierarchyWriterBreak(box, subChart, subChartTop)) {
        if (!m_writer.SetAttribute(view, "breakAt", yes) ||
            !m_writer.SetAttribute(
                view, "chartInfoRef",
                m_writer.CollectChartInfo(subChart, subChartTop ? subChartTop : &box).Identifier()))
            return false;
    }
    if ((IsHidden(&box, false) && !m_writer.SetAttribute(view, "hidden", yes)) ||
        (IsPictureHidden(&box) && !m_writer.SetAttribute(view, "pictureHidden", yes)) ||
        (!IsAutoWidth(&box, true) && !m_writer.SetAttribute(view, "autoWidth", no)) ||
        (!IsAutoHeight(&box, true) && !m_writer.SetAttribute(view, "autoHeight", no)))
        return false;
    if (!m_writer.SetAttribute(
            element, "branchInfoRef",
            m_writer.Branches().LookupOrAdd(ZT4_WRITE::ChCopBranchInfo::OfBox(box)).Identifier()) ||
        !setSpacing(element, box, true))
        return false;
    kvx::CBoxStyle look(kvx::CBoxStyle::AllMembers);
    kvx::CShadowStyle shadow(kvx::CShadowStyle::AllMembers);
    // A box without a look of its own names none: it takes its chart's.
    if (box.GetBoxStyle(look, true) && box.GetShadowStyle(shadow, true) &&
        (look.m_members != 0 || shadow.m_members != 0) &&
        !m_writer.SetAttribute(view, "boxInfoRef", m_writer.CollectBoxInfo(look, shadow).Identifier()))
        return false;
    if (layout &&
        !m_writer.SetAttribute(view, "boxLayoutRef", m_writer.CollectLayoutInfo(layout.Get()).Identifier()))
        return false;
    return true;
}

bool CHierarchyWriter::Write(kvx::CSubChart &subChart, xmlNodePtr hierarchy, xmlNodePtr charts)
{
    kvx::CPosition *top = subChart.GetLayoutRoot();
    // Deeper, the document could not be read back: it is not written.
    if (DeepestLevel(subChart) > MaxDepth)
        return false;
    xmlNodePtr company = m_writer.CreateElement("company");
    if (!top || !m_writer.AppendIndented(hierarchy, company, QString()) ||
        !m_writer.AppendIndent(hierarchy, QString()))
        return false;
    if (!m_writer.SetAttribute(charts, "defaultInfoRef",
                               m_writer.CollectChartInfo(&subChart, top).Identifier()))
        return false;
    std::vector<HierarchyWriterFrame> stack;
    stack.push_back({hierarchyWriterChildren(top), 0, company, hierarchyWriterUnit(), QString(), true});
    while (!stack.empty()) {
        HierarchyWriterFrame &frame = stack.back();
        if (frame.next >= frame.boxes.size()) {
            const bool ends = frame.closes && !m_writer.AppendIndent(frame.parent, frame.closing);
            stack.pop_back();
            if (ends)
                return false;
            continue;
        }
        kvx::CPosition &box = *frame.boxes[frame.next++];
        const xmlNodePtr parent = frame.parent;
        const QString indent = frame.indent;
        const QString inner = hierarchyWriterDeeper(indent);
        const int kind = frame.coBox ? int(kvx::CPosition::pkSubordinate) : box.GetKind();
        switch (kind) {
        case kvx::CPosition::pkCoManager: {
            xmlNodePtr group = writeGroup(parent, box, QStringLiteral("comanagers"), indent);
            if (!group)
                return false;
            // The co-managers that directly follow the co-box, then the co-box itself.
            std::vector<kvx::CPosition *> coManagers;
            while (frame.next < frame.boxes.size() &&
                   frame.boxes[frame.next]->GetKind() == kvx::CPosition::pkCoManaged)
                coManagers.push_back(frame.boxes[frame.next++]);
            HierarchyWriterFrame coBox{{&box}, 0, parent, indent, QString(), false, true};
            HierarchyWriterFrame members{std::move(coManagers), 0, group, inner, indent, true};
            stack.push_back(std::move(coBox));
            stack.push_back(std::move(members));
            break;
        }
        case kvx::CPosition::pkAssistantBox:
        case kvx::CPosition::pkCoManaged:
        case kvx::CPosition::pkSubordinate: {
            xmlNodePtr element = nullptr;
            kvx::CPosition *subChartTop = nullptr;
            if (!writePosition(parent, box, indent, element, subChartTop))
                return false;
            // The box's own subordinates follow the boxes of the sub-chart it starts.
            stack.push_back({hierarchyWriterChildren(&box), 0, element, inner, indent, true});
            if (subChartTop)
                stack.push_back({hierarchyWriterChildren(subChartTop), 0, element, inner, indent, true});
            break;
        }
        case kvx::CPosition::pkGroupBox: {
            const bool assistants = IsAssistantStyle(box.BranchStyle());
            xmlNodePtr group = writeGroup(
                parent, box, assistants ? QStringLiteral("assistants") : QStringLiteral("department"),
                indent);
            if (!group)
                return false;
            stack.push_back({hierarchyWriterChildren(&box), 0, group, inner, indent, true});
            break;
        }
        default:
            break;
        }
    }
    return true;
}

} // namespace ZT4
