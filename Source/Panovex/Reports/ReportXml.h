#pragma once
// The XML reading that report definitions share: a document parsed from the text a
// definition is kept in, or from a definition file's bytes, without the network, without
// loading a DTD and without substituting entities; children found by local name in document
// order; an element's text content; an integer read as the C library's wide-string
// conversion reads it. A text or file above kMaxBytes, or a document nested deeper than
// kMaxDepth elements, gives no document.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace Report::Xml {

using Node = _xmlNode;

inline constexpr qsizetype kMaxBytes = 4 * 1024 * 1024;
inline constexpr int kMaxDepth = 64;

struct DocFree
{
    void operator()(_xmlDoc *doc) const;
};
using Document = std::unique_ptr<_xmlDoc, DocFree>;

/// The document of a definition's text; none when it is not XML or is past the limits.
Document ParseText(const QString &text);
/// The document of a definition file's bytes (the encoding from its mark or declaration);
/// none when they are not XML or are past the limits.
Document ParseBytes(const QByteArray &bytes);
/// The document written back as text (UTF-8 declared); empty when it cannot be written.
QString Serialise(_xmlDoc *doc);

/// The first element child of the document named `name`; null without one.
Node *DocumentChild(_xmlDoc *doc, const char *name);
/// The first element child of `parent` named `name`; null without one.
Node *FirstChild(Node *parent, const char *name);
/// Every element child of `parent` named `name`, in document order.
std::vector<Node *> Children(Node *parent, const char *name);
/// The text content of `element` (its character data and that of what it holds, character
/// and internal entity references resolved); false when it grows past kMaxBytes.
bool TextOf(Node *element, QString &out);
/// The attribute `name` of `element` into `out`; false when it has none.
bool Attribute(Node *element, const char *name, QString &out);
/// `text` read as a 32-bit integer: leading white space skipped, an optional sign, the digits
/// up to the first other character (clamped to the 32-bit range); 0 without digits.
long ReadInteger(const QString &text);

} // namespace Report::Xml
