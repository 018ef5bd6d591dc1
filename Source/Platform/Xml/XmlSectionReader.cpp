#include "Platform/Xml/XmlSectionReader.h"

#include "Platform/Xml/XmlDocument.h"
#include "Platform/Xml/XmlFirstError_p.h"
#include "Platform/Xml/XmlSchema.h"
#include "Platform/Xml/XmlSectionBytes_p.h"
#include "Platform/Xml/XmlSectionGuard_p.h"
#include "Platform/Xml/XmlSectionChecker.h"
#include "Platform/Xml/XmlSectionSink.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <utility>
#include <vector>

namespace zt::platform {

namespace {

/// What a pass keeps while the parser runs (the parser's private pointer).
struct SectionPass
{
    /// What the first pass hands the section's events to (none: the pass keeps nothing of
    /// them), the bytes the parser takes, and the attributes of the element at hand.
    XmlSectionSink *sink = nullptr;
    const xml_detail::XmlSectionBytes *source = nullptr;
    std::vector<XmlSectionAttribute> attributes;
    std::vector<QByteArray> values;
    const char *section = nullptr;
    const std::function<void(xmlNodePtr)> *visit = nullptr;
    /// The names of the section's elements that keep no text of their own (second pass).
    const QByteArrayList *textless = nullptr;
    std::exception_ptr failure;
    bool documentTypeRefused = false;
    /// How deep the parse is inside what the pass adds nothing of to the tree (1 inside the
    /// element itself): the section in the first pass (`shed`), the root's other children in
    /// the second.
    bool shed = false;
    int inside = 0;
    /// Where the first pass met the ends of the root's and the section's start tags, as
    /// offsets into what the parser took (-1 where it cannot tell), and the section's name as
    /// written.
    qsizetype rootTagEnd = -1;
    qsizetype sectionTagEnd = -1;
    QByteArray sectionName;
    /// The checker fed the section's events in the first pass, in place of the schema, and
    /// where its first refusal is kept (as the first error, unless one came before).
    XmlSectionChecker *checker = nullptr;
    xml_detail::XmlFirstError *first = nullptr;
    /// The tree's own handlers, which the pass's hand on to.
    xmlSAXHandler tree{};
    /// What holds the pass to its bounds, and says what ended it before its bytes did.
    xml_detail::XmlSectionGuard guard;
};

SectionPass &sectionReaderPass(void *parser)
{
    return *static_cast<SectionPass *>(static_cast<xmlParserCtxtPtr>(parser)->_private);
}

qsizetype sectionReaderBytesOffset(const SectionPass &pass, xmlParserCtxtPtr context,
                                   const xmlChar *data, qsizetype size);

/// `data` as the sink sees it: where it lies in the bytes, when it does.
XmlSectionText sectionReaderText(const SectionPass &pass, xmlParserCtxtPtr context,
                                 const xmlChar *data, qsizetype size)
{
    return XmlSectionText{reinterpret_cast<const char *>(data), size,
                          sectionReaderBytesOffset(pass, context, data, size)};
}

/// The name the tree gives an element or attribute of a prefix no namespace declares: the
/// prefixed name, without a namespace.
const char *sectionReaderName(xmlParserCtxtPtr context, const xmlChar *name, const xmlChar *prefix,
                              const xmlChar *uri)
{
    if (prefix && !uri && context->dictNames)
        if (const xmlChar *full = xmlDictQLookup(context->dict, prefix, name))
            return reinterpret_cast<const char *>(full);
    return reinterpret_cast<const char *>(name);
}

/// Hands the sink an element inside the section as it starts, its attributes' values as the
/// tree holds them: where the parser wrote a reference's '&' as "&#38;" (it does when it keeps
/// references), the tree reads it back as '&'.
void sectionReaderSinkStart(SectionPass &pass, xmlParserCtxtPtr context, const xmlChar *name,
                            const xmlChar *prefix, const xmlChar *uri, int attributeCount,
                            const xmlChar **attributes)
{
    pass.attributes.resize(std::size_t(std::max(attributeCount, 0)));
    pass.values.resize(pass.attributes.size());
    for (int at = 0; at < attributeCount; ++at) {
        const xmlChar *const *given = attributes + 5 * at;
        XmlSectionAttribute &attribute = pass.attributes[std::size_t(at)];
        attribute.name = sectionReaderName(context, given[0], given[1], given[2]);
        attribute.uri = given[1] && !given[2] ? nullptr : reinterpret_cast<const char *>(given[2]);
        const qsizetype size = given[4] - given[3];
        attribute.value = sectionReaderText(pass, context, given[3], size);
        const auto *value = reinterpret_cast<const char *>(given[3]);
        if (!std::memchr(value, '&', std::size_t(size)))
            continue;
        QByteArray &decoded = pass.values[std::size_t(at)];
        decoded = QByteArray(value, size).replace("&#38;", "&");
        attribute.value = XmlSectionText{decoded.constData(), decoded.size(), -1};
    }
    const int depth = pass.inside - 1;
    pass.sink->elementStarted(depth, sectionReaderName(context, name, prefix, uri),
                              prefix && !uri ? nullptr : reinterpret_cast<const char *>(uri),
                              pass.attributes.data(), attributeCount);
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

/// How far into what it took the parser is, where that is an offset into the bytes handed to
/// it (no converter of libxml2's own between them); -1 otherwise.
qsizetype sectionReaderStreamOffset(xmlParserCtxtPtr context)
{
    xmlParserInputPtr input = context->input;
    if (context->inputNr != 1 || !input || !input->buf || input->buf->encoder || !input->base ||
        !input->cur)
        return -1;
    return qsizetype(input->consumed) + qsizetype(input->cur - input->base);
}

/// The checker of the section where the first pass is inside it and has one; null otherwise.
XmlSectionChecker *sectionReaderChecker(const SectionPass &pass)
{
    return pass.shed && pass.inside > 0 ? pass.checker : nullptr;
}

/// Keeps the checker's first refusal as the pass's first error, where no error came before.
void sectionReaderNoteRefusal(SectionPass &pass, const XmlSectionChecker &checker)
{
    if (pass.first && !pass.first->seen) {
        pass.first->seen = true;
        pass.first->text = checker.error();
    }
}

/// The line the parser is at (what xmlSAX2GetLineNumber answers, without the call).
int sectionReaderLine(void *parser)
{
    const xmlParserInputPtr input = static_cast<xmlParserCtxtPtr>(parser)->input;
    return input ? input->line : 0;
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
    if (!pass.guard.withinBounds(namespaceCount + attributeCount)) {
        xmlStopParser(static_cast<xmlParserCtxtPtr>(parser));
        return;
    }
    if (pass.inside > 0) {
        ++pass.inside;
        XmlSectionChecker *checker = sectionReaderChecker(pass);
        if (checker && !checker->startElement(name, uri, attributeCount, attributes,
                                              sectionReaderLine(parser)))
            sectionReaderNoteRefusal(pass, *checker);
        if (pass.sink)
            sectionReaderSinkStart(pass, static_cast<xmlParserCtxtPtr>(parser), name, prefix, uri,
                                   attributeCount, attributes);
        return;
    }
    pass.tree.startElementNs(parser, name, prefix, uri, namespaceCount, namespaces, attributeCount,
                             defaultedCount, attributes);
    // The first pass builds nothing inside the section, the second nothing inside the root's
    // other children (the elements themselves are made, empty).
    auto *context = static_cast<xmlParserCtxtPtr>(parser);
    xmlNodePtr made = context->node;
    const bool rootChild = made && made->parent && made->parent->type == XML_ELEMENT_NODE &&
                           made->parent->parent && made->parent->parent->type == XML_DOCUMENT_NODE;
    const bool section = rootChild && sectionReaderIsSection(made, pass.section);
    if (rootChild && section == pass.shed)
        pass.inside = 1;
    XmlSectionChecker *checker = section ? sectionReaderChecker(pass) : nullptr;
    if (checker &&
        !checker->startElement(name, uri, attributeCount, attributes, sectionReaderLine(parser)))
        sectionReaderNoteRefusal(pass, *checker);
    // The first pass notes where the root's start tag and the section's end.
    if (pass.shed && made && made->parent && made->parent->type == XML_DOCUMENT_NODE)
        pass.rootTagEnd = sectionReaderStreamOffset(context);
    if (pass.shed && section && pass.sectionTagEnd < 0) {
        pass.sectionTagEnd = sectionReaderStreamOffset(context);
        pass.sectionName = prefix ? QByteArray(reinterpret_cast<const char *>(prefix)) + ':' : QByteArray();
        pass.sectionName += reinterpret_cast<const char *>(name);
    }
}

/// Whether the text the parser meets now would be a text node of an element that keeps none.
bool sectionReaderTextless(void *parser, const SectionPass &pass)
{
    if (!pass.textless || pass.textless->isEmpty())
        return false;
    const xmlNodePtr node = static_cast<xmlParserCtxtPtr>(parser)->node;
    if (!node || node->type != XML_ELEMENT_NODE || !node->name || !node->ns || !node->ns->href ||
        !xmlStrEqual(node->ns->href, BAD_CAST ztmlNamespace))
        return false;
    const auto *name = reinterpret_cast<const char *>(node->name);
    for (const QByteArray &textless : *pass.textless)
        if (textless == name)
            return true;
    return false;
}

/// Hands text inside the section to its checker.
void sectionReaderCheckText(void *parser, SectionPass &pass, const xmlChar *text, int length,
                            bool cdata)
{
    XmlSectionChecker *checker = sectionReaderChecker(pass);
    if (checker && !checker->text(text, length, cdata, sectionReaderLine(parser)))
        sectionReaderNoteRefusal(pass, *checker);
}

/// Hands the sink text inside the section.
void sectionReaderSinkText(SectionPass &pass, void *parser, const xmlChar *text, int length)
{
    if (pass.sink && pass.inside > 0)
        pass.sink->textMet(
            pass.inside - 1,
            sectionReaderText(pass, static_cast<xmlParserCtxtPtr>(parser), text, length));
}

void sectionReaderCharacters(void *parser, const xmlChar *text, int length)
{
    SectionPass &pass = sectionReaderPass(parser);
    if (pass.inside == 0 && !sectionReaderTextless(parser, pass))
        pass.tree.characters(parser, text, length);
    else
        sectionReaderCheckText(parser, pass, text, length, false);
    sectionReaderSinkText(pass, parser, text, length);
}

void sectionReaderWhitespace(void *parser, const xmlChar *text, int length)
{
    SectionPass &pass = sectionReaderPass(parser);
    if (pass.inside == 0 && pass.tree.ignorableWhitespace && !sectionReaderTextless(parser, pass))
        pass.tree.ignorableWhitespace(parser, text, length);
    else
        sectionReaderCheckText(parser, pass, text, length, false);
    sectionReaderSinkText(pass, parser, text, length);
}

void sectionReaderCData(void *parser, const xmlChar *text, int length)
{
    SectionPass &pass = sectionReaderPass(parser);
    if (pass.inside == 0 && !sectionReaderTextless(parser, pass))
        pass.tree.cdataBlock(parser, text, length);
    else
        sectionReaderCheckText(parser, pass, text, length, true);
    // The parser hands a CDATA section's content over in a copy of its own, having just
    // passed its end: where the same bytes lie right before the "]]>", they are those.
    const xmlParserInputPtr input = static_cast<xmlParserCtxtPtr>(parser)->input;
    if (pass.sink && pass.inside > 0 && length > 0 && input && input->base && input->cur &&
        input->cur - input->base >= length + 3 && std::memcmp(input->cur - 3, "]]>", 3) == 0 &&
        std::memcmp(input->cur - 3 - length, text, std::size_t(length)) == 0)
        text = input->cur - 3 - length;
    sectionReaderSinkText(pass, parser, text, length);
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
    if (XmlSectionChecker *checker = sectionReaderChecker(*pass))
        checker->endElement();
    if (pass->inside > 1) {
        if (pass->sink)
            pass->sink->elementEnded(pass->inside - 1);
        --pass->inside;
        return;
    }
    // The sink is handed the first section only, the one the second pass reads.
    if (pass->inside == 1 && pass->shed)
        pass->sink = nullptr;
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

/// Where `size` bytes at `data`, which the parser holds, lie in the bytes the pass reads, when
/// they are those very bytes: taken from them as they are (no conversion of libxml2's own, no
/// jump), and where the pass decodes them, ASCII (decoded as themselves) at a known shift.
qsizetype sectionReaderBytesOffset(const SectionPass &pass, xmlParserCtxtPtr context,
                                   const xmlChar *data, qsizetype size)
{
    const xml_detail::XmlSectionBytes *bytes = pass.source;
    xmlParserInputPtr input = context->input;
    if (!bytes || bytes->resumeEnd || context->inputNr != 1 || !input || !input->buf ||
        input->buf->encoder || !input->base || !input->end || data < input->base ||
        data + size > input->end)
        return -1;
    const qsizetype stream = qsizetype(input->consumed) + qsizetype(data - input->base);
    return xml_detail::sectionBytesOffset(*bytes, stream, data, size);
}

/// Runs one pass over `bytes`; the document the parser built (null when it built none).
xmlDocPtr sectionReaderRun(const QByteArray &bytes, SectionPass &pass,
                           xmlSchemaValidCtxtPtr validation, xml_detail::XmlFirstError *first,
                           const XmlSectionReader::Place &place, bool &wellFormed, bool &valid)
{
    wellFormed = false;
    valid = false;
    if (bytes.size() > INT_MAX)
        return nullptr;
    // The parser takes the bytes where they lie, a piece at a time: a memory context would
    // first copy them all. A document declared in windows-1252 reaches it as UTF-8.
    xml_detail::XmlSectionBytes source;
    source.at = bytes.constData();
    source.end = bytes.constData() + bytes.size();
    source.decode = xml_detail::sectionDeclaresWindows1252(bytes);
    source.first = first;
    source.keepShifts = pass.sink != nullptr;
    source.proceed = &xml_detail::XmlSectionGuard::proceedsFor;
    source.proceedData = &pass.guard;
    pass.source = &source;
    if (place.rootOpened > 0 && place.rootOpened <= place.sectionStart &&
        place.sectionStart < bytes.size() && bytes[place.rootOpened - 1] == '>' &&
        bytes[place.sectionStart] == '<') {
        source.end = bytes.constData() + place.rootOpened;
        source.resume = bytes.constData() + place.sectionStart;
        source.resumeEnd = bytes.constData() + bytes.size();
    }
    xmlParserCtxtPtr context = xmlCreateIOParserCtxt(
        nullptr, nullptr, &xml_detail::sectionBytesRead, nullptr, &source, XML_CHAR_ENCODING_NONE);
    if (!context)
        return nullptr;
    pass.guard.setParser(context);
    // The options of the parse for long texts: entities stay references, no outside DTD; the
    // declared encoding is passed over where the bytes are decoded here.
    xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_COMPACT |
                                   (source.decode ? XML_PARSE_IGNORE_ENC : 0));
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
    // The tree keeps the encoding the document declares, as when libxml2 decodes it.
    if (doc && source.decode && !doc->encoding)
        doc->encoding = xmlStrdup(BAD_CAST xml_detail::sectionWindows1252Name);
    const bool stoppedBySection =
        pass.visit && !pass.failure && context->errNo == XML_ERR_USER_STOP;
    wellFormed = !pass.documentTypeRefused && !pass.failure &&
                 pass.guard.halt() == xml_detail::XmlSectionGuard::Halt::none &&
                 (context->wellFormed || stoppedBySection);
    valid = validation && wellFormed && xmlSchemaIsValid(validation) == 1;
    xmlFreeParserCtxt(context);
    pass.source = nullptr;
    pass.guard.setParser(nullptr);
    return doc;
}

/// Where in `bytes` the first pass found the root's start tag ending and the section's
/// beginning: checked against the bytes themselves (the root's tag ends in '>', the section's
/// tag begins with its name at the last '<' before its end), else unknown.
XmlSectionReader::Place sectionReaderPlace(const QByteArray &bytes, const SectionPass &pass)
{
    const bool decoded = xml_detail::sectionDeclaresWindows1252(bytes);
    const qsizetype rootEnd = xml_detail::sectionSourceOffset(bytes, decoded, pass.rootTagEnd);
    const qsizetype sectionEnd =
        xml_detail::sectionSourceOffset(bytes, decoded, pass.sectionTagEnd);
    if (pass.rootTagEnd < 0 || pass.sectionTagEnd < 0 || rootEnd < 0 || sectionEnd <= rootEnd ||
        sectionEnd >= bytes.size() || bytes[rootEnd] != '>' || bytes[sectionEnd] != '>')
        return XmlSectionReader::Place();
    const qsizetype start = bytes.lastIndexOf('<', sectionEnd);
    const qsizetype after = start + 1 + pass.sectionName.size();
    if (start <= rootEnd || after > sectionEnd ||
        QByteArrayView(bytes).sliced(start + 1, pass.sectionName.size()) != pass.sectionName)
        return XmlSectionReader::Place();
    const char next = bytes[after];
    if (next != '>' && next != ' ' && next != '\t' && next != '\n' && next != '\r')
        return XmlSectionReader::Place();
    return XmlSectionReader::Place{rootEnd + 1, start};
}

} // namespace

std::unique_ptr<XmlDocument>
XmlSectionReader::parseWithoutSection(const QByteArray &bytes, const XmlSchema *schema,
                                      const char *section, Outcome &outcome, QString *error,
                                      Place *place, const XmlSectionCheck *check,
                                      XmlSectionSink *sink, const Bounds &bounds)
{
    XmlDocument::refuseOutsideEntities();
    outcome = Outcome::NotWellFormed;
    xml_detail::XmlFirstError first;
    // With a checker of the section, the schema that leaves the section to it checks the rest.
    const bool checked = schema && check && check->schema && check->checker;
    const XmlSchema *streamed = checked ? check->schema : schema;
    xmlSchemaValidCtxtPtr validation =
        streamed ? xmlSchemaNewValidCtxt(streamed->m_schema) : nullptr;
    if (validation)
        xmlSchemaSetValidStructuredErrors(validation, &xml_detail::keepFirstError, &first);
    xmlSetStructuredErrorFunc(&first, &xml_detail::keepFirstError);
    SectionPass pass;
    pass.section = section;
    pass.shed = true;
    pass.checker = checked ? check->checker : nullptr;
    pass.first = &first;
    pass.sink = sink;
    pass.guard = xml_detail::XmlSectionGuard(&bounds);
    bool wellFormed = false;
    bool valid = false;
    if (place)
        *place = Place();
    xmlDocPtr doc = sectionReaderRun(bytes, pass, validation, &first, Place(), wellFormed, valid);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (validation)
        xmlSchemaFreeValidCtxt(validation);
    if (pass.documentTypeRefused) {
        first.seen = true;
        first.text = QStringLiteral("a document type declaration is not allowed here");
    }
    if (const auto halt = pass.guard.halt(); halt != xml_detail::XmlSectionGuard::Halt::none) {
        // What the parser reported after the end was cut short is of no account.
        xmlFreeDoc(doc);
        outcome = halt == xml_detail::XmlSectionGuard::Halt::stopped ? Outcome::Stopped
                                                                     : Outcome::PastBounds;
        if (error)
            *error = pass.guard.reason();
        return nullptr;
    }
    if (!doc || !wellFormed) {
        xmlFreeDoc(doc);
        if (error)
            *error = first.seen ? first.text : QStringLiteral("not well-formed");
        return nullptr;
    }
    if (valid && pass.checker) {
        const XmlSectionChecker::Verdict verdict = pass.checker->verdict();
        if (verdict == XmlSectionChecker::Verdict::Undecided) {
            // The section holds what only the schema decides: the whole schema checks it all.
            xmlFreeDoc(doc);
            // The sink was handed the whole section already.
            return parseWithoutSection(bytes, schema, section, outcome, error, place, nullptr,
                                       nullptr, bounds);
        }
        valid = verdict == XmlSectionChecker::Verdict::Valid;
    }
    outcome = valid ? Outcome::Valid : Outcome::NotValid;
    if (place)
        *place = sectionReaderPlace(bytes, pass);
    if (error)
        *error = valid ? QString() : (first.seen ? first.text : QStringLiteral("not valid"));
    return std::unique_ptr<XmlDocument>(new XmlDocument(doc));
}

bool XmlSectionReader::visitSection(const QByteArray &bytes, const char *section,
                                    const std::function<void(xmlNodePtr)> &visit,
                                    const Place &place, const QByteArrayList &textless)
{
    XmlDocument::refuseOutsideEntities();
    xml_detail::XmlFirstError ignored;
    xmlSetStructuredErrorFunc(&ignored, &xml_detail::keepFirstError);
    static const XmlSectionBounds defaultBounds;
    SectionPass pass;
    pass.section = section;
    pass.visit = &visit;
    pass.textless = &textless;
    pass.guard = xml_detail::XmlSectionGuard(&defaultBounds);
    bool wellFormed = false;
    bool valid = false;
    xmlDocPtr doc = sectionReaderRun(bytes, pass, nullptr, &ignored, place, wellFormed, valid);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    xmlFreeDoc(doc);
    if (pass.failure)
        std::rethrow_exception(pass.failure);
    return wellFormed;
}

} // namespace zt::platform
