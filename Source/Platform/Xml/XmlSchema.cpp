#include "Platform/Xml/XmlSchema.h"

#include "Platform/Xml/XmlDocument.h"
#include "Platform/Xml/XmlFirstError_p.h"

#include <QtCore/QFile>

#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <climits>

namespace zt::platform {

XmlSchema::~XmlSchema()
{
    xmlSchemaFree(m_schema);
}

namespace {

constexpr char schemaNamespace[] = "http://www.w3.org/2001/XMLSchema";

/// Whether `node` is the schema element `name`.
bool schemaIs(xmlNodePtr node, const char *name)
{
    return node && node->type == XML_ELEMENT_NODE && node->ns && node->ns->href &&
           xmlStrEqual(node->ns->href, BAD_CAST schemaNamespace) &&
           xmlStrEqual(node->name, BAD_CAST name);
}

/// How many attributes `attribute` of the schema's elements name the type `typeName` (by its
/// local name, whatever the prefix).
int schemaTypeUses(xmlNodePtr root, const char *attribute, const char *typeName)
{
    int uses = 0;
    xmlNodePtr node = root;
    while (node) {
        if (node->type == XML_ELEMENT_NODE) {
            if (xmlChar *value = xmlGetNoNsProp(node, BAD_CAST attribute)) {
                const xmlChar *colon = xmlStrchr(value, ':');
                uses += xmlStrEqual(colon ? colon + 1 : value, BAD_CAST typeName) ? 1 : 0;
                xmlFree(value);
            }
        }
        if (node->type == XML_ELEMENT_NODE && node->children) {
            node = node->children;
            continue;
        }
        while (node && node != root && !node->next)
            node = node->parent;
        node = node && node != root ? node->next : nullptr;
    }
    return uses;
}

/// Reads the schema file `path` into `bytes`.
bool schemaFileBytes(const QString &path, QByteArray &bytes, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot open %1").arg(path);
        return false;
    }
    bytes = file.readAll();
    return true;
}

} // namespace

std::unique_ptr<XmlSchema> XmlSchema::load(const QString &path, QString *error)
{
    XmlDocument::refuseOutsideEntities();
    QByteArray bytes;
    if (!schemaFileBytes(path, bytes, error))
        return nullptr;
    return compile(bytes, path, error);
}

std::unique_ptr<XmlSchema> XmlSchema::loadWithTypeUnchecked(const QString &path,
                                                            const char *typeName, QString *error)
{
    XmlDocument::refuseOutsideEntities();
    QByteArray bytes;
    if (!schemaFileBytes(path, bytes, error))
        return nullptr;
    const std::unique_ptr<XmlDocument> document = XmlDocument::parse(bytes, error);
    xmlNodePtr root = document ? document->root() : nullptr;
    xmlNodePtr type = nullptr;
    for (xmlNodePtr child = schemaIs(root, "schema") ? root->children : nullptr; child;
         child = child->next) {
        xmlChar *name =
            schemaIs(child, "complexType") ? xmlGetNoNsProp(child, BAD_CAST "name") : nullptr;
        if (name && xmlStrEqual(name, BAD_CAST typeName))
            type = child;
        xmlFree(name);
    }
    // Only a type one element has, and that no type derives from, can take anything there.
    if (!type || schemaTypeUses(root, "type", typeName) != 1 ||
        schemaTypeUses(root, "base", typeName) != 0) {
        if (error)
            *error = QStringLiteral("no type %1 of one element in %2")
                         .arg(QString::fromUtf8(typeName), path);
        return nullptr;
    }
    // The type's content becomes any elements, skipped, and any text; its attributes any.
    while (xmlNodePtr child = type->children) {
        xmlUnlinkNode(child);
        xmlFreeNode(child);
    }
    for (xmlAttrPtr attribute = type->properties; attribute;) {
        xmlAttrPtr next = attribute->next;
        if (!xmlStrEqual(attribute->name, BAD_CAST "name"))
            xmlRemoveProp(attribute);
        attribute = next;
    }
    xmlSetProp(type, BAD_CAST "mixed", BAD_CAST "true");
    xmlNodePtr sequence = xmlNewChild(type, type->ns, BAD_CAST "sequence", nullptr);
    xmlNodePtr any = sequence ? xmlNewChild(sequence, type->ns, BAD_CAST "any", nullptr) : nullptr;
    xmlNodePtr anyAttribute = xmlNewChild(type, type->ns, BAD_CAST "anyAttribute", nullptr);
    if (!any || !anyAttribute) {
        if (error)
            *error = QStringLiteral("out of memory");
        return nullptr;
    }
    xmlSetProp(any, BAD_CAST "processContents", BAD_CAST "skip");
    xmlSetProp(any, BAD_CAST "minOccurs", BAD_CAST "0");
    xmlSetProp(any, BAD_CAST "maxOccurs", BAD_CAST "unbounded");
    xmlSetProp(anyAttribute, BAD_CAST "processContents", BAD_CAST "skip");
    QByteArray edited;
    if (!document->save("UTF-8", edited)) {
        if (error)
            *error = QStringLiteral("out of memory");
        return nullptr;
    }
    return compile(edited, path, error);
}

std::unique_ptr<XmlSchema> XmlSchema::compile(const QByteArray &bytes, const QString &path,
                                              QString *error)
{
    if (bytes.isEmpty() || bytes.size() > INT_MAX) {
        if (error)
            *error = QStringLiteral("empty schema %1").arg(path);
        return nullptr;
    }
    xml_detail::XmlFirstError first;
    xmlSchemaParserCtxtPtr context = xmlSchemaNewMemParserCtxt(bytes.constData(), int(bytes.size()));
    if (!context) {
        if (error)
            *error = QStringLiteral("out of memory");
        return nullptr;
    }
    xmlSchemaSetParserStructuredErrors(context, &xml_detail::keepFirstError, &first);
    xmlSetStructuredErrorFunc(&first, &xml_detail::keepFirstError);
    xmlSchemaPtr schema = xmlSchemaParse(context);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    xmlSchemaFreeParserCtxt(context);
    if (!schema) {
        if (error)
            *error = first.seen ? first.text : QStringLiteral("unusable schema %1").arg(path);
        return nullptr;
    }
    return std::unique_ptr<XmlSchema>(new XmlSchema(schema));
}

bool XmlSchema::isSchemaFile(const QString &path, const char *targetNamespace)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const std::unique_ptr<XmlDocument> document = XmlDocument::parse(file.readAll());
    xmlNodePtr root = document ? document->root() : nullptr;
    if (!root || !root->name || !root->ns || !root->ns->href ||
        !xmlStrEqual(root->name, BAD_CAST "schema") ||
        !xmlStrEqual(root->ns->href, BAD_CAST "http://www.w3.org/2001/XMLSchema"))
        return false;
    xmlChar *target = xmlGetProp(root, BAD_CAST "targetNamespace");
    const bool matches = target && xmlStrEqual(target, BAD_CAST targetNamespace);
    xmlFree(target);
    return matches;
}

bool XmlSchema::validate(const XmlDocument &document, QString *error) const
{
    xmlSchemaValidCtxtPtr context = xmlSchemaNewValidCtxt(m_schema);
    if (!context) {
        if (error)
            *error = QStringLiteral("out of memory");
        return false;
    }
    xml_detail::XmlFirstError first;
    xmlSchemaSetValidStructuredErrors(context, &xml_detail::keepFirstError, &first);
    const int answer = xmlSchemaValidateDoc(context, document.doc());
    xmlSchemaFreeValidCtxt(context);
    if (answer != 0 && error)
        *error = first.seen ? first.text : QStringLiteral("not valid");
    return answer == 0;
}

} // namespace zt::platform
