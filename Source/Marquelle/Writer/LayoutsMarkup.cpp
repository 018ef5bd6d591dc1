#include "Marquelle/Writer/LayoutsMarkup.h"

#include "Marquelle/Writer/BodyWriter.h"
#include "Platform/Xml/XmlDocument.h"
#include "Platform/Xml/XmlNodeOutput.h"

#include <libxml/tree.h>

namespace ZT4 {

namespace {

/// The start of a record's markup up to its identifier: the line feed, the indentation and the
/// element's start up to the value of its first attribute.
QByteArray layoutsMarkupHead(const QString &indent)
{
    return '\n' + indent.toLatin1() + "<ztml:boxLayout id=\"";
}

} // namespace

bool CLayoutsMarkup::render(const ZT4_WRITE::ChCopLayoutInfo &record, const QString &indent,
                            QByteArray &markup)
{
    markup.clear();
    zt::platform::XmlDocument *document = m_writer.Document();
    xmlNodePtr list = m_writer.CreateElement("layouts");
    if (!document || !list)
        return false;
    bool written = record.Write(m_writer, list, indent);
    if (written) {
        zt::platform::XmlNodeOutput output(markup, "windows-1252");
        for (xmlNodePtr child = list->children; child && written; child = child->next)
            written = output.writeNode(document->doc(), child);
        written = output.close() && written;
    }
    xmlFreeNode(list);
    return written;
}

bool CLayoutsMarkup::WriteAll(const ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopLayoutInfo> &records,
                              const QString &indent, QByteArray &bytes)
{
    const QByteArray head = layoutsMarkupHead(indent);
    QByteArray markup;
    for (const ZT4_WRITE::ChCopLayoutInfo &record : records.Records()) {
        const QByteArray identifier = record.Identifier().toLatin1();
        const auto kept = m_tails.find(record.Layout());
        if (kept != m_tails.end()) {
            bytes += head;
            bytes += identifier;
            bytes += kept->second;
            continue;
        }
        if (!render(record, indent, markup))
            return false;
        bytes += markup;
        // Only markup that starts as every record's does is kept for the records after it.
        const QByteArray start = head + identifier + '"';
        if (markup.startsWith(start))
            m_tails.emplace(record.Layout(), markup.mid(head.size() + identifier.size()));
    }
    bytes += '\n';
    return true;
}

} // namespace ZT4
