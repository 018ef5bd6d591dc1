#include "Platform/Xml/XmlNodeOutput.h"

#include <libxml/encoding.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlsave.h>

#include <cstring>

namespace zt::platform {

namespace {

int xmlNodeOutputAppend(void *context, const char *buffer, int length)
{
    static_cast<QByteArray *>(context)->append(buffer, length);
    return length;
}

} // namespace

XmlNodeOutput::XmlNodeOutput(QByteArray &bytes, const char *encoding)
    : m_encoding(encoding)
{
    xmlCharEncodingHandlerPtr encoder = nullptr;
    if (encoding) {
        encoder = xmlFindCharEncodingHandler(encoding);
        if (!encoder) {
            m_failed = true;
            return;
        }
        if (!encoder->name) {
            // Out of memory while the handler was named: the library releases only named
            // handlers, so it gets its name back (from the C heap, which its free uses) to be
            // released at once.
            encoder->name = ::strdup(encoding);
            xmlCharEncCloseFunc(encoder);
            m_failed = true;
            return;
        }
    }
    m_out = xmlOutputBufferCreateIO(&xmlNodeOutputAppend, nullptr, &bytes, encoder);
    if (!m_out) {
        xmlCharEncCloseFunc(encoder);
        m_failed = true;
    }
}

XmlNodeOutput::~XmlNodeOutput()
{
    close();
}

bool XmlNodeOutput::writeNode(xmlDocPtr doc, xmlNodePtr node)
{
    if (m_failed || !node)
        return false;
    // The document's save names its encoding on the document while it writes, so that the
    // attribute values go through the encoder (and what it cannot hold as a decimal character
    // reference) rather than as hexadecimal references of every character past ASCII.
    const xmlChar *named = doc ? doc->encoding : nullptr;
    if (doc && m_encoding)
        doc->encoding = BAD_CAST m_encoding;
    xmlNodeDumpOutput(m_out, doc, node, 0, 0, m_encoding);
    if (doc)
        doc->encoding = named;
    m_failed = m_out->error != 0;
    return !m_failed;
}

bool XmlNodeOutput::writeMarkup(const char *markup)
{
    if (m_failed)
        return false;
    m_failed = xmlOutputBufferWriteString(m_out, markup) < 0 || m_out->error != 0;
    return !m_failed;
}

bool XmlNodeOutput::close()
{
    if (!m_out)
        return !m_failed;
    // The close answers -1 when any write or conversion failed on the way.
    const bool closed = xmlOutputBufferClose(m_out) >= 0;
    m_out = nullptr;
    m_failed = m_failed || !closed;
    return !m_failed;
}

} // namespace zt::platform
