#include "Platform/Xml/XmlCompactSection.h"

namespace zt::platform {

XmlCompactSection::Index XmlCompactSection::firstChild(Index parent) const
{
    if (parent == none)
        return m_elements.empty() ? none : 0;
    const Index child = parent + 1;
    return child < m_elements[parent].end ? child : none;
}

XmlCompactSection::Index XmlCompactSection::nextSibling(Index element, Index parent) const
{
    const Index bound = parent == none ? Index(m_elements.size()) : m_elements[parent].end;
    const Index next = m_elements[element].end;
    return next < bound ? next : none;
}

int XmlCompactSection::nameOf(QByteArrayView name) const
{
    for (std::size_t at = 0; at < m_names.size(); ++at)
        if (name == m_names[at])
            return int(at);
    return -1;
}

QByteArrayView XmlCompactSection::nameText(int name) const
{
    return name >= 0 && std::size_t(name) < m_names.size() ? QByteArrayView(m_names[name])
                                                           : QByteArrayView();
}

QByteArrayView XmlCompactSection::uri(Index element) const
{
    return m_uris[m_elements[element].uri];
}

QByteArrayView XmlCompactSection::attribute(Index element, int name, bool anyNamespace) const
{
    const Element &owner = m_elements[element];
    const std::size_t end = std::size_t(owner.firstAttribute) + owner.attributeCount;
    for (std::size_t at = owner.firstAttribute; at != end; ++at) {
        const Attribute &attribute = m_attributes[at];
        if (attribute.name == name && (anyNamespace || attribute.uri == 0))
            return view(attribute.value);
    }
    return QByteArrayView();
}

int XmlCompactSection::attributeName(Index element, int at) const
{
    return m_attributes[m_elements[element].firstAttribute + quint32(at)].name;
}

QByteArrayView XmlCompactSection::attributeUri(Index element, int at) const
{
    return m_uris[m_attributes[m_elements[element].firstAttribute + quint32(at)].uri];
}

QByteArrayView XmlCompactSection::attributeValue(Index element, int at) const
{
    return view(m_attributes[m_elements[element].firstAttribute + quint32(at)].value);
}

QByteArrayView XmlCompactSection::text(Index element) const
{
    return view(m_elements[element].text);
}

std::size_t XmlCompactSection::bytesUsed() const
{
    return std::size_t(m_arena.capacity()) + m_elements.bytesUsed() + m_attributes.bytesUsed();
}

void XmlCompactSection::releaseBefore(Index element)
{
    if (element == none || element >= m_elements.size())
        return;
    m_attributes.releaseBefore(m_elements[element].firstAttribute);
    m_elements.releaseBefore(element);
}

QByteArrayView XmlCompactSection::view(Span span) const
{
    const quint32 size = span.size & ~inArena;
    if (size == 0)
        return QByteArrayView("", 0);
    const QByteArray &holder = (span.size & inArena) ? m_arena : m_bytes;
    return QByteArrayView(holder.constData() + span.offset, qsizetype(size));
}

} // namespace zt::platform
