#include "Marquelle/Writer/BodyWriter.h"

#include "Marquelle/Values/CharSets.h"
#include "Marquelle/Values/ValueForms.h"
#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Marquelle/Writer/AuxLineWriter.h"
#include "Marquelle/Writer/FreeObjectWriter.h"
#include "Marquelle/Writer/HierarchyWriter.h"
#include "Marquelle/Writer/LayoutsMarkup.h"
#include "Marquelle/Writer/PersonWriter.h"
#include "Marquelle/Writer/ProjectModeScope.h"
#include "Platform/Xml/XmlDocument.h"
#include "Platform/Xml/XmlNodeOutput.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/XChSubTitle.h"
#include "Marquelle/Writer/ParametersWriter.h"
#include "Marquelle/Writer/TitleTexts.h"
#include "Marquelle/Writer/TitlesWriter.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <libxml/tree.h>

namespace ZT4 {

namespace {

const char bodyWriterSchemaInstance[] = "http://www.w3.org/2001/XMLSchema-instance";
const char bodyWriterSchemaLocation[] = "urn:tarnwick:ztml ZTML.xsd";

/// The style lists in document order.
const char *const bodyWriterLists[14] = {"files",  "backgrounds", "photos",   "shadows",
                                         "arrows", "lines",       "boxes",    "fonts",
                                         "texts",  "spaces",      "branches", "prints",
                                         "charts", "amounts"};

/// Whether an attribute the document model made holds its name and the whole of its value
/// (out of memory it may lose either without saying so).
bool bodyWriterWhole(xmlAttrPtr attribute, const QByteArray &value)
{
    if (!attribute || !attribute->name)
        return false;
    if (value.isEmpty())
        return true;
    xmlNodePtr text = attribute->children;
    return text && !text->next && text->type == XML_TEXT_NODE && text->content &&
           xmlStrlen(text->content) == int(value.size());
}

const char *const bodyWriterTargets[] = {"Zentrel", "PowerPoint", "Word", "Vistrel",
                                         "PDF",     "HTML",       "Excel"};

} // namespace

CBodyWriter::CBodyWriter(kvx::XProject *project, EPeople people)
    : m_project(project)
    , m_peopleMode(people)
{}

CBodyWriter::~CBodyWriter()
{
    forgetSections();
}

void CBodyWriter::forgetSections()
{
    // Sections never appended to the tree are the writer's to free; the others belong to the
    // document.
    for (xmlNodePtr *section : {&m_parameters, &m_fieldDefs, &m_hierarchy, &m_people, &m_titles,
                                &m_layouts, &m_styles}) {
        if (*section && !(*section)->parent)
            xmlFreeNode(*section);
        *section = nullptr;
    }
    for (xmlNodePtr &list : m_lists)
        list = nullptr;
}

std::unique_ptr<zt::platform::XmlDocument> CBodyWriter::TakeDocument()
{
    forgetSections();
    return std::move(m_document);
}

bool CBodyWriter::SaveDocument(QByteArray &bytes)
{
    bytes.clear();
    std::deque<QByteArray> made;
    std::vector<const QByteArray *> parts;
    if (!SaveDocument(made, parts))
        return false;
    qsizetype size = 0;
    for (const QByteArray *part : parts)
        size += part->size();
    bytes.reserve(size);
    for (const QByteArray *part : parts)
        bytes += *part;
    return true;
}

bool CBodyWriter::SaveDocument(std::deque<QByteArray> &made, std::vector<const QByteArray *> &parts)
{
    made.clear();
    parts.clear();
    if (!m_document)
        return false;
    const bool company = m_company && m_hierarchy && m_company->parent == m_hierarchy;
    const bool people = !m_peopleBytes.isEmpty();
    // The streamed layouts have their place only in the saves that write the sections one by
    // one, which the streamed company always takes.
    if (m_layoutsStreamed && (!company || !m_layouts || m_layouts->children))
        return false;
    if (!company && !people) {
        made.emplace_back();
        if (!m_document->save("windows-1252", made.back()))
            return false;
        parts.push_back(&made.back());
        return true;
    }
    // The document up to the first section written as bytes, saved as a whole without it
    // and what follows, ends with the root's end; that section and the ones after it are
    // written in its place, node by node as the whole document's save writes them, the
    // streamed bytes handed on between the parts made here.
    xmlNodePtr root = m_document->root();
    xmlNodePtr first = company ? m_hierarchy : m_people;
    xmlNodePtr before = first ? first->prev : nullptr;
    if (!root || !before || first->parent != root || (people && m_people->parent != root))
        return false;
    xmlNodePtr last = root->last;
    before->next = nullptr;
    root->last = before;
    made.emplace_back();
    const bool saved = m_document->save("windows-1252", made.back());
    before->next = first;
    root->last = last;
    static const QByteArray rootEnd = QByteArrayLiteral("</ztml:chart>\n");
    if (!saved || !made.back().endsWith(rootEnd))
        return false;
    made.back().chop(rootEnd.size());
    auto output = std::make_unique<zt::platform::XmlNodeOutput>(made.back(), "windows-1252");
    // The part made so far ends; `streamed` follows it, and a new part begins.
    auto handOn = [&](const QByteArray &streamed) {
        if (!output->close())
            return false;
        parts.push_back(&made.back());
        parts.push_back(&streamed);
        made.emplace_back();
        output = std::make_unique<zt::platform::XmlNodeOutput>(made.back(), "windows-1252");
        return true;
    };
    bool written = true;
    for (xmlNodePtr section = first; section && written; section = section->next) {
        if (company && section == m_hierarchy) {
            written = output->writeMarkup("<ztml:hierarchy>");
            for (xmlNodePtr child = section->children; child && written; child = child->next) {
                if (child != m_company) {
                    written = output->writeNode(m_document->doc(), child);
                    continue;
                }
                written = output->writeMarkup("<ztml:company>") && handOn(m_companyBytes) &&
                          output->writeMarkup("</ztml:company>");
            }
            written = written && output->writeMarkup("</ztml:hierarchy>");
        } else if (m_layoutsStreamed && section == m_layouts) {
            written = output->writeMarkup("<ztml:layouts>") && handOn(m_layoutBytes) &&
                      output->writeMarkup("</ztml:layouts>");
        } else if (people && section == m_people) {
            written = output->writeMarkup("<ztml:people>") && handOn(m_peopleBytes);
            for (xmlNodePtr child = section->children; child && written; child = child->next)
                written = output->writeNode(m_document->doc(), child);
            written = written && output->writeMarkup("</ztml:people>");
        } else {
            written = output->writeNode(m_document->doc(), section);
        }
    }
    written = written && output->writeMarkup("</ztml:chart>\n");
    if (!output->close() || !written) {
        made.clear();
        parts.clear();
        return false;
    }
    parts.push_back(&made.back());
    return true;
}

xmlNodePtr CBodyWriter::CreateElement(const char *name)
{
    if (!m_document)
        return nullptr;
    xmlNodePtr root = m_document->root();
    xmlNsPtr space = root ? xmlSearchNsByHref(m_document->doc(), root,
                                              BAD_CAST zt::platform::ztmlNamespace)
                          : nullptr;
    xmlNodePtr element = xmlNewDocNode(m_document->doc(), space, BAD_CAST name, nullptr);
    // Out of memory, the document model may hand out an element that lost its name.
    if (element && !element->name) {
        xmlFreeNode(element);
        return nullptr;
    }
    return element;
}

bool CBodyWriter::AppendText(xmlNodePtr element, const QString &text)
{
    if (!element)
        return false;
    const QByteArray utf8 = text.toUtf8();
    xmlNodePtr node =
        xmlNewDocTextLen(m_document->doc(), BAD_CAST utf8.constData(), int(utf8.size()));
    if (!node)
        return false;
    if (!node->content) {
        xmlFreeNode(node);
        return false;
    }
    // Text after text is merged into the text before; out of memory the merge may keep the
    // earlier text alone, which only its length tells.
    xmlNodePtr last = element->last;
    const bool merges = last && last->type == XML_TEXT_NODE && last->name == node->name;
    const int before = merges ? xmlStrlen(last->content) : 0;
    if (!AppendChild(element, node))
        return false;
    return !merges || xmlStrlen(last->content) == before + int(utf8.size());
}

bool CBodyWriter::AppendCData(xmlNodePtr element, const QByteArray &text)
{
    if (!element)
        return false;
    xmlNodePtr node = xmlNewCDataBlock(m_document->doc(), BAD_CAST text.constData(),
                                       int(text.size()));
    if (!node)
        return false;
    if (!node->content || xmlStrlen(node->content) != int(text.size())) {
        xmlFreeNode(node);
        return false;
    }
    return AppendChild(element, node);
}

bool CBodyWriter::AppendChild(xmlNodePtr parent, xmlNodePtr child)
{
    if (!child)
        return false;
    // A text node added after another text node is merged into it and freed: the answer is
    // then the node that took the text.
    if (!parent || !xmlAddChild(parent, child)) {
        xmlFreeNode(child);
        return false;
    }
    return true;
}

bool CBodyWriter::AppendIndent(xmlNodePtr parent, const QString &indent)
{
    return AppendText(parent, QStringLiteral("\n") + indent);
}

bool CBodyWriter::AppendIndented(xmlNodePtr parent, xmlNodePtr child, const QString &indent)
{
    if (!child)
        return false;
    if (!AppendIndent(parent, indent)) {
        xmlFreeNode(child);
        return false;
    }
    return AppendChild(parent, child);
}

bool CBodyWriter::SetAttribute(xmlNodePtr element, const char *name, const QString &value)
{
    if (!element)
        return false;
    const QByteArray utf8 = value.toUtf8();
    return bodyWriterWhole(xmlSetProp(element, BAD_CAST name, BAD_CAST utf8.constData()), utf8);
}

xmlNodePtr CBodyWriter::WriteColor(const char *name, std::uint32_t colour)
{
    xmlNodePtr element = CreateElement(name);
    if (element && !SetAttribute(element, "colorref", ZTML::CValueForms::FormatColor(colour))) {
        xmlFreeNode(element);
        return nullptr;
    }
    return element;
}

bool CBodyWriter::appendSection(xmlNodePtr &section)
{
    xmlNodePtr root = m_document->root();
    if (!AppendIndent(root, QString()))
        return false;
    if (!AppendChild(root, section)) {
        section = nullptr; // freed by AppendChild
        return false;
    }
    return AppendIndent(root, QString());
}

const ZT4_WRITE::ChCopTextInfo &CBodyWriter::CollectTextInfo(const kvx::CTextStyle &text,
                                                             const kvx::CShadowStyle &shadow,
                                                             bool showLabel)
{
    const ZT4_WRITE::ChCopFontInfo &font = m_fonts.LookupOrAdd(ZT4_WRITE::ChCopFontInfo(text));
    const ZT4_WRITE::ChCopShadowInfo &shade = CollectShadowInfo(shadow);
    return m_texts.LookupOrAdd(ZT4_WRITE::ChCopTextInfo(text, font.Identifier(),
                                                        shade.Identifier(), font.CharSet(),
                                                        showLabel));
}

const ZT4_WRITE::ChCopShadowInfo &CBodyWriter::CollectShadowInfo(const kvx::CShadowStyle &shadow)
{
    return m_shadows.LookupOrAdd(ZT4_WRITE::ChCopShadowInfo(shadow));
}

const ZT4_WRITE::ChCopBoxInfo &CBodyWriter::CollectBoxInfo(const kvx::CBoxStyle &box,
                                                           const kvx::CShadowStyle &shadow)
{
    const QString shadowReference = CollectShadowInfo(shadow).Identifier();
    const kvx::CBackground &fill = box.m_background;
    const std::int32_t kind = ZT4_WRITE::ChCopBackgroundInfo::KindOf(fill);
    QString texture;
    QString picture;
    if ((kind == kvx::bkTexture || kind == kvx::bkPicture) && fill.m_picture) {
        const ZT4_WRITE::ChCopFileInfo file(
            fill.m_picture.Get(), kind == kvx::bkTexture
                                      ? ZT4_WRITE::ChCopFileInfo::useBackgroundTexture
                                      : ZT4_WRITE::ChCopFileInfo::useBackgroundPicture);
        (kind == kvx::bkTexture ? texture : picture) = m_files.LookupOrAdd(file).Identifier();
    }
    const QString background =
        m_backgrounds.LookupOrAdd(ZT4_WRITE::ChCopBackgroundInfo(fill, texture, picture))
            .Identifier();
    return m_boxes.LookupOrAdd(ZT4_WRITE::ChCopBoxInfo(box, background, shadowReference));
}

const ZT4_WRITE::ChCopPhotoInfo &CBodyWriter::CollectPhotoInfo(const kvx::CPictureStyle &style,
                                                               kvxpu::IPUPicture *picture,
                                                               QString &file)
{
    file = m_files.LookupOrAdd(ZT4_WRITE::ChCopFileInfo(picture, ZT4_WRITE::ChCopFileInfo::usePhoto))
               .Identifier();
    return m_photos.LookupOrAdd(ZT4_WRITE::ChCopPhotoInfo(style, picture));
}

const ZT4_WRITE::ChCopLineInfo &CBodyWriter::CollectLineInfo(const kvx::CLineStyle &line,
                                                             const kvx::CShadowStyle &shadow)
{
    const QString shadowReference = CollectShadowInfo(shadow).Identifier();
    QString start;
    QString end;
    if (line.m_startArrow.m_kind != kvx::CArrowSpec::akNone)
        start = m_arrows.LookupOrAdd(ZT4_WRITE::ChCopArrowInfo(line.m_startArrow)).Identifier();
    if (line.m_endArrow.m_kind != kvx::CArrowSpec::akNone)
        end = m_arrows.LookupOrAdd(ZT4_WRITE::ChCopArrowInfo(line.m_endArrow)).Identifier();
    return m_lines.LookupOrAdd(ZT4_WRITE::ChCopLineInfo(line, shadowReference, start, end));
}

const ZT4_WRITE::ChCopChartInfo &CBodyWriter::CollectChartInfo(kvx::CSubChart *subChart,
                                                               kvx::CPosition *top)
{
    QString box;
    kvx::CBoxStyle boxStyle(kvx::CBoxStyle::AllMembers);
    kvx::CShadowStyle boxShadow(kvx::CShadowStyle::AllMembers);
    if (subChart && subChart->GetBoxStyle(boxStyle) && subChart->GetShadowStyle(boxShadow)) {
        if (ZT4_WRITE::ChCopBackgroundInfo::KindOf(boxStyle.m_background) == 0) {
            // A look without a fill is the chart's own: the design's look is written instead.
            ProjectModeScope design(subChart, titleSaveMode);
            boxStyle = kvx::CBoxStyle(kvx::CBoxStyle::AllMembers);
            boxShadow = kvx::CShadowStyle(kvx::CShadowStyle::AllMembers);
            subChart->GetBoxStyle(boxStyle);
            subChart->GetShadowStyle(boxShadow);
        }
        box = CollectBoxInfo(boxStyle, boxShadow).Identifier();
    }
    QString text;
    std::int32_t charSet = 1;
    kvx::XPtr<kvx::XObj> titleObject;
    auto *title = subChart && subChart->GetTitle(0, &titleObject)
                      ? dynamic_cast<kvx::XChSubTitle *>(titleObject.Get())
                      : nullptr;
    kvx::CTextStyle textStyle(kvx::CTextStyle::AllMembers);
    kvx::CShadowStyle textShadow(kvx::CShadowStyle::AllMembers);
    // The look is read in the design mode, as the title's saved text is and as a reader sets
    // both again.
    bool looked = false;
    if (title) {
        ProjectModeScope design(subChart, titleSaveMode);
        looked = title->GetTextStyle(textStyle) && title->GetShadowStyle(textShadow);
    }
    if (looked) {
        // The title's bytes are in the code page a reader decodes them with: that of the
        // character set of its text look's font, which the document records. A code page
        // chosen from the title's own script would be recorded nowhere, and a title in
        // another script than its font's would come back garbled.
        charSet = textStyle.m_font.lfCharSet;
        text = CollectTextInfo(textStyle, textShadow, false).Identifier();
    }
    QString print;
    kvx::CSubChartStyle page(kvx::CSubChartStyle::AllMembers);
    if (subChart && subChart->GetSubChartStyle(page))
        print = m_prints.LookupOrAdd(ZT4_WRITE::ChCopPrintInfo(page)).Identifier();
    QString space;
    kvx::CSpacingStyle spacing(kvx::CSpacingStyle::AllMembers);
    if (top && top->GetSpacingStyle(spacing, false) && spacing.m_members != 0) {
        kvx::CPosLayout layout(kvx::CPosLayout::AllMembers);
        const bool sized = top->GetPosLayout(layout, true);
        space = m_spaces
                    .LookupOrAdd(ZT4_WRITE::ChCopSpaceInfo(spacing, sized ? layout.m_boxSize.cx : 0.0,
                                                           sized ? layout.m_boxSize.cy : 0.0,
                                                           sized ? layout.m_maxWidth : 0.0))
                    .Identifier();
    }
    return m_charts.LookupOrAdd(
        ZT4_WRITE::ChCopChartInfo::OfSubChart(subChart, text, box, print, space, charSet));
}

const ZT4_WRITE::ChCopLayoutInfo &CBodyWriter::CollectLayoutInfo(kvxl6::ILSBoxLayout *layout)
{
    return m_layoutInfos.LookupOrAdd(ZT4_WRITE::ChCopLayoutInfo(layout));
}

const ZT4_WRITE::ChCopLayoutInfo &CBodyWriter::CollectBoxLayoutInfo(kvxl6::ILSBoxLayout *layout,
                                                                   std::int32_t box)
{
    return m_layoutInfos.LookupOrAdd(ZT4_WRITE::ChCopLayoutInfo(layout, box));
}

QString CBodyWriter::ReferFieldDef(kvx::CFieldDef &definition)
{
    return m_fieldDefList.Refer(*this, definition);
}

xmlNodePtr CBodyWriter::listNamed(const char *name) const
{
    for (int i = 0; i < 14; ++i) {
        if (qstrcmp(bodyWriterLists[i], name) == 0)
            return m_lists[i];
    }
    return nullptr;
}

bool CBodyWriter::writeLists()
{
    // The lists of the kinds collected here are written in the writer's fixed order; every
    // other list element is only ended.
    // Branches first: writing them collects their connector lines.
    if (!m_branches.WriteAll(*this, listNamed("branches"), m_indent) ||
        !m_fonts.WriteAll(*this, listNamed("fonts"), m_indent) ||
        !m_texts.WriteAll(*this, listNamed("texts"), m_indent) ||
        !m_shadows.WriteAll(*this, listNamed("shadows"), m_indent) ||
        !m_files.WriteAll(*this, listNamed("files"), m_indent) ||
        !m_photos.WriteAll(*this, listNamed("photos"), m_indent) ||
        !m_backgrounds.WriteAll(*this, listNamed("backgrounds"), m_indent) ||
        !m_arrows.WriteAll(*this, listNamed("arrows"), m_indent) ||
        !m_lines.WriteAll(*this, listNamed("lines"), m_indent) ||
        !m_boxes.WriteAll(*this, listNamed("boxes"), m_indent) ||
        !m_spaces.WriteAll(*this, listNamed("spaces"), m_indent) ||
        !m_prints.WriteAll(*this, listNamed("prints"), m_indent) ||
        !m_charts.WriteAll(*this, listNamed("charts"), m_indent) ||
        !m_amounts.WriteAll(*this, listNamed("amounts"), m_indent))
        return false;
    static const char *const collected[] = {
        "branches", "fonts", "texts", "shadows", "files",  "photos",  "backgrounds",
        "arrows",   "lines", "boxes", "spaces",  "prints", "charts", "amounts"};
    for (const char *name : bodyWriterLists) {
        bool written = false;
        for (const char *done : collected)
            written = written || qstrcmp(name, done) == 0;
        if (!written && !AppendIndent(listNamed(name), QString()))
            return false;
    }
    return true;
}

bool CBodyWriter::writeRoot()
{
    // The root with exactly its two namespace declarations and its schema location, each step
    // checked: a root that lost one of them is no chart document.
    m_document = zt::platform::XmlDocument::createEmpty();
    if (!m_document)
        return false;
    xmlDocPtr doc = m_document->doc();
    xmlNodePtr root = xmlNewDocNode(doc, nullptr, BAD_CAST "chart", nullptr);
    if (!root)
        return false;
    if (!root->name) {
        xmlFreeNode(root);
        return false;
    }
    xmlDocSetRootElement(doc, root);
    if (xmlDocGetRootElement(doc) != root) {
        xmlFreeNode(root);
        return false;
    }
    xmlNsPtr instance = xmlNewNs(root, BAD_CAST bodyWriterSchemaInstance, BAD_CAST "xsi");
    xmlNsPtr chart =
        instance ? xmlNewNs(root, BAD_CAST zt::platform::ztmlNamespace, BAD_CAST "ztml") : nullptr;
    if (!chart || !instance->href || !instance->prefix || !chart->href || !chart->prefix)
        return false;
    xmlSetNs(root, chart);
    if (!bodyWriterWhole(xmlSetNsProp(root, instance, BAD_CAST "schemaLocation",
                                      BAD_CAST bodyWriterSchemaLocation),
                         QByteArray(bodyWriterSchemaLocation)))
        return false;
    m_fieldDefs = CreateElement("fieldDefs");
    m_hierarchy = CreateElement("hierarchy");
    m_people = CreateElement("people");
    m_titles = CreateElement("titles");
    m_layouts = CreateElement("layouts");
    m_styles = CreateElement("styles");
    if (!m_fieldDefs || !m_hierarchy || !m_people || !m_titles || !m_layouts || !m_styles)
        return false;
    for (int i = 0; i < 14; ++i) {
        m_lists[i] = CreateElement(bodyWriterLists[i]);
        if (!m_lists[i])
            return false;
        if (!AppendIndented(m_styles, m_lists[i], QString())) {
            m_lists[i] = nullptr;
            return false;
        }
        if (!AppendIndent(m_styles, QString()))
            return false;
    }
    return true;
}

bool CBodyWriter::writeParametersFrame()
{
    m_parameters = CreateElement("parameters");
    if (!m_parameters)
        return false;
    if (!appendSection(m_parameters))
        return false;
    CParametersWriter parameters(*this, m_project, m_parameters);
    if (!parameters.WriteIndexParameters() || !parameters.WriteProfileParameters())
        return false;
    for (const char *target : bodyWriterTargets) {
        xmlNodePtr command = CreateElement("extcmd");
        if (!AppendIndented(m_parameters, command, m_indent) ||
            !SetAttribute(command, "type", QString::fromLatin1(target)))
            return false;
    }
    for (int id : {1055, 1056})
        if (!parameters.WriteSwitch(id))
            return false;
    return parameters.WriteReports();
}

bool CBodyWriter::Run()
{
    if (!writeRoot() || !writeParametersFrame())
        return false;
    if (!AppendIndent(m_parameters, QString()) || !appendSection(m_fieldDefs) ||
        !appendSection(m_hierarchy))
        return false;
    // The boxes of the sub-chart the document shows, each with its person.
    if (kvx::CSubChart *subChart = ZTX::DownLevelSubChartOf(m_project)) {
        CPersonWriter people(*this, m_project);
        CHierarchyWriter boxes(*this, people, m_people);
        if (!boxes.Write(*subChart, m_hierarchy, listNamed("charts")))
            return false;
        // The lines drawn between boxes name the boxes by the records just written.
        if (!CAuxLineWriter(*this, boxes.Numbers()).Write(*subChart, m_hierarchy))
            return false;
        // The drawings on the chart, anchored to the boxes by the same records.
        if (!CFreeObjectWriter(*this, boxes.Numbers()).Write(*subChart, m_hierarchy))
            return false;
        m_unheldValues = people.Unheld();
    }
    if (!CTitlesWriter(*this, m_project).Write(m_titles))
        return false;
    if (!appendSection(m_people) ||
        !AppendIndent(m_people, QString()) || !appendSection(m_titles) ||
        !appendSection(m_layouts) || !appendSection(m_styles) ||
        !AppendIndent(m_styles, QString()))
        return false;
    // The layouts are written first: a field a layout cell names first is referred to then,
    // and a money or number field collects its format into the amounts written below. They
    // stand in their own section, after the style lists, whatever the order of writing.
    // Streamed with the company, the layouts, one a box, go out as their markup too.
    m_layoutsStreamed = m_company != nullptr;
    if (m_layoutsStreamed ? !CLayoutsMarkup(*this).WriteAll(m_layoutInfos, m_indent, m_layoutBytes)
                          : !m_layoutInfos.WriteAll(*this, m_layouts, m_indent))
        return false;
    if (!writeLists())
        return false;
    // Every text look is known now: the field names go in the code page a reader decodes them
    // with.
    if (!m_fieldDefList.WriteAll(*this, m_fieldDefs, m_indent, DocumentCodePage()) ||
        !AppendIndent(m_fieldDefs, QString()))
        return false;
    return true;
}

unsigned CBodyWriter::DocumentCodePage() const
{
    return CharsetToCodePage(ZT4_WRITE::CFieldDefList::DocumentCharSet(m_texts));
}

std::vector<kvx::XObj *> CBodyWriter::UnheldObjects() const
{
    std::vector<kvx::XObj *> objects;
    m_fieldDefList.CollectUnheld(DocumentCodePage(), objects);
    objects.insert(objects.end(), m_unheldValues.begin(), m_unheldValues.end());
    return objects;
}

} // namespace ZT4
