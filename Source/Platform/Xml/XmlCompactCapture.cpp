#include "Platform/Xml/XmlCompactCapture.h"

#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace zt::platform {

namespace {

constexpr quint32 compactCaptureLimit = 0x7FFFFFFFu;
/// How many names and namespaces are found by their pointers alone.
constexpr std::size_t compactCaptureSeen = 32;

/// The number of `text` in `list` into `number`, `text` entered at the list's end when new:
/// the parser's dictionary pointers met first answer from `seen`, the rest from `numbers`.
/// False, `number` zero, when the list has no room for another.
bool compactCaptureNumber(const char *text, std::vector<std::pair<const char *, quint16>> &seen,
                          QHash<QByteArray, quint16> &numbers, std::vector<QByteArray> &list,
                          quint16 &number)
{
    for (const auto &[pointer, known] : seen)
        if (pointer == text) {
            number = known;
            return true;
        }
    // Looked up over the text as it lies; a name met for the first time is copied.
    const auto known =
        numbers.constFind(QByteArray::fromRawData(text, qsizetype(std::strlen(text))));
    if (known != numbers.constEnd()) {
        number = *known;
    } else if (list.size() > std::numeric_limits<quint16>::max()) {
        number = 0;
        return false;
    } else {
        const QByteArray copy(text);
        number = quint16(list.size());
        list.push_back(copy);
        numbers.insert(copy, number);
    }
    if (seen.size() < compactCaptureSeen)
        seen.emplace_back(text, number);
    return true;
}

} // namespace

XmlCompactCapture::XmlCompactCapture(const QByteArray &bytes)
{
    m_form.m_bytes = bytes;
    m_form.m_uris.emplace_back();
}

quint16 XmlCompactCapture::nameNumber(const char *name)
{
    quint16 number = 0;
    if (!compactCaptureNumber(name, m_namesSeen, m_nameNumbers, m_form.m_names, number))
        m_overflowed = true;
    return number;
}

quint16 XmlCompactCapture::uriNumber(const char *uri)
{
    quint16 number = 0;
    if (uri && !compactCaptureNumber(uri, m_urisSeen, m_uriNumbers, m_form.m_uris, number))
        m_overflowed = true;
    return number;
}

bool XmlCompactCapture::arenaTakes(qsizetype size)
{
    if (size < 0 || quint64(m_form.m_arena.size()) + quint64(size) > compactCaptureLimit) {
        m_overflowed = true;
        return false;
    }
    return true;
}

XmlCompactSection::Span XmlCompactCapture::place(const XmlSectionText &text)
{
    XmlCompactSection::Span span{0, 0};
    if (text.size <= 0)
        return span;
    if (text.offset >= 0 && quint64(text.offset) + quint64(text.size) <= compactCaptureLimit) {
        span.offset = quint32(text.offset);
        span.size = quint32(text.size);
        return span;
    }
    if (!arenaTakes(text.size))
        return span;
    span.offset = quint32(m_form.m_arena.size());
    span.size = quint32(text.size) | XmlCompactSection::inArena;
    m_form.m_arena.append(text.data, text.size);
    return span;
}

void XmlCompactCapture::append(XmlCompactSection::Span &span, const XmlSectionText &text)
{
    const quint32 size = span.size & ~XmlCompactSection::inArena;
    if (size == 0) {
        span = place(text);
        return;
    }
    if (text.size <= 0)
        return;
    const bool arena = (span.size & XmlCompactSection::inArena) != 0;
    // The next piece of a text lying in the bytes, right after the last.
    if (!arena && text.offset >= 0 && quint64(span.offset) + size == quint64(text.offset) &&
        quint64(size) + quint64(text.size) <= compactCaptureLimit) {
        span.size = size + quint32(text.size);
        return;
    }
    const bool atArenaEnd = arena && qsizetype(span.offset) + size == m_form.m_arena.size();
    if (!arenaTakes(atArenaEnd ? text.size : qsizetype(size) + text.size))
        return;
    if (!atArenaEnd) {
        // The text so far moves to the arena's end (from the bytes, or from inside the arena).
        const qsizetype from = qsizetype(span.offset);
        const quint32 at = quint32(m_form.m_arena.size());
        if (arena) {
            m_form.m_arena.resize(m_form.m_arena.size() + size);
            std::memmove(m_form.m_arena.data() + at, m_form.m_arena.constData() + from, size);
        } else {
            m_form.m_arena.append(m_form.m_bytes.constData() + from, qsizetype(size));
        }
        span.offset = at;
    }
    m_form.m_arena.append(text.data, text.size);
    span.size = (size + quint32(text.size)) | XmlCompactSection::inArena;
}

void XmlCompactCapture::elementStarted(int, const char *name, const char *uri,
                                       const XmlSectionAttribute *attributes, int attributeCount)
{
    if (m_overflowed)
        return;
    if (m_form.m_elements.size() >= compactCaptureLimit ||
        m_form.m_attributes.size() + std::size_t(attributeCount) >= compactCaptureLimit) {
        m_overflowed = true;
        return;
    }
    // An element with element children keeps no text: what it had is white space between them.
    if (!m_open.empty()) {
        XmlCompactSection::Span &parentText = m_form.m_elements[m_open.back()].text;
        const quint32 size = parentText.size & ~XmlCompactSection::inArena;
        if ((parentText.size & XmlCompactSection::inArena) &&
            qsizetype(parentText.offset) + size == m_form.m_arena.size())
            m_form.m_arena.truncate(parentText.offset);
        parentText = XmlCompactSection::Span{0, 0};
    }
    XmlCompactSection::Element element{};
    element.name = nameNumber(name);
    element.uri = uriNumber(uri);
    element.firstAttribute = quint32(m_form.m_attributes.size());
    element.attributeCount = quint32(attributeCount);
    for (int at = 0; at < attributeCount; ++at) {
        XmlCompactSection::Attribute attribute{};
        attribute.name = nameNumber(attributes[at].name);
        attribute.uri = uriNumber(attributes[at].uri);
        attribute.value = place(attributes[at].value);
        m_form.m_attributes.push_back(attribute);
    }
    m_open.push_back(XmlCompactSection::Index(m_form.m_elements.size()));
    m_form.m_elements.push_back(element);
}

void XmlCompactCapture::textMet(int depth, const XmlSectionText &text)
{
    if (m_overflowed || depth <= 0 || m_open.empty())
        return;
    const XmlCompactSection::Index open = m_open.back();
    // Text after a child element is white space between children, kept by none.
    if (open + 1 < m_form.m_elements.size())
        return;
    append(m_form.m_elements[open].text, text);
}

void XmlCompactCapture::elementEnded(int)
{
    if (m_open.empty())
        return;
    if (!m_overflowed)
        m_form.m_elements[m_open.back()].end = quint32(m_form.m_elements.size());
    m_open.pop_back();
}

XmlCompactSection XmlCompactCapture::take()
{
    // Elements left open (a pass that ended early) end with the last one made.
    while (!m_open.empty())
        elementEnded(0);
    m_form.m_arena.squeeze();
    XmlCompactSection form = std::move(m_form);
    m_form = XmlCompactSection();
    m_form.m_uris.emplace_back();
    m_namesSeen.clear();
    m_urisSeen.clear();
    m_nameNumbers.clear();
    m_uriNumbers.clear();
    return form;
}

} // namespace zt::platform
