#pragma once
// zt::platform::XmlCompactCapture: the sink of the first pass that keeps the section's
// elements as an XmlCompactSection. A text or a value the pass says lies in the bytes is kept
// as a span into them (consecutive pieces of one text that lie there one after another as one
// span); any other is copied into the form's arena. The text of an element that turns out to
// have element children (the white space between them) is dropped. A form past its limits
// (past 65,536 names or namespaces, 2 GiB of arena, 2^31 elements or attributes) is
// marked `overflowed` and stops growing.

#include "Platform/Xml/XmlCompactSection.h"
#include "Platform/Xml/XmlSectionSink.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>

#include <utility>
#include <vector>

namespace zt::platform {

class XmlCompactCapture final : public XmlSectionSink
{
public:
    /// A capture of the section of `bytes`, the bytes the reader is handed.
    explicit XmlCompactCapture(const QByteArray &bytes);

    void elementStarted(int depth, const char *name, const char *uri,
                        const XmlSectionAttribute *attributes, int attributeCount) override;
    void textMet(int depth, const XmlSectionText &text) override;
    void elementEnded(int depth) override;

    bool overflowed() const { return m_overflowed; }
    /// The form captured; the capture is empty afterwards.
    XmlCompactSection take();

private:
    quint16 nameNumber(const char *name);
    quint16 uriNumber(const char *uri);
    XmlCompactSection::Span place(const XmlSectionText &text);
    /// `span` with `text` after it.
    void append(XmlCompactSection::Span &span, const XmlSectionText &text);
    bool arenaTakes(qsizetype size);

    XmlCompactSection m_form;
    /// The open elements, innermost last.
    std::vector<XmlCompactSection::Index> m_open;
    /// The sink is handed the same pointer for the same name: the numbers of the first pointers
    /// seen (a section has few names), then of every name and namespace by its text.
    std::vector<std::pair<const char *, quint16>> m_namesSeen;
    std::vector<std::pair<const char *, quint16>> m_urisSeen;
    QHash<QByteArray, quint16> m_nameNumbers;
    QHash<QByteArray, quint16> m_uriNumbers;
    bool m_overflowed = false;
};

} // namespace zt::platform
