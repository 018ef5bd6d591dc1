#pragma once

// CRecordBoxList: the boxes that show one record, in the order they came (a box added twice is
// listed twice). Nearly every record is shown by one box in each of one or two charts, so the
// first two entries live in the list itself and only a third takes a block of its own; a record
// of a two-chart organisation holds no list block at all. An entry is one word: the box as the
// model interface, its lowest bit set when the box is also the engine's own box at that same
// address (the engine's box has the model interface as its first base), so that the walks read
// both without a cast.

#include <cstddef>
#include <cstdint>

namespace kvx {

class CPosition;
class XChPosition;

/// A box that shows a record: as the model interface, and as the engine's class when it is a
/// box of this engine (null otherwise).
struct CShownBox
{
    XChPosition *box;
    CPosition *own;
};

class CRecordBoxList
{
public:
    CRecordBoxList() = default;
    ~CRecordBoxList();
    CRecordBoxList(const CRecordBoxList &) = delete;
    CRecordBoxList &operator=(const CRecordBoxList &) = delete;

    /// Walks the entries in list order; an entry is handed out by value.
    class const_iterator
    {
    public:
        explicit const_iterator(const std::uintptr_t *at)
            : m_at(at)
        {}
        CShownBox operator*() const { return shownOf(*m_at); }
        const_iterator &operator++()
        {
            ++m_at;
            return *this;
        }
        bool operator==(const const_iterator &other) const { return m_at == other.m_at; }
        bool operator!=(const const_iterator &other) const { return m_at != other.m_at; }

    private:
        const std::uintptr_t *m_at;
    };

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    CShownBox operator[](std::size_t at) const { return shownOf(words()[at]); }
    CShownBox front() const { return shownOf(words()[0]); }
    const_iterator begin() const { return const_iterator(words()); }
    const_iterator end() const { return const_iterator(words() + m_size); }

    /// Lists `shown` last. `shown.own`, when given, is the same box as `shown.box`; a box of the
    /// engine whose interface stands at another address is listed as a foreign one would be.
    void push_back(CShownBox shown);
    /// Takes out every entry of `box`, the others keeping their order; answers how many went.
    std::size_t erase(const XChPosition *box);
    /// Takes out every entry, the list's block with them.
    void clear();

private:
    static constexpr std::uintptr_t ownBit = 1;
    static constexpr std::uint32_t inlineCount = 2;

    static CShownBox shownOf(std::uintptr_t word)
    {
        const std::uintptr_t address = word & ~ownBit;
        return {reinterpret_cast<XChPosition *>(address),
                (word & ownBit) ? reinterpret_cast<CPosition *>(address) : nullptr};
    }
    bool inBlock() const { return m_capacity > inlineCount; }
    const std::uintptr_t *words() const { return inBlock() ? m_block : m_inline; }
    std::uintptr_t *words() { return inBlock() ? m_block : m_inline; }

    union {
        std::uintptr_t m_inline[inlineCount] = {};
        std::uintptr_t *m_block; ///< while m_capacity is above inlineCount
    };
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = inlineCount;
};

} // namespace kvx
