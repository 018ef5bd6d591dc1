// Feeds arbitrary bytes to the two-pass read of a large document (XmlSectionReader) under a
// small schema of the same shape as the chart document's (a root holding a section of many
// elements, then other elements). Checks what the chart document's reader relies on: the first
// pass hands out a tree exactly when the bytes are well-formed (and within its bounds); a place it found lies inside
// the bytes, after the root's start tag and at a '<'; the second pass then reads the section,
// and reads it alike whether it goes on at that place or reads from the start; in a valid
// document the elements named textless read alike without their white space; and a document
// in windows-1252, which the reader decodes itself, reads as the same document converted to
// UTF-8 by the parser's own converter, and as the parser's own reading of the same bytes
// (declared with single quotes, which the reader leaves to the parser) where that parser
// does not refuse them;
// and the compact form the first pass keeps of the section (XmlCompactCapture) holds what the
// second pass's elements hold: every element's name and namespace, its attributes' names,
// namespaces and values, and the text of each element without element children, whether its
// spans lie in the bytes or in the arena. And both passes agree with a simpler reading: the
// whole document parsed at once into one tree as the platform's parse of long texts does
// (XmlDocument): well-formed alike (but where the parser's own conversion from windows-1252
// refuses what the reader decodes itself), the second pass's elements the whole tree's
// elements of the section, element by element, and the first pass's tree the whole tree with
// the section's content left out, so that no element is skipped and no value lost.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Platform/Xml/XmlCompactCapture.h"
#include "Platform/Xml/XmlCompactSection.h"
#include "Platform/Xml/XmlDocument.h"
#include "Platform/Xml/XmlSchema.h"
#include "Platform/Xml/XmlSectionReader.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <libxml/encoding.h>
#include <libxml/tree.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using zt::platform::XmlCompactCapture;
using zt::platform::XmlCompactSection;
using zt::platform::XmlDocument;
using zt::platform::XmlSchema;
using zt::platform::XmlSectionReader;

const char sectionFuzzSchemaText[] =
    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:tarnwick:ztml\""
    " xmlns:ztml=\"urn:tarnwick:ztml\" elementFormDefault=\"qualified\">"
    "<xs:element name=\"chart\"><xs:complexType><xs:sequence>"
    "<xs:element name=\"styles\" minOccurs=\"0\"><xs:complexType mixed=\"true\">"
    "<xs:attribute name=\"count\" type=\"xs:int\"/></xs:complexType></xs:element>"
    "<xs:element name=\"people\"><xs:complexType><xs:sequence>"
    "<xs:element name=\"person\" minOccurs=\"0\" maxOccurs=\"unbounded\"><xs:complexType>"
    "<xs:sequence minOccurs=\"0\" maxOccurs=\"unbounded\"><xs:element name=\"value\""
    " type=\"xs:string\"/></xs:sequence>"
    "<xs:attribute name=\"id\" type=\"xs:NCName\" use=\"required\"/></xs:complexType>"
    "</xs:element></xs:sequence></xs:complexType></xs:element>"
    "<xs:element name=\"after\" minOccurs=\"0\" type=\"xs:string\"/>"
    "</xs:sequence></xs:complexType></xs:element></xs:schema>";

const XmlSchema *sectionFuzzSchema()
{
    static QTemporaryDir folder;
    static const std::unique_ptr<XmlSchema> schema = [] {
        const QString path = folder.filePath(QStringLiteral("section.xsd"));
        QFile file(path);
        if (!folder.isValid() || !file.open(QIODevice::WriteOnly))
            return std::unique_ptr<XmlSchema>();
        file.write(sectionFuzzSchemaText);
        file.close();
        return XmlSchema::load(path);
    }();
    return schema.get();
}

/// An element as the tree holds it: its name, namespace, attributes, and its text when it has
/// no element children; its element children follow (an explicit stack: no call depth).
void sectionFuzzTreeEntries(xmlNodePtr top, QByteArrayList &entries)
{
    std::vector<xmlNodePtr> stack{top};
    while (!stack.empty()) {
        xmlNodePtr element = stack.back();
        stack.pop_back();
        QByteArray entry =
            QByteArray(reinterpret_cast<const char *>(element->name)) + '{' +
            (element->ns && element->ns->href ? reinterpret_cast<const char *>(element->ns->href)
                                              : "") +
            '}';
        for (xmlAttrPtr attribute = element->properties; attribute; attribute = attribute->next) {
            xmlChar *value = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(attribute));
            entry += ' ' + QByteArray(reinterpret_cast<const char *>(attribute->name)) + '{' +
                     (attribute->ns && attribute->ns->href
                          ? reinterpret_cast<const char *>(attribute->ns->href)
                          : "") +
                     "}=" + QByteArray(value ? reinterpret_cast<const char *>(value) : "");
            xmlFree(value);
        }
        std::vector<xmlNodePtr> children;
        QByteArray text;
        for (xmlNodePtr child = element->children; child; child = child->next) {
            if (child->type == XML_ELEMENT_NODE)
                children.push_back(child);
            else if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) &&
                     child->content)
                text += reinterpret_cast<const char *>(child->content);
        }
        if (children.empty())
            entry += '[' + text + ']';
        entries << entry;
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
}

/// What the second pass hands on: each element's name, identifier and its element children's
/// texts; whether the pass read the bytes in `ok`. With `entries`, each element as the tree
/// holds it too (`sectionFuzzTreeEntries`), from the same pass.
QStringList sectionFuzzVisited(const QByteArray &bytes, bool &ok,
                               const XmlSectionReader::Place &place = XmlSectionReader::Place(),
                               const QByteArrayList &textless = QByteArrayList(),
                               QByteArrayList *entries = nullptr)
{
    static const std::unique_ptr<XmlDocument> asker = XmlDocument::createEmpty();
    QStringList seen;
    ok = XmlSectionReader::visitSection(
        bytes, "people",
        [&](_xmlNode *element) {
            if (entries)
                sectionFuzzTreeEntries(element, *entries);
            QString entry;
            XmlDocument::textOf(asker->selectFirst("@id", element), entry);
            for (_xmlNode *child : asker->select("*", element)) {
                QString text;
                XmlDocument::textOf(child, text);
                entry += QLatin1Char('|') + text;
            }
            seen << entry;
        },
        place, textless);
    return seen;
}

/// The same of the compact form's element `top`.
void sectionFuzzCompactEntries(const XmlCompactSection &form, XmlCompactSection::Index top,
                               QByteArrayList &entries)
{
    std::vector<XmlCompactSection::Index> stack{top};
    while (!stack.empty()) {
        const XmlCompactSection::Index element = stack.back();
        stack.pop_back();
        QByteArray entry = form.nameText(form.name(element)).toByteArray() + '{' +
                           form.uri(element).toByteArray() + '}';
        for (int at = 0; at < form.attributeCount(element); ++at)
            entry += ' ' + form.nameText(form.attributeName(element, at)).toByteArray() + '{' +
                     form.attributeUri(element, at).toByteArray() +
                     "}=" + form.attributeValue(element, at).toByteArray();
        std::vector<XmlCompactSection::Index> children;
        for (XmlCompactSection::Index child = form.firstChild(element); child != form.none;
             child = form.nextSibling(child, element))
            children.push_back(child);
        if (children.empty())
            entry += '[' + form.text(element).toByteArray() + ']';
        else
            ZT_FUZZ_REQUIRE(form.text(element).isEmpty());
        entries << entry;
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
}

/// Whether the compact form `capture` kept in the first pass holds the elements the second
/// pass read as `read` (each as the tree holds it).
bool sectionFuzzCompactMatches(XmlCompactCapture &capture, const QByteArrayList &read)
{
    if (capture.overflowed())
        return true;
    const XmlCompactSection form = capture.take();
    QByteArrayList kept;
    for (XmlCompactSection::Index element = form.firstChild(); element != form.none;
         element = form.nextSibling(element))
        sectionFuzzCompactEntries(form, element, kept);
    return kept == read && std::size_t(kept.size()) == form.elementCount();
}

/// `bytes`, declared `declared` (windows-1252), converted whole by the parser's own converter
/// to UTF-8 and declared so; empty when the converter refuses a byte.
QByteArray sectionFuzzAsUtf8(const QByteArray &bytes, const QByteArray &declared)
{
    xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler("windows-1252");
    if (!handler)
        return QByteArray();
    xmlBufferPtr in = xmlBufferCreate();
    xmlBufferPtr out = xmlBufferCreate();
    xmlBufferAdd(in, reinterpret_cast<const xmlChar *>(bytes.constData()), int(bytes.size()));
    bool converted = true;
    // A call converts what its output has room for and leaves the rest in `in`.
    while (converted && xmlBufferLength(in) > 0) {
        const int before = xmlBufferLength(in);
        converted = xmlCharEncInFunc(handler, out, in) >= 0 && xmlBufferLength(in) < before;
    }
    QByteArray utf8;
    if (converted)
        utf8 = QByteArray(reinterpret_cast<const char *>(xmlBufferContent(out)),
                          qsizetype(xmlBufferLength(out)));
    xmlBufferFree(in);
    xmlBufferFree(out);
    xmlCharEncCloseFunc(handler);
    const qsizetype at = utf8.left(128).toLower().indexOf(declared);
    if (at < 0)
        return QByteArray();
    return utf8.replace(at, declared.size(), "encoding=\"UTF-8\"");
}

/// The root's first child element `people` in the chart namespace; null for none. `count`
/// tells how many there are.
xmlNodePtr sectionFuzzSection(xmlNodePtr root, int &count)
{
    count = 0;
    xmlNodePtr first = nullptr;
    for (xmlNodePtr child = root ? root->children : nullptr; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE || !child->ns || !child->ns->href ||
            QByteArray(reinterpret_cast<const char *>(child->name)) != "people" ||
            QByteArray(reinterpret_cast<const char *>(child->ns->href)) != "urn:tarnwick:ztml")
            continue;
        if (++count == 1)
            first = child;
    }
    return first;
}

/// The whole document read at once agrees with the two passes (see the top of the file):
/// `tree` the first pass's tree, `read` the second pass's elements; `decodes` whether the
/// reader decodes the bytes itself (windows-1252).
void sectionFuzzAgreesWithWhole(const QByteArray &bytes, const XmlDocument *tree,
                                const QByteArrayList &read, bool decodes)
{
    const std::unique_ptr<XmlDocument> whole =
        XmlDocument::parse(bytes, nullptr, XmlDocument::ParseMode::LongTextsWithoutDocumentType);
    if (!whole && decodes)
        return; // the parser's own conversion refuses what the reader decodes
    ZT_FUZZ_REQUIRE((whole != nullptr) == (tree != nullptr));
    if (!whole)
        return;
    int sections = 0;
    const xmlNodePtr section = sectionFuzzSection(whole->root(), sections);
    QByteArrayList inside;
    for (xmlNodePtr child = section ? section->children : nullptr; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            sectionFuzzTreeEntries(child, inside);
    ZT_FUZZ_REQUIRE(inside == read);
    if (sections != 1)
        return;
    // The first pass's tree: the whole tree without the section's content.
    xmlNodePtr content = section->children;
    xmlNodePtr last = section->last;
    section->children = section->last = nullptr;
    QByteArrayList wholeEntries, treeEntries;
    sectionFuzzTreeEntries(whole->root(), wholeEntries);
    section->children = content;
    section->last = last;
    sectionFuzzTreeEntries(tree->root(), treeEntries);
    ZT_FUZZ_REQUIRE(treeEntries == wholeEntries);
}

/// Whether `other` reads as the bytes whose first pass gave `outcome` and whose second pass
/// handed on `visited`, its compact form holding what its second pass reads; with
/// `mayRefuse`, also when the first pass finds `other` not well-formed.
bool sectionFuzzReadsAlike(const QByteArray &other, XmlSectionReader::Outcome outcome,
                           const QStringList &visited, bool mayRefuse)
{
    XmlSectionReader::Outcome otherOutcome = XmlSectionReader::Outcome::Valid;
    XmlSectionReader::Place place;
    XmlCompactCapture capture(other);
    const std::unique_ptr<XmlDocument> tree = XmlSectionReader::parseWithoutSection(
        other, sectionFuzzSchema(), "people", otherOutcome, nullptr, &place, nullptr, &capture);
    if (mayRefuse && otherOutcome == XmlSectionReader::Outcome::NotWellFormed)
        return true;
    if (otherOutcome != outcome)
        return false;
    bool whole = false;
    QByteArrayList read;
    return sectionFuzzVisited(other, whole, {}, {}, &read) == visited && whole &&
           sectionFuzzCompactMatches(capture, read);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const XmlSchema *schema = sectionFuzzSchema();
    ZT_FUZZ_REQUIRE(schema != nullptr);
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    using Outcome = XmlSectionReader::Outcome;
    Outcome outcome = Outcome::Valid;
    QString error;
    XmlSectionReader::Place place;
    XmlCompactCapture capture(bytes);
    const std::unique_ptr<XmlDocument> tree = XmlSectionReader::parseWithoutSection(
        bytes, schema, "people", outcome, &error, &place, nullptr, &capture);
    // Past the bounds or stopped, a pass hands out no tree, as a document that is not well
    // formed does not.
    ZT_FUZZ_REQUIRE((tree != nullptr) == (outcome == Outcome::Valid || outcome == Outcome::NotValid));
    const QByteArray declared = "encoding=\"windows-1252\"";
    const qsizetype at = bytes.left(64).toLower().indexOf(declared);
    const bool decodes = bytes.left(128).toLower().contains("1252");
    if (!tree) {
        if (outcome == Outcome::NotWellFormed)
            sectionFuzzAgreesWithWhole(bytes, nullptr, {}, decodes);
        return 0;
    }
    const bool placeKnown = place.sectionStart >= 0;
    if (placeKnown) {
        ZT_FUZZ_REQUIRE(place.rootOpened > 0 && place.rootOpened <= place.sectionStart &&
                        place.sectionStart < bytes.size());
        ZT_FUZZ_REQUIRE(bytes[place.rootOpened - 1] == '>' && bytes[place.sectionStart] == '<');
    }
    bool whole = false;
    QByteArrayList read;
    const QStringList visited = sectionFuzzVisited(bytes, whole, {}, {}, &read);
    ZT_FUZZ_REQUIRE(whole);
    ZT_FUZZ_REQUIRE(sectionFuzzCompactMatches(capture, read));
    sectionFuzzAgreesWithWhole(bytes, tree.get(), read, decodes);
    if (placeKnown) {
        bool fromPlace = false;
        ZT_FUZZ_REQUIRE(sectionFuzzVisited(bytes, fromPlace, place) == visited);
        ZT_FUZZ_REQUIRE(fromPlace);
    }
    if (outcome == Outcome::Valid) {
        bool textless = false;
        ZT_FUZZ_REQUIRE(sectionFuzzVisited(bytes, textless, place, {"person"}) == visited);
        ZT_FUZZ_REQUIRE(textless);
    }
    // The same document converted whole to UTF-8 by the parser's own converter reads alike;
    // so does the same bytes declared with single quotes, which the reader leaves to the
    // parser, unless the parser refuses them: its conversion, made in chunks, refuses a name
    // that runs over a chunk's end (libxml2 2.9), so a refusal there is the parser's.
    if (bytes.startsWith("<?xml") && at > 0) {
        const QByteArray utf8 = sectionFuzzAsUtf8(bytes, declared);
        ZT_FUZZ_REQUIRE(!utf8.isEmpty());
        ZT_FUZZ_REQUIRE(sectionFuzzReadsAlike(utf8, outcome, visited, false));
        QByteArray quoted = bytes;
        quoted[at + 9] = '\'';
        quoted[at + declared.size() - 1] = '\'';
        ZT_FUZZ_REQUIRE(sectionFuzzReadsAlike(quoted, outcome, visited, true));
    }
    return 0;
}
