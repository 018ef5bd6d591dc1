#include "Marquelle/Writer/BodyWriter.h"

#include "Marquelle/Values/ValueForms.h"
#include "Platform/Xml/XmlDocument.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <libxml/tree.h>

namespace ZT4 {

namespace {

const char bodyWriterHeader[] =
    "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
    "<ztml:chart\n"
    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
    " xsi:schemaLocation=\"urn:tarnwick:ztml ZTML.xsd\"\n"
    " xmlns:ztml=\"urn:tarnwick:ztml\"/>\n";

/// The style lists in document order.
const char *const bodyWriterLists[14] = {"files",  "backgrounds", "photos",   "shadows",
                                         "arrows", "lines",       "boxes",    "fonts",
                                         "texts",  "spaces",      "branches", "prints",
                                         "charts", "amounts"};

const char *const bodyWriterTargets[] = {"Zentrel", "PowerPoint", "Word", "Vistrel",
                                         "PDF",     "HTML",       "Excel"};

} // namespace

CBodyWriter::CBodyWriter(kvx::XProject *project)
    : m_project(project)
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

xmlNodePtr CBodyWriter::CreateElement(const char *name)
{
    if (!m_document)
        return nullptr;
    xmlNodePtr root = m_document->root();
    xmlNsPtr space = root ? xmlSearchNsByHref(m_document->doc(), root,
                                              BAD_CAST zt::platform::ztmlNamespace)
                          : nullptr;
    return xmlNewDocNode(m_document->doc(), space, BAD_CAST name, nullptr);
}

void CBodyWriter::appendText(xmlNodePtr parent, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    xmlAddChild(parent, xmlNewDocTextLen(m_document->doc(), BAD_CAST utf8.constData(),
                                         int(utf8.size())));
}

void CBodyWriter::AppendIndent(xmlNodePtr parent, const QString &indent)
{
    appendText(parent, QStringLiteral("\n") + indent);
}

void CBodyWriter::AppendIndented(xmlNodePtr parent, xmlNodePtr child, const QString &indent)
{
    AppendIndent(parent, indent);
    xmlAddChild(parent, child);
}

void CBodyWriter::appendSection(xmlNodePtr element)
{
    xmlNodePtr root = m_document->root();
    AppendIndent(root, QString());
    xmlAddChild(root, element);
    AppendIndent(root, QString());
}

bool CBodyWriter::writeRoot()
{
    m_document = zt::platform::XmlDocument::parse(QByteArray(bodyWriterHeader));
    if (!m_document || !m_document->root())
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
        AppendIndent(m_styles, QString());
        xmlAddChild(m_styles, m_lists[i]);
        AppendIndent(m_styles, QString());
    }
    return true;
}

bool CBodyWriter::writeParametersFrame()
{
    m_parameters = CreateElement("parameters");
    if (!m_parameters)
        return false;
    appendSection(m_parameters);
    for (const char *target : bodyWriterTargets) {
        xmlNodePtr command = CreateElement("extcmd");
        if (!command)
            return false;
        AppendIndented(m_parameters, command, m_indent);
        xmlSetProp(command, BAD_CAST "type", BAD_CAST target);
    }
    for (int id : {1055, 1056}) {
        kvx::CProject *project = kvx::ProjectObject(m_project);
        kvx::XVariant value;
        if (!project || !project->Parameters().GetParamValue(id, -1, value))
            continue;
        const int kind = value.GetKind();
        const bool whole = kind == kvx::xvInt || kind == kvx::xvInt64 || kind == kvx::xvBool;
        if (!whole || value.GetInt64() != 0)
            continue;
        xmlNodePtr parameter = CreateElement("parameter");
        if (!parameter)
            return false;
        AppendIndented(m_parameters, parameter, m_indent);
        xmlSetProp(parameter, BAD_CAST "paramID",
                   BAD_CAST ZTML::CValueForms::FormatInteger(id).toLatin1().constData());
        appendText(parameter, QStringLiteral("0"));
    }
    return true;
}

bool CBodyWriter::Run()
{
    if (!writeRoot() || !writeParametersFrame())
        return false;
    AppendIndent(m_parameters, QString());
    appendSection(m_fieldDefs);
    appendSection(m_hierarchy);
    // The body sections (boxes with their people and field definitions, titles, auxiliary
    // lines, free objects) fill the sections here.
    appendSection(m_people);
    AppendIndent(m_fieldDefs, QString());
    AppendIndent(m_people, QString());
    appendSection(m_titles);
    appendSection(m_layouts);
    appendSection(m_styles);
    AppendIndent(m_styles, QString());
    for (xmlNodePtr list : m_lists)
        AppendIndent(list, QString());
    AppendIndent(m_layouts, QString());
    return true;
}

} // namespace ZT4
