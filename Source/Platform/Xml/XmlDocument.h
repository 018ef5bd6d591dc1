#pragma once
// Stands for the XML DOM of the platform (documents, XPath selections, saving): a document
// over libxml2 that never reaches outside its own bytes. A document is parsed from memory
// without the network, without substituting entities into the tree, without loading an
// external DTD or its default attributes, and with an entity loader that refuses every
// request, so that no file, address or DTD a document names is ever read. The first error of
// a parse is kept. Selections know the prefix "ztml" for the chart namespace.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace zt::platform {

/// The namespace of the XML chart documents.
inline constexpr const char *ztmlNamespace = "urn:tarnwick:ztml";

class XmlDocument
{
public:
    XmlDocument(const XmlDocument &) = delete;
    XmlDocument &operator=(const XmlDocument &) = delete;
    ~XmlDocument();

    /// How a document is parsed: within the parser's own limits (a text node of at most
    /// 10 MB); within them and without a document type declaration (no entity can then be
    /// declared, so none can multiply when a text is read); or with texts of any length,
    /// which only a document without a document type declaration may have. A tree of the
    /// last mode keeps its short texts inside their nodes and must not be changed.
    enum class ParseMode { ParserLimits, WithoutDocumentType, LongTextsWithoutDocumentType };

    /// Parses `bytes`; null when they are not well-formed XML (or, in the modes without a
    /// document type, hold one), with the first error in `error`.
    static std::unique_ptr<XmlDocument> parse(const QByteArray &bytes, QString *error = nullptr,
                                              ParseMode mode = ParseMode::ParserLimits);
    /// A new document without a root; null when it cannot be made.
    static std::unique_ptr<XmlDocument> createEmpty();
    /// A new document holding only a root element `name` in `ns` (prefix `prefix`).
    static std::unique_ptr<XmlDocument> create(const char *prefix, const char *ns,
                                               const char *name);

    _xmlDoc *doc() const { return m_doc; }
    _xmlNode *root() const;
    /// Whether the document declares a document type (only a parse within the parser's
    /// limits hands one out).
    bool declaresDocumentType() const;

    /// The element nodes `path` selects relative to `context` (the document when null); the
    /// prefix "ztml" names the chart namespace. Empty for a path that does not compile.
    std::vector<_xmlNode *> select(const char *path, _xmlNode *context = nullptr) const;

    /// The first node of any kind (element, attribute, text) `path` selects relative to
    /// `context` (the document when null); null when it selects none.
    _xmlNode *selectFirst(const char *path, _xmlNode *context = nullptr) const;
    /// The text of a node: an attribute's value, the text content of an element; false when
    /// the node is null or its text cannot be had.
    static bool textOf(_xmlNode *node, QString &text);

    /// Frees every node `element` holds (a part of the tree read and no longer needed),
    /// keeping the element itself and its attributes; pointers to the nodes it held are no
    /// longer valid.
    void freeContentOf(_xmlNode *element);

    /// The document serialised in `encoding` (windows-1252 for the chart documents), with its
    /// XML declaration; empty when it cannot be serialised.
    QByteArray save(const char *encoding) const;
    /// The same into `bytes`; false (and `bytes` empty) when any step of the serialisation
    /// failed, so that a document is never handed out cut short.
    bool save(const char *encoding, QByteArray &bytes) const;

    /// Makes sure the process refuses every outside entity (called by every parse; the schema
    /// loader calls it too).
    static void refuseOutsideEntities();

private:
    friend class XmlSectionReader;
    explicit XmlDocument(_xmlDoc *doc) : m_doc(doc) {}

    _xmlDoc *m_doc;
};

} // namespace zt::platform
