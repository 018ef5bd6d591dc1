#include "Platform/Xml/XmlSectionReader.h"

#include "Platform/Xml/XmlDocument.h"
#include "Platform/Xml/XmlFirstError_p.h"
#include "Platform/Xml/XmlSchema.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <exception>

namespace zt::platform {

namespace {

/// What a pass keeps while the parser runs (the parser's private pointer).
struct SectionPass
{
    const char *section = nullptr;
    const std::function<void(xmlNodePtr)> *visit = nullptr;
    std::exception_ptr failure;
    bool documentTypeRefused = false;
    /// How deep the parse is inside what the pass adds nothing of to the tree (1 inside the
    /// element itself): the section in the first pass (`shed`), the root's other children in
    /// the second.
    bool shed = false;
    int inside = 0;
    /// The tree's own handlers, which the pass's hand on to.
    xmlSAXHandler tree{};
};

SectionPass &sectionReaderPass(void *parser)
{
    return *static_cast<SectionPass *>(static_cast<xmlParserCtxtPtr>(parser)->_private);
}

/// Whether `node` is the section: the root's child element of that name in the chart namespace.
bool sectionReaderIsSection(xmlNodePtr node, const char *section)
{
    return node && node->type == XML_ELEMENT_NODE && node->name &&
           xmlStrEqual(node->name, BAD_CAST section) && node->ns && node->ns->href &&
           xmlStrEqual(node->ns->href, BAD_CAST ztmlNamespace) && node->parent &&
           node->parent->type == XML_ELEMENT_NODE && node->parent->parent &&
           node->parent->parent->type == XML_DOCUMENT_NODE;
}

void sectionReaderDocumentType(void *parser, const xmlChar *, const xmlChar *, const xmlChar *)
{
    auto *context = static_cast<xmlParserCtxtPtr>(parser);
    static_cast<SectionPass *>(context->_private)->documentTypeRefused = true;
    xmlStopParser(context);
}

/// The tree's start of an element, passed over where the pass builds nothing.
void sectionReaderStartElement(void *parser, const xmlChar *name, const xmlChar *prefix,
                               const xmlChar *uri, int namespaceCount, const xmlChar **namespaces,
                               int attributeCount, int defaultedCount, const xmlChar **attributes)
{
    SectionPass &pass = sectionReaderPass(parser);
    if (pass.inside > 0) {
        ++pass.inside;
        return;
    }
    pass.tree.startElementNs(parser, name, prefix, uri, namespaceCount, namespaces, attributeCount,
                             defaultedCount, attributes);
    // The first pass builds nothing inside the section, the second nothing inside the root's
    // other children (the elements themselves are made, empty).
    xmlNodePtr made = static_cast<xmlParserCtxtPtr>(parser)->node;
    const bool rootChild = made && made->parent && made->parent->type == XML_ELEMENT_NODE &&
                           made->parent->parent && made->parent->parent->type == XML_DOCUMENT_NODE;
    if (rootChild && sectionReaderIsSection(made, pass.section) == pass.shed)
        pass.inside = 1;
}

void sectionReaderCharacters(void *parser, const xmlChar *text, int length)
{
    if (sectionReaderPass(parser).inside == 0)
        sectionReaderPass(parser).tree.characters(parser, text, length);
}

void sectionReaderWhitespace(void *parser, const xmlChar *text, int length)
{
    if (sectionReaderPass(parser).inside == 0 && sectionReaderPass(parser).tree.ignorableWhitespace)
        sectionReaderPass(parser).tree.ignorableWhitespace(parser, text, length);
}

void sectionReaderCData(void *parser, const xmlChar *text, int length)
{
    if (sectionReaderPass(parser).inside == 0)
        sectionReaderPass(parser).tree.cdataBlock(parser, text, length);
}

void sectionReaderComment(void *parser, const xmlChar *text)
{
    if (sectionReaderPass(parser).inside == 0)
        sectionReaderPass(parser).tree.comment(parser, text);
}

void sectionReaderInstruction(void *parser, const xmlChar *target, const xmlChar *data)
{
    if (sectionReaderPass(parser).inside == 0)
        sectionReaderPass(parser).tree.processingInstruction(parser, target, data);
}

void sectionReaderReference(void *parser, const xmlChar *name)
{
    if (sectionReaderPass(parser).inside == 0)
        sectionReaderPass(parser).tree.reference(parser, name);
}

/// The tree's end of an element; an element of the section is then handed on (in the second
/// pass) and freed with the text around it, and the second pass ends with the section.
void sectionReaderEndElement(void *parser, const xmlChar *name, const xmlChar *prefix,
                             const xmlChar *uri)
{
    auto *context = static_cast<xmlParserCtxtPtr>(parser);
    auto *pass = static_cast<SectionPass *>(context->_private);
    if (pass->inside > 1) {
        --pass->inside;
        return;
    }
    pass->inside = 0;
    xmlNodePtr ending = context->node;
    pass->tree.endElementNs(parser, name, prefix, uri);
    if (!ending)
        return;
    xmlNodePtr section = ending->parent;
    if (sectionReaderIsSection(section, pass->section)) {
        if (pass->visit && !pass->failure) {
            try {
                (*pass->visit)(ending);
            } catch (...) {
                pass->failure = std::current_exception();
                xmlStopParser(context);
            }
        }
        while (xmlNodePtr child = section->children) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        }
    } else if (pass->visit && sectionReaderIsSection(ending, pass->section)) {
        xmlStopParser(context);
    }
}

/// The bytes a pass has yet to hand the parser.
struct SectionBytes
{
    const char *at;
    const char *end;
};

int sectionReaderRead(void *source, char *buffer, int length)
{
    auto *bytes = static_cast<SectionBytes *>(source);
    const int count = int(std::min<std::ptrdiff_t>(length, bytes->end - bytes->at));
    if (count > 0)
        std::memcpy(buffer, bytes->at, std::size_t(count));
    bytes->at += count;
    return count;
}

/// Runs one pass over `bytes`; the document the parser built (null when it built none).
xmlDocPtr sectionReaderRun(const QByteArray &bytes, SectionPass &pass,
                           xmlSchemaValidCtxtPtr validation, bool &wellFormed, bool &valid)
{
    wellFormed = false;
    valid = false;
    if (bytes.size() > INT_MAX)
        return nullptr;
    // The parser takes the bytes where they lie, a piece at a time: a memory context would
    // first copy them all.
    SectionBytes source{bytes.constData(), bytes.constData() + bytes.size()};
    xmlParserCtxtPtr context = xmlCreateIOParserCtxt(nullptr, nullptr, &sectionReaderRead, nullptr,
                                                     &source, XML_CHAR_ENCODING_NONE);
    if (!context)
        return nullptr;
    // The options of the parse for long texts: entities stay references, no outside DTD.
    xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_COMPACT);
    context->_private = &pass;
    // Every handler the section's content reaches is the pass's, handing on to the tree's.
    pass.tree = *context->sax;
    if (!pass.tree.startElementNs || !pass.tree.endElementNs || !pass.tree.characters ||
        !pass.tree.cdataBlock || !pass.tree.comment || !pass.tree.processingInstruction ||
        !pass.tree.reference) {
        xmlFreeParserCtxt(context);
        return nullptr;
    }
    xmlSAXHandler &sax = *context->sax;
    sax.internalSubset = &sectionReaderDocumentType;
    sax.startElementNs = &sectionReaderStartElement;
    sax.endElementNs = &sectionReaderEndElement;
    sax.characters = &sectionReaderCharacters;
    sax.ignorableWhitespace = &sectionReaderWhitespace;
    sax.cdataBlock = &sectionReaderCData;
    sax.comment = &sectionReaderComment;
    sax.processingInstruction = &sectionReaderInstruction;
    sax.reference = &sectionReaderReference;
    xmlSchemaSAXPlugPtr plug = nullptr;
    if (validation) {
        plug = xmlSchemaSAXPlug(validation, &context->sax, &context->userData);
        if (!plug) {
            xmlFreeParserCtxt(context);
            return nullptr;
        }
    }
    xmlParseDocument(context);
    if (plug)
        xmlSchemaSAXUnplug(plug);
    xmlDocPtr doc = context->myDoc;
    context->myDoc = nullptr;
    const bool stoppedBySection =
        pass.visit && !pass.failure && context->errNo == XML_ERR_USER_STOP;
    wellFormed = !pass.documentTypeRefused && !pass.failure &&
                 (context->wellFormed || stoppedBySection);
    valid = validation && wellFormed && xmlSchemaIsValid(validation) == 1;
    xmlFreeParserCtxt(context);
    return doc;
}

} // namespace

std::unique_ptr<XmlDocument> XmlSectionReader::parseWithoutSection(const QByteArray &bytes,
                                                                   const XmlSchema *schema,
                                                                   const char *section,
                                                                   Outcome &outcome,
                                                                   QString *error)
{
    XmlDocument::refuseOutsideEntities();
    outcome = Outcome::NotWellFormed;
    xml_detail::XmlFirstError first;
    xmlSchemaValidCtxtPtr validation = schema ? xmlSchemaNewValidCtxt(schema->m_schema) : nullptr;
    if (validation)
        xmlSchemaSetValidStructuredErrors(validation, &xml_detail::keepFirstError, &first);
    xmlSetStructuredErrorFunc(&first, &xml_detail::keepFirstError);
    SectionPass pass;
    pass.section = section;
    pass.shed = true;
    bool wellFormed = false;
    bool valid = false;
    xmlDocPtr doc = sectionReaderRun(bytes, pass, validation, wellFormed, valid);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (validation)
        xmlSchemaFreeValidCtxt(validation);
    if (pass.documentTypeRefused) {
        first.seen = true;
        first.text = QStringLiteral("a document type declaration is not allowed here");
    }
    if (!doc || !wellFormed) {
        xmlFreeDoc(doc);
        if (error)
            *error = first.seen ? first.text : QStringLiteral("not well-formed");
        return nullptr;
    }
    outcome = valid ? Outcome::Valid : Outcome::NotValid;
    if (error)
        *error = valid ? QString() : (first.seen ? first.text : QStringLiteral("not valid"));
    return std::unique_ptr<XmlDocument>(new XmlDocument(doc));
}

bool XmlSectionReader::visitSection(const QByteArray &bytes, const char *section,
                                    const std::function<void(xmlNodePtr)> &visit)
{
    XmlDocument::refuseOutsideEntities();
    xml_detail::XmlFirstError ignored;
    xmlSetStructuredErrorFunc(&ignored, &xml_detail::keepFirstError);
    SectionPass pass;
    pass.section = section;
    pass.visit = &visit;
    bool wellFormed = false;
    bool valid = false;
    xmlDocPtr doc = sectionReaderRun(bytes, pass, nullptr, wellFormed, valid);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    xmlFreeDoc(doc);
    if (pass.failure)
        std::rethrow_exception(pass.failure);
    return wellFormed;
}

} // namespace zt::platform
