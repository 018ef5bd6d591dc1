#include "Platform/Xml/XmlDocument.h"

#include "Platform/Xml/XmlFirstError_p.h"

#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <climits>
#include <limits>
#include <cstring>
#include <iterator>
#include <mutex>

namespace zt::platform {

namespace {

/// The parser's document type hook in the mode for long texts: the parse stops there.
void xmlStopAtDocumentType(void *parser, const xmlChar *, const xmlChar *, const xmlChar *)
{
    auto *context = static_cast<xmlParserCtxtPtr>(parser);
    if (auto *refused = static_cast<bool *>(context->_private))
        *refused = true;
    xmlStopParser(context);
}

xmlParserInputPtr xmlRefusingEntityLoader(const char *, const char *, xmlParserCtxtPtr)
{
    return nullptr;
}

int xmlAppendOutput(void *context, const char *buffer, int length)
{
    static_cast<QByteArray *>(context)->append(buffer, length);
    return length;
}

} // namespace

void XmlDocument::refuseOutsideEntities()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(&xmlRefusingEntityLoader);
    });
}

XmlDocument::~XmlDocument()
{
    xmlFreeDoc(m_doc);
}

std::unique_ptr<XmlDocument> XmlDocument::parse(const QByteArray &bytes, QString *error,
                                                ParseMode mode)
{
    refuseOutsideEntities();
    if (bytes.size() > INT_MAX) {
        if (error)
            *error = QStringLiteral("document too large");
        return nullptr;
    }
    xml_detail::XmlFirstError first;
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context) {
        if (error)
            *error = QStringLiteral("out of memory");
        return nullptr;
    }
    xmlSetStructuredErrorFunc(&first, &xml_detail::keepFirstError);
    // No XML_PARSE_NOENT, XML_PARSE_DTDLOAD or XML_PARSE_DTDATTR: entities stay references,
    // no outside DTD is read. XML_PARSE_HUGE stays off within the parser's limits; for long
    // texts it lifts them. Without a document type the parse stops at its declaration, the
    // only place an entity could be declared (a reference stays in the tree, and reading the
    // text around it would expand it, however deep its entities nest).
    int options = XML_PARSE_NONET;
    bool documentTypeRefused = false;
    if (mode == ParseMode::LongTextsWithoutDocumentType) {
        // The trees of this mode are only read, never changed, so that their short texts
        // (most attribute values of a large document) may be kept inside their nodes.
        options |= XML_PARSE_HUGE | XML_PARSE_COMPACT;
    }
    if (mode != ParseMode::ParserLimits) {
        context->_private = &documentTypeRefused;
        context->sax->internalSubset = &xmlStopAtDocumentType;
    }
    xmlDocPtr doc = xmlCtxtReadMemory(context, bytes.constData(), int(bytes.size()), nullptr,
                                      nullptr, options);
    if (documentTypeRefused) {
        first.seen = true;
        first.text = QStringLiteral("a document type declaration is not allowed here");
    }
    const bool wellFormed = doc && context->wellFormed && !documentTypeRefused;
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    xmlFreeParserCtxt(context);
    if (!wellFormed) {
        xmlFreeDoc(doc);
        if (error)
            *error = first.seen ? first.text : QStringLiteral("not well-formed");
        return nullptr;
    }
    if (error)
        *error = QString();
    return std::unique_ptr<XmlDocument>(new XmlDocument(doc));
}

std::unique_ptr<XmlDocument> XmlDocument::createEmpty()
{
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    if (doc && !doc->version) { // out of memory while the version was copied
        xmlFreeDoc(doc);
        return nullptr;
    }
    if (!doc)
        return nullptr;
    return std::unique_ptr<XmlDocument>(new XmlDocument(doc));
}

std::unique_ptr<XmlDocument> XmlDocument::create(const char *prefix, const char *ns,
                                                 const char *name)
{
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    if (!doc)
        return nullptr;
    xmlNodePtr root = xmlNewDocNode(doc, nullptr, BAD_CAST name, nullptr);
    if (!root) {
        xmlFreeDoc(doc);
        return nullptr;
    }
    xmlDocSetRootElement(doc, root);
    xmlNsPtr space = xmlNewNs(root, BAD_CAST ns, BAD_CAST prefix);
    xmlSetNs(root, space);
    return std::unique_ptr<XmlDocument>(new XmlDocument(doc));
}

xmlNodePtr XmlDocument::root() const
{
    return xmlDocGetRootElement(m_doc);
}

bool XmlDocument::declaresDocumentType() const
{
    return m_doc->intSubset || m_doc->extSubset;
}

namespace {

/// Whether `name` is a plain name of a step: letters, digits, '_', '-' and '.', not empty.
bool xmlIsPlainName(const char *begin, const char *end)
{
    if (begin == end)
        return false;
    for (const char *at = begin; at != end; ++at) {
        const char c = *at;
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-' || c == '.'))
            return false;
    }
    return true;
}

/// The nodes a path of plain steps selects, walked over the tree without the XPath engine: an
/// optional leading '/' (from the document), steps "ztml:name" (the child elements of that
/// name in the chart namespace) and an optional last step "@name" (the attribute of that name
/// in no namespace). This is what the XPath engine selects for such a path, in the same
/// document order; false for any other path, which the engine evaluates.
bool xmlSelectPlainPath(xmlDocPtr doc, const char *path, xmlNodePtr context, std::size_t most,
                        std::vector<xmlNodePtr> &nodes)
{
    constexpr std::size_t prefixLength = 5; // "ztml:"
    struct Step
    {
        const char *name;
        std::size_t length;
        bool attribute;
    };
    Step steps[8];
    std::size_t count = 0;
    const char *at = path;
    if (*at == '/') {
        context = reinterpret_cast<xmlNodePtr>(doc);
        ++at;
    } else if (!context) {
        context = reinterpret_cast<xmlNodePtr>(doc);
    }
    if (!context || (context->type != XML_ELEMENT_NODE && context->type != XML_DOCUMENT_NODE))
        return false;
    while (true) {
        const char *end = std::strchr(at, '/');
        if (!end)
            end = at + std::strlen(at);
        if (count == std::size(steps) || (count > 0 && steps[count - 1].attribute))
            return false;
        if (*at == '@' && xmlIsPlainName(at + 1, end)) {
            steps[count++] = {at + 1, std::size_t(end - at - 1), true};
        } else if (std::size_t(end - at) > prefixLength &&
                   std::strncmp(at, "ztml:", prefixLength) == 0 &&
                   xmlIsPlainName(at + prefixLength, end)) {
            steps[count++] = {at + prefixLength, std::size_t(end - at - prefixLength), false};
        } else {
            return false;
        }
        if (!*end)
            break;
        at = end + 1;
    }
    const auto named = [](const xmlChar *name, const Step &step) {
        return name && std::strncmp(reinterpret_cast<const char *>(name), step.name, step.length) == 0 &&
               name[step.length] == '\0';
    };
    std::vector<xmlNodePtr> current{context};
    for (std::size_t index = 0; index < count && !current.empty(); ++index) {
        const Step &step = steps[index];
        const bool last = index + 1 == count;
        std::vector<xmlNodePtr> next;
        for (xmlNodePtr node : current) {
            if (step.attribute) {
                if (node->type != XML_ELEMENT_NODE)
                    continue; // the document has no attributes
                for (xmlAttrPtr attribute = node->properties; attribute; attribute = attribute->next)
                    if (!attribute->ns && named(attribute->name, step))
                        next.push_back(reinterpret_cast<xmlNodePtr>(attribute));
            } else {
                for (xmlNodePtr child = node->children; child; child = child->next)
                    if (child->type == XML_ELEMENT_NODE && child->ns && child->ns->href &&
                        xmlStrEqual(child->ns->href, BAD_CAST ztmlNamespace) && named(child->name, step))
                        next.push_back(child);
            }
            if (last && next.size() >= most)
                break;
        }
        current = std::move(next);
    }
    if (current.size() > most)
        current.resize(most);
    nodes = std::move(current);
    return true;
}

/// The nodes `path` selects relative to `context` (the document when null), `most` of them at
/// the most; errors of the expression are kept from the process's error output.
std::vector<xmlNodePtr> xmlSelectNodes(xmlDocPtr doc, const char *path, xmlNodePtr context,
                                       std::size_t most)
{
    std::vector<xmlNodePtr> nodes;
    if (path && xmlSelectPlainPath(doc, path, context, most, nodes))
        return nodes;
    xmlXPathContextPtr xpath = xmlXPathNewContext(doc);
    if (!xpath)
        return nodes;
    xmlXPathRegisterNs(xpath, BAD_CAST "ztml", BAD_CAST ztmlNamespace);
    xpath->node = context ? context : reinterpret_cast<xmlNodePtr>(doc);
    xml_detail::XmlFirstError ignored;
    xmlSetStructuredErrorFunc(&ignored, &xml_detail::keepFirstError);
    xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST path, xpath);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (result && result->type == XPATH_NODESET && result->nodesetval) {
        for (int i = 0; i < result->nodesetval->nodeNr && nodes.size() < most; ++i)
            nodes.push_back(result->nodesetval->nodeTab[i]);
    }
    xmlXPathFreeObject(result);
    xmlXPathFreeContext(xpath);
    return nodes;
}

} // namespace

void XmlDocument::freeContentOf(xmlNodePtr element)
{
    if (!element || element->doc != m_doc || element->type != XML_ELEMENT_NODE)
        return;
    xmlNodePtr child = element->children;
    element->children = nullptr;
    element->last = nullptr;
    // The nodes are freed as libxml2 frees a document's (compact texts and names in the
    // document's dictionary included).
    for (xmlNodePtr node = child; node; node = node->next)
        node->parent = nullptr;
    xmlFreeNodeList(child);
}

std::vector<xmlNodePtr> XmlDocument::select(const char *path, xmlNodePtr context) const
{
    return xmlSelectNodes(m_doc, path, context, std::numeric_limits<std::size_t>::max());
}

xmlNodePtr XmlDocument::selectFirst(const char *path, xmlNodePtr context) const
{
    const std::vector<xmlNodePtr> first = xmlSelectNodes(m_doc, path, context, 1);
    return first.empty() ? nullptr : first.front();
}

bool XmlDocument::textOf(xmlNodePtr node, QString &text)
{
    if (!node)
        return false;
    // The common shapes are read where their text lies, without the copy libxml2 makes: a text
    // or CDATA section, and an attribute or element holding one (an element nothing).
    const xmlNode *only = nullptr;
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE)
        only = node;
    else if ((node->type == XML_ATTRIBUTE_NODE || node->type == XML_ELEMENT_NODE) &&
             node->children && !node->children->next &&
             (node->children->type == XML_TEXT_NODE ||
              node->children->type == XML_CDATA_SECTION_NODE))
        only = node->children;
    if (only && only->content) {
        text = QString::fromUtf8(reinterpret_cast<const char *>(only->content));
        return true;
    }
    if (node->type == XML_ELEMENT_NODE && !node->children) {
        text.clear();
        return true;
    }
    xmlChar *content = xmlNodeGetContent(node);
    if (!content)
        return false;
    text = QString::fromUtf8(reinterpret_cast<const char *>(content));
    xmlFree(content);
    return true;
}

QByteArray XmlDocument::save(const char *encoding) const
{
    QByteArray bytes;
    save(encoding, bytes);
    return bytes;
}

bool XmlDocument::save(const char *encoding, QByteArray &bytes) const
{
    bytes.clear();
    xmlCharEncodingHandlerPtr encoder = nullptr;
    if (encoding) {
        encoder = xmlFindCharEncodingHandler(encoding);
        if (!encoder)
            return false;
        if (!encoder->name) {
            // Out of memory while the handler was named: the library releases only named
            // handlers, so it gets its name back (from the C heap, which its free uses) to be
            // released at once.
            encoder->name = ::strdup(encoding);
            xmlCharEncCloseFunc(encoder);
            return false;
        }
    }
    xmlOutputBufferPtr out = xmlOutputBufferCreateIO(&xmlAppendOutput, nullptr, &bytes, encoder);
    if (!out) {
        xmlCharEncCloseFunc(encoder);
        return false;
    }
    // The buffer's close answers -1 when any write or conversion failed on the way.
    if (xmlSaveFormatFileTo(out, m_doc, encoding, 0) < 0 || bytes.isEmpty()) {
        bytes.clear();
        return false;
    }
    return true;
}

} // namespace zt::platform
