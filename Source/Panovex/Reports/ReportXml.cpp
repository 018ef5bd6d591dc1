#include "Panovex/Reports/ReportXml.h"

#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdint>
#include <cstring>
#include <limits>

namespace Report::Xml {

namespace {

// No network, no DTD loaded, no entity substituted (XML_PARSE_NOENT and XML_PARSE_DTDLOAD
// are left out), no messages on the console.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

/// Whether no element of the list starting at `node` nests deeper than the limit.
bool shallowEnough(xmlNode *node, int depth)
{
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        if (depth + 1 > kMaxDepth || !shallowEnough(node->children, depth + 1))
            return false;
    }
    return true;
}

Document checked(xmlDoc *doc)
{
    Document held(doc);
    if (held && !shallowEnough(held->children, 0))
        held.reset();
    return held;
}

bool nameIs(const xmlNode *node, const char *name)
{
    return node->type == XML_ELEMENT_NODE && node->name &&
           std::strcmp(reinterpret_cast<const char *>(node->name), name) == 0;
}

xmlNode *firstNamed(xmlNode *node, const char *name)
{
    for (; node; node = node->next)
        if (nameIs(node, name))
            return node;
    return nullptr;
}

/// How many nodes one text content may visit: entities referring to each other many times
/// over would otherwise make a small document cost without end.
constexpr qsizetype kMaxVisits = 1 << 20;

/// Appends the character data below the list starting at `node`; false past the limits.
bool appendText(xmlDoc *doc, xmlNode *node, int depth, QByteArray &out, qsizetype &visits)
{
    if (depth > kMaxDepth)
        return false;
    for (; node; node = node->next) {
        if (++visits > kMaxVisits)
            return false;
        switch (node->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            if (node->content)
                out.append(reinterpret_cast<const char *>(node->content));
            break;
        case XML_ELEMENT_NODE:
            if (!appendText(doc, node->children, depth + 1, out, visits))
                return false;
            break;
        case XML_ENTITY_REF_NODE: {
            // Only entities the document declares itself; an outside one stays unread.
            xmlEntity *entity = xmlGetDocEntity(doc, node->name);
            if (entity && entity->etype == XML_INTERNAL_GENERAL_ENTITY &&
                !appendText(doc, entity->children, depth + 1, out, visits))
                return false;
            break;
        }
        default:
            break;
        }
        if (out.size() > kMaxBytes)
            return false;
    }
    return true;
}

bool isWideSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

} // namespace

void DocFree::operator()(_xmlDoc *doc) const
{
    xmlFreeDoc(doc);
}

Document ParseText(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.isEmpty() || bytes.size() > kMaxBytes)
        return {};
    // The text is decoded already: its own declaration does not decide the encoding.
    return checked(xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr,
                                 "UTF-8", kParseOptions));
}

Document ParseBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > kMaxBytes)
        return {};
    return checked(xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr,
                                 nullptr, kParseOptions));
}

QString Serialise(_xmlDoc *doc)
{
    if (!doc)
        return QString();
    xmlChar *memory = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc, &memory, &size, "UTF-8");
    const QString text =
        memory && size > 0 ? QString::fromUtf8(reinterpret_cast<const char *>(memory), size)
                           : QString();
    xmlFree(memory);
    return text;
}

Node *DocumentChild(_xmlDoc *doc, const char *name)
{
    return doc ? firstNamed(doc->children, name) : nullptr;
}

Node *FirstChild(Node *parent, const char *name)
{
    return parent ? firstNamed(parent->children, name) : nullptr;
}

std::vector<Node *> Children(Node *parent, const char *name)
{
    std::vector<Node *> found;
    for (xmlNode *node = parent ? parent->children : nullptr; node; node = node->next)
        if (nameIs(node, name))
            found.push_back(node);
    return found;
}

bool TextOf(Node *element, QString &out)
{
    QByteArray bytes;
    qsizetype visits = 0;
    if (!element || !appendText(element->doc, element->children, 0, bytes, visits))
        return false;
    out = QString::fromUtf8(bytes);
    return true;
}

bool Attribute(Node *element, const char *name, QString &out)
{
    if (!element)
        return false;
    xmlChar *value = xmlGetNoNsProp(element, reinterpret_cast<const xmlChar *>(name));
    if (!value)
        return false;
    out = QString::fromUtf8(reinterpret_cast<const char *>(value));
    xmlFree(value);
    return true;
}

long ReadInteger(const QString &text)
{
    const char16_t *at = reinterpret_cast<const char16_t *>(text.utf16());
    const char16_t *end = at + text.size();
    while (at < end && isWideSpace(*at))
        ++at;
    bool negative = false;
    if (at < end && (*at == u'+' || *at == u'-'))
        negative = *at++ == u'-';
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = -std::int64_t(std::numeric_limits<std::int32_t>::min());
    std::int64_t magnitude = 0;
    for (; at < end && *at >= u'0' && *at <= u'9'; ++at)
        if (magnitude <= kMin)
            magnitude = magnitude * 10 + (*at - u'0');
    if (negative)
        return static_cast<long>(magnitude >= kMin ? -kMin : -magnitude);
    return static_cast<long>(magnitude >= kMax ? kMax : magnitude);
}

} // namespace Report::Xml
