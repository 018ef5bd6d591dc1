#pragma once
// zt::platform::XmlCompactSection: the elements of a section of a document, kept without a
// tree of nodes: in document order, each with its name and its namespace as small numbers,
// its attributes, the index past its last descendant, and, for an element without element
// children, its text. Texts and values are spans into the document's bytes where they lie there
// as they are, else into one arena of the section's own (decoded, joined from pieces, or
// carrying references). Made by XmlCompactCapture from the first pass's events; read here.
// Names are asked once (nameOf), then compared as numbers. Elements and attributes lie in
// blocks, never moved while the form grows, and freed once read (releaseBefore).

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QtGlobal>

#include <memory>
#include <vector>

namespace zt::platform {

class XmlCompactSection
{
public:
    using Index = quint32;
    static constexpr Index none = ~Index(0);

    /// The first element of the section (a child of the section itself when `parent` is none),
    /// else the first child element of `parent`; none when there is none.
    Index firstChild(Index parent = none) const;
    /// The element after `element` among the children of `parent` (none: of the section).
    Index nextSibling(Index element, Index parent = none) const;

    /// The number of the local name `name` among the section's names; -1 when no element or
    /// attribute of the section has it.
    int nameOf(QByteArrayView name) const;
    /// The local name of a number nameOf gives.
    QByteArrayView nameText(int name) const;
    int name(Index element) const { return m_elements[element].name; }
    /// The namespace of `element` (empty for none).
    QByteArrayView uri(Index element) const;

    /// The value of `element`'s first attribute of the local name `name` (of any namespace when
    /// `anyNamespace`, else of none); null when it has none.
    QByteArrayView attribute(Index element, int name, bool anyNamespace = true) const;
    int attributeCount(Index element) const { return int(m_elements[element].attributeCount); }
    /// The attribute `at` of `element` (in document order): its name, namespace and value.
    int attributeName(Index element, int at) const;
    QByteArrayView attributeUri(Index element, int at) const;
    QByteArrayView attributeValue(Index element, int at) const;

    /// The text of an element without element children: its character data and CDATA
    /// sections joined; empty for an element with element children (never null).
    QByteArrayView text(Index element) const;

    std::size_t elementCount() const { return m_elements.size(); }
    /// What the form takes beside the document's bytes.
    std::size_t bytesUsed() const;

    /// Frees the blocks of what lies wholly before `element`, a child of the section: nothing
    /// before it may be asked for again.
    void releaseBefore(Index element);

private:
    friend class XmlCompactCapture;

    /// A span of `size` bytes at `offset` in the document's bytes, or in the arena where the
    /// size's top bit is set.
    struct Span
    {
        quint32 offset;
        quint32 size;
    };
    static constexpr quint32 inArena = 0x80000000u;
    struct Element
    {
        quint16 name;
        quint16 uri; ///< 0: no namespace
        quint32 end; ///< the index past its last descendant
        quint32 firstAttribute;
        quint32 attributeCount;
        Span text;
    };
    struct Attribute
    {
        quint16 name;
        quint16 uri;
        Span value;
    };
    /// Items in blocks of a fixed size, appended at the end, freed from the front.
    template <class Item> class Blocks
    {
    public:
        static constexpr int bits = 12;
        static constexpr std::size_t mask = (std::size_t(1) << bits) - 1;

        std::size_t size() const { return m_count; }
        bool empty() const { return m_count == 0; }
        Item &operator[](std::size_t at) { return m_blocks[at >> bits][at & mask]; }
        const Item &operator[](std::size_t at) const { return m_blocks[at >> bits][at & mask]; }
        void push_back(const Item &item)
        {
            if ((m_count & mask) == 0)
                m_blocks.push_back(std::make_unique_for_overwrite<Item[]>(mask + 1));
            (*this)[m_count++] = item;
        }
        /// Frees the blocks wholly before `at`.
        void releaseBefore(std::size_t at)
        {
            for (; m_released < (at >> bits) && m_released < m_blocks.size(); ++m_released)
                m_blocks[m_released].reset();
        }
        std::size_t bytesUsed() const
        {
            return (m_blocks.size() - m_released) * sizeof(Item) * (mask + 1);
        }

    private:
        std::vector<std::unique_ptr<Item[]>> m_blocks;
        std::size_t m_count = 0;
        std::size_t m_released = 0;
    };

    QByteArrayView view(Span span) const;

    QByteArray m_bytes;
    QByteArray m_arena;
    Blocks<Element> m_elements;
    Blocks<Attribute> m_attributes;
    std::vector<QByteArray> m_names;
    std::vector<QByteArray> m_uris; ///< the first empty: no namespace
};

} // namespace zt::platform
