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

std::unique_ptr<XmlSchema> XmlSchema::load(const QString &path, QString *error)
{
    XmlDocument::refuseOutsideEntities();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot open %1").arg(path);
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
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
