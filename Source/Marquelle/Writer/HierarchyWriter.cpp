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
    const char *name = nullptr; ///< the parent's, ended by its closing (none for the company)
};

/// Appends the markup of an attribute whose value is plain printable ASCII, which the tree's
/// save writes as it stands; false for any other value.
bool hierarchyWriterPlainAttribute(QByteArray &bytes, const char *name, const QString &value)
{
    for (QChar c : value) {
        const char16_t code = c.unicode();
        if (code < 0x20 || code >= 0x7f || code == '"' || code == '&' || code == '<' || code == '>')
            return false;
    }
    bytes += ' ';
    bytes += name;
    bytes += "=\"";
    bytes += value.toLatin1();
    bytes += '"';
    return true;
}

/// "\n" and an indentation of blanks, as markup; false for any other indentation.
bool hierarchyWriterIndent(QByteArray &bytes, const QString &indent)
{
    if (std::any_of(indent.cbegin(), indent.cend(), [](QChar c) { return c != u' '; }))
        return false;
    bytes += '\n';
    bytes.append(indent.size(), ' ');
    return true;
}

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
    , m_bytes(writer.StreamsPeople() ? &writer.CompanyBytes() : nullptr)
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

QString CHierarchyWriter::spacingOf(kvx::CPosition &box, bool withSize)
{
    // Only a box with spacings of its own names a spacing: the distance between groups every
    // box answers is its chart's, and a box without spacings of its own takes its chart's.
    constexpr std::int32_t ownSpacings = kvx::CSpacingStyle::mTop | kvx::CSpacingStyle::mBottom |
                                         kvx::CSpacingStyle::mHorizontal | kvx::CSpacingStyle::mVertical;
    kvx::CSpacingStyle own(ownSpacings);
    if (!box.GetSpacingStyle(own, false) || (own.m_members & ownSpacings) == 0)
        return QString();
    kvx::CSpacingStyle spacing(kvx::CSpacingStyle::AllMembers);
    if (!box.GetSpacingStyle(spacing, false))
        return QString();
    double width = 0.0;
    double height = 0.0;
    double widest = 0.0;
    kvx::CPosLayout layout(kvx::CPosLayout::AllMembers);
    if (withSize && box.GetPosLayout(layout, true)) {
        width = layout.m_boxSize.cx;
        height = layout.m_boxSize.cy;
        widest = layout.m_maxWidth;
    }
    return m_writer.Spaces()
        .LookupOrAdd(ZT4_WRITE::ChCopSpaceInfo(spacing, width, height, widest))
        .Identifier();
}

bool CHierarchyWriter::open(xmlNodePtr parent, const char *name, const Attributes &attributes,
                            const QString &indent, bool empty, xmlNodePtr &element)
{
    element = nullptr;
    if (m_bytes) {
        QByteArray &bytes = *m_bytes;
        if (!hierarchyWriterIndent(bytes, indent))
            return false;
        bytes += "<ztml:";
        bytes += name;
        for (const auto &[attribute, value] : attributes)
            if (!hierarchyWriterPlainAttribute(bytes, attribute, value))
                return false;
        bytes += empty ? "/>" : ">";
        return true;
    }
    element = m_writer.CreateElement(name);
    if (!m_writer.AppendIndented(parent, element, indent))
        return false;
    for (const auto &[attribute, value] : attributes)
        if (!m_writer.SetAttribute(element, attribute, value))
            return false;
    return true;
}

bool CHierarchyWriter::close(xmlNodePtr parent, const char *name, const QString &closing)
{
    if (!m_bytes)
        return m_writer.AppendIndent(parent, closing);
    if (!hierarchyWriterIndent(*m_bytes, closing))
        return false;
    if (name) {
        *m_bytes += "</ztml:";
        *m_bytes += name;
        *m_bytes += '>';
    }
    return true;
}

bool CHierarchyWriter::writeGroup(xmlNodePtr parent, kvx::CPosition &box, const QString &type,
                                  const QString &indent, xmlNodePtr &group)
{
    Attributes attributes;
    attributes.push_back({"id", QStringLiteral("Record_") + QString::number(m_next++)});
    attributes.push_back({"type", type});
    attributes.push_back(
        {"branchInfoRef",
         m_writer.Branches().LookupOrAdd(ZT4_WRITE::ChCopBranchInfo::OfBox(box)).Identifier()});
    const QString spacing = spacingOf(box, false);
    if (!spacing.isEmpty())
        attributes.push_back({"spaceInfoRef", spacing});
    return open(parent, "group", attributes, indent, false, group);
}

bool CHierarchyWriter::writePosition(xmlNodePtr parent, kvx::CPosition &box, const QString &indent,
                                     xmlNodePtr &element, kvx::CPosition *&subChartTop)
{
    // What the position and its view name is gathered first, in the order the records are
    // collected (which numbers them), and then written.
    subChartTop = nullptr;
    element = nullptr;
    const int number = m_next++;
    const kvx::XPtr<kvxl6::ILSBoxLayout> layout = m_layouts.LayoutOf(box);
    if (!m_people.Write(m_peopleSection, box, number, hierarchyWriterUnit(), layout.Get()))
        return false;
    m_numbers[box.GetID()] = number;
    Attributes position;
    position.push_back({"personRef", QStringLiteral("person_") + QString::number(number)});
    position.push_back({"id", QStringLiteral("Record_") + QString::number(number)});
    if (box.GetKind() == kvx::CPosition::pkCoManager)
        position.push_back({"type", QStringLiteral("cobox")});
    Attributes view;
    const QString yes = QStringLiteral("true");
    const QString no = QStringLiteral("false");
    if (IsCollapsed(&box))
        view.push_back({"collapseAt", yes});
    kvx::CSubChart *subChart = nullptr;
    if (hierarchyWriterBreak(box, subChart, subChartTop)) {
        view.push_back({"breakAt", yes});
        view.push_back(
            {"chartInfoRef",
             m_writer.CollectChartInfo(subChart, subChartTop ? subChartTop : &box).Identifier()});
    }
    if (IsHidden(&box, false))
        view.push_back({"hidden", yes});
    if (IsPictureHidden(&box))
        view.push_back({"pictureHidden", yes});
    if (!IsAutoWidth(&box, true))
        view.push_back({"autoWidth", no});
    if (!IsAutoHeight(&box, true))
        view.push_back({"autoHeight", no});
    position.push_back(
        {"branchInfoRef",
         m_writer.Branches().LookupOrAdd(ZT4_WRITE::ChCopBranchInfo::OfBox(box)).Identifier()});
    const QString spacing = spacingOf(box, true);
    if (!spacing.isEmpty())
        position.push_back({"spaceInfoRef", spacing});
    kvx::CBoxStyle look(kvx::CBoxStyle::AllMembers);
    kvx::CShadowStyle shadow(kvx::CShadowStyle::AllMembers);
    // A box without a look of its own names none: it takes its chart's.
    if (box.GetBoxStyle(look, true) && box.GetShadowStyle(shadow, true) &&
        (look.m_members != 0 || shadow.m_members != 0))
        view.push_back({"boxInfoRef", m_writer.CollectBoxInfo(look, shadow).Identifier()});
    if (layout)
        view.push_back(
            {"boxLayoutRef", m_writer.CollectBoxLayoutInfo(layout.Get(), m_laidOut++).Identifier()});
    xmlNodePtr viewElement = nullptr;
    return open(parent, "position", position, indent, false, element) &&
           open(element, "boxView", view, hierarchyWriterDeeper(indent), true, viewElement);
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
    // Streamed, the company's content goes out as its markup; the company stays in the tree
    // empty, for the save to put the markup in.
    if (m_bytes)
        m_writer.StreamCompany(company);
    std::vector<HierarchyWriterFrame> stack;
    stack.push_back({hierarchyWriterChildren(top), 0, company, hierarchyWriterUnit(), QString(), true});
    while (!stack.empty()) {
        HierarchyWriterFrame &frame = stack.back();
        if (frame.next >= frame.boxes.size()) {
            const bool ends = frame.closes && !close(frame.parent, frame.name, frame.closing);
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
            xmlNodePtr group = nullptr;
            if (!writeGroup(parent, box, QStringLiteral("comanagers"), indent, group))
                return false;
            // The co-managers that directly follow the co-box, then the co-box itself.
            std::vector<kvx::CPosition *> coManagers;
            while (frame.next < frame.boxes.size() &&
                   frame.boxes[frame.next]->GetKind() == kvx::CPosition::pkCoManaged)
                coManagers.push_back(frame.boxes[frame.next++]);
            HierarchyWriterFrame coBox{{&box}, 0, parent, indent, QString(), false, true, nullptr};
            HierarchyWriterFrame members{std::move(coManagers), 0, group, inner, indent, true, false, "group"};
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
            // The position ends once both are written: the frame below ends it.
            stack.push_back({hierarchyWriterChildren(&box), 0, element, inner, indent, true, false, "position"});
            if (subChartTop)
                stack.push_back({hierarchyWriterChildren(subChartTop), 0, element, inner, indent, true, false, nullptr});
            break;
        }
        case kvx::CPosition::pkGroupBox: {
            const bool assistants = IsAssistantStyle(box.BranchStyle());
            xmlNodePtr group = nullptr;
            if (!writeGroup(parent, box,
                            assistants ? QStringLiteral("assistants") : QStringLiteral("department"),
                            indent, group))
                return false;
            stack.push_back({hierarchyWriterChildren(&box), 0, group, inner, indent, true, false, "group"});
            break;
        }
        default:
            break;
        }
    }
    return true;
}

} // namespace ZT4
