#pragma once
// Serialises nodes of a document one after another into bytes in an encoding, exactly as the
// document's own save writes them in place (the same escapes, the same character references
// for what the encoding cannot hold), so that a document can be written in parts, some of
// them bytes made elsewhere. Every step is checked: once one failed, the output is failed and
// close() answers false.

#include <QtCore/QByteArray>

struct _xmlDoc;
struct _xmlNode;
struct _xmlOutputBuffer;

namespace zt::platform {

class XmlNodeOutput
{
public:
    /// Appends to `bytes`, which must outlive the output, in `encoding`.
    XmlNodeOutput(QByteArray &bytes, const char *encoding);
    XmlNodeOutput(const XmlNodeOutput &) = delete;
    XmlNodeOutput &operator=(const XmlNodeOutput &) = delete;
    ~XmlNodeOutput();

    /// Writes `node` of `doc` (with all it holds) as the document's save writes it.
    bool writeNode(_xmlDoc *doc, _xmlNode *node);
    /// Writes markup as it stands (converted like any other text of the output).
    bool writeMarkup(const char *markup);
    /// Ends the output; false when any step failed on the way (or before, or in this one).
    bool close();
    bool failed() const { return m_failed; }

private:
    _xmlOutputBuffer *m_out = nullptr;
    const char *m_encoding;
    bool m_failed = false;
};

} // namespace zt::platform
