#pragma once
// A check of one section of a document made by its reader in place of the schema's: it is fed
// the parser's events for the section (the section's own element among them) as the first
// pass of XmlSectionReader streams them, while the schema, loaded with the section's content
// left unchecked (XmlSchema::loadWithTypeUnchecked), checks the rest of the document.

#include <QtCore/QString>

namespace zt::platform {

class XmlSectionChecker
{
public:
    /// What the check found once the section has ended.
    enum class Verdict {
        /// The section holds what the schema accepts.
        Valid,
        /// It holds what the schema refuses (the first such thing in `error()`).
        NotValid,
        /// It holds what the check leaves to the schema (nothing it refuses before that): the
        /// document must be checked by the whole schema instead.
        Undecided
    };

    XmlSectionChecker() = default;
    XmlSectionChecker(const XmlSectionChecker &) = delete;
    XmlSectionChecker &operator=(const XmlSectionChecker &) = delete;
    virtual ~XmlSectionChecker() = default;

    /// An element starts: its local name and namespace (null for none), and its attributes as
    /// libxml2's SAX2 start hands them, five pointers each (local name, prefix, namespace,
    /// value, end of value); `line` is where the parser is. False once the section is refused.
    virtual bool startElement(const unsigned char *name, const unsigned char *uri,
                              int attributeCount, const unsigned char **attributes, int line) = 0;
    /// Text of the element open last, as a CDATA section or not. False once the section is
    /// refused.
    virtual bool text(const unsigned char *text, int length, bool cdata, int line) = 0;
    /// The element open last ends.
    virtual void endElement() = 0;

    virtual Verdict verdict() const = 0;
    /// The first thing refused, naming the element and its line; empty while there is none.
    virtual QString error() const = 0;
};

} // namespace zt::platform
