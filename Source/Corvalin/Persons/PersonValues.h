#pragma once

// CPersonValues: a person's field values by field definition id, kept in one block: the
// ascending ids side by side, then the values in the same order. Reading a field of every box
// looks a value up in each person; the ids of a person's 10 to 20 values fill one or two cache
// lines, so the lookup touches those and the line of the one value found, instead of a line
// for each step of a search through id and value pairs.
//
// A field that holds nothing has no value object: most persons leave many fields empty, and a
// value object per empty field was most of a person's memory and of its making. Whoever asks
// for the value of an empty field gets a stand-in: a value object of that field, held here
// but not a child of the person, that becomes the person's value on its first change. The
// stand-ins sit in a second list that exists only once two are handed out at a time.

#include "Smorvale/Model/XPtr.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace kvx {

class CDataUnknown;

class CPersonValues
{
public:
    using Entry = std::pair<int, XPtr<CDataUnknown>>;
    using Entries = std::vector<Entry>;

    CPersonValues() = default;
    ~CPersonValues();
    CPersonValues(const CPersonValues &) = delete;
    CPersonValues &operator=(const CPersonValues &) = delete;

    std::size_t size() const { return m_block ? m_block->size : 0; }
    bool empty() const { return size() == 0; }
    /// The id and the value of the entry at `index` (ascending ids).
    int IdAt(std::size_t index) const { return ids()[index]; }
    CDataUnknown *ValueAt(std::size_t index) const { return values()[index].Get(); }
    /// The value held for `id`; null when there is none.
    CDataUnknown *ValueOf(int id) const
    {
        if (!m_block)
            return nullptr;
        const int *first = ids();
        const int *last = first + m_block->size;
        const int *at = std::lower_bound(first, last, id);
        return at != last && *at == id ? values()[at - first].Get() : nullptr;
    }
    /// Holds `value` for `id`, replacing what was held for it. The first block has room for
    /// `expected` values: a person's block made once, never moved, keeps the blocks of persons
    /// made one after another side by side.
    void Set(int id, CDataUnknown *value, std::size_t expected = 0);
    /// Lets go of the entry of `id` and hands over its reference; null when there is none.
    XPtr<CDataUnknown> Take(int id);
    /// Lets go of every value.
    void clear();

    /// Whether any stand-in is handed out.
    bool HasStandIns() const { return bool(m_oneStandIn) || bool(m_standIns); }
    /// The stand-in handed out for `id`; null when there is none.
    CDataUnknown *StandInOf(int id) const;
    /// Keeps `standIn` as the stand-in of `id` (replacing any earlier one).
    void KeepStandIn(int id, CDataUnknown *standIn);
    /// Lets go of the stand-in of `id` and hands over its reference; null when there is none.
    XPtr<CDataUnknown> TakeStandIn(int id);
    /// Lets go of every stand-in, handing them over.
    Entries TakeStandIns();

private:
    /// The block's head; the ids follow it, then the values (their place rounded up).
    struct Block
    {
        std::uint32_t size;
        std::uint32_t capacity;
    };
    static constexpr std::size_t idsOffset = sizeof(Block);
    static std::size_t valuesOffset(std::size_t capacity)
    {
        const std::size_t end = idsOffset + capacity * sizeof(int);
        const std::size_t align = alignof(XPtr<CDataUnknown>);
        return (end + align - 1) / align * align;
    }
    int *ids() const
    {
        return reinterpret_cast<int *>(reinterpret_cast<char *>(m_block) + idsOffset);
    }
    XPtr<CDataUnknown> *values() const
    {
        return reinterpret_cast<XPtr<CDataUnknown> *>(reinterpret_cast<char *>(m_block) +
                                                      valuesOffset(m_block->capacity));
    }
    /// Room for one more entry (for `expected` in a first block), the block moved to a larger
    /// one when full.
    void reserveOneMore(std::size_t expected);

    Block *m_block = nullptr; ///< null while the person holds no value
    /// The only stand-in handed out (its id is its own), while there is no list: filling a
    /// person's fields one by one hands out one at a time, so nothing is allocated for it.
    XPtr<CDataUnknown> m_oneStandIn;
    std::unique_ptr<Entries> m_standIns; ///< sorted by id; null while at most one is out
};

} // namespace kvx
