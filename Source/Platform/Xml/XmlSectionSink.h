#pragma once
// zt::platform::XmlSectionSink: what the first pass of XmlSectionReader hands on of the
// section it builds no tree of, as the parser meets it (after the schema's check has seen each
// event): every element inside the section as it starts and ends, and the text inside it.
// Names and values are given as the tree would hold them. A value's bytes are the parser's and
// last only for the call; names (and namespaces) are the parser's dictionary's, the same
// pointer for the same name for the whole pass.

#include <QtCore/QtGlobal>

namespace zt::platform {

/// A text or an attribute's value: its UTF-8 bytes (not zero-terminated), and where they are
/// the very bytes handed to the reader, their offset in those (else -1).
struct XmlSectionText
{
    const char *data = nullptr;
    qsizetype size = 0;
    qsizetype offset = -1;
};

struct XmlSectionAttribute
{
    const char *name = nullptr; ///< its local name (zero-terminated)
    const char *uri = nullptr;  ///< its namespace; null for none
    XmlSectionText value;
};

class XmlSectionSink
{
public:
    virtual ~XmlSectionSink() = default;

    /// An element inside the section starts; `depth` 1 for a child of the section.
    virtual void elementStarted(int depth, const char *name, const char *uri,
                                const XmlSectionAttribute *attributes, int attributeCount) = 0;
    /// A piece of character data or a CDATA section inside the element at `depth` (0: the
    /// section itself). One text may come in several pieces.
    virtual void textMet(int depth, const XmlSectionText &text) = 0;
    /// The element at `depth` ends.
    virtual void elementEnded(int depth) = 0;
};

} // namespace zt::platform
