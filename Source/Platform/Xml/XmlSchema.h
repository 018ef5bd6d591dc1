#pragma once
// Stands for the platform's schema cache: an XML schema read from one file of ours (never
// from an address or a location a document names; the schema itself may not include or
// import anything) that validates whole documents.

#include <QtCore/QString>

#include <memory>

struct _xmlSchema;

namespace zt::platform {

class XmlDocument;

class XmlSchema
{
public:
    XmlSchema(const XmlSchema &) = delete;
    XmlSchema &operator=(const XmlSchema &) = delete;
    ~XmlSchema();

    /// The schema in the file `path`; null when the file is missing or is no usable schema.
    static std::unique_ptr<XmlSchema> load(const QString &path, QString *error = nullptr);

    /// The same schema with the complex type `typeName` (a global type of the file, the type
    /// of one element declaration and the base of none) taking any attributes and any content
    /// unchecked: for a reader that checks what that element holds itself. Null when the file
    /// is no usable schema or holds no such type.
    static std::unique_ptr<XmlSchema>
    loadWithTypeUnchecked(const QString &path, const char *typeName, QString *error = nullptr);

    /// Whether the file `path` reads as an XML schema document for `targetNamespace` (its
    /// root an "xs:schema" naming that target), without compiling it: what a document bound
    /// to the schema, though never checked against it, needs.
    static bool isSchemaFile(const QString &path, const char *targetNamespace);

    /// Whether `document` is valid; the first error in `error` when it is not.
    bool validate(const XmlDocument &document, QString *error = nullptr) const;

private:
    friend class XmlSectionReader;
    explicit XmlSchema(_xmlSchema *schema) : m_schema(schema) {}
    static std::unique_ptr<XmlSchema> compile(const QByteArray &bytes, const QString &path,
                                              QString *error);

    _xmlSchema *m_schema;
};

} // namespace zt::platform
