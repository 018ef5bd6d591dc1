#pragma once

// CUpdateFlagTable: the flag words of the objects of one class reported in a step, in the order
// they were first reported. A step that makes a hundred thousand boxes reports each of them
// several times, so a word is found by a hash of the object's address in an open table instead
// of a tree of separately allocated nodes; the words themselves lie in one array. The table
// holds no reference: its owner counts the objects it files. Its arrays grow to megabytes in
// such a step and go at its end, so their large blocks are pages given back to the system then
// instead of memory the process heap keeps resident.

#include "Platform/Heap/PageBlocks.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvx {

class CDataUnknown;

class CUpdateFlagTable
{
public:
    struct Entry
    {
        CDataUnknown *object; ///< null once the entry was erased
        int flags;
    };
    using EntryList = std::vector<Entry, zt::platform::PageBlockAllocator<Entry>>;

    /// The word of `object`; null when the table has none.
    int *Find(const CDataUnknown *object);
    /// Files `object` with `flags` unless it is there; answers its word and whether it was
    /// filed now.
    std::pair<int *, bool> Insert(CDataUnknown *object, int flags);
    /// Files `object`, which the table does not hold (an object made after the table's last
    /// report of any object at its address), with `flags`: its run is walked to a free slot
    /// without reading the entries met. Answers its word.
    int *InsertUnfiled(CDataUnknown *object, int flags);
    /// Takes `object` out; false when it was not there.
    bool Erase(const CDataUnknown *object);
    std::size_t Size() const { return m_live; }
    bool Empty() const { return m_live == 0; }
    /// The entries in report order; erased ones have a null object.
    const EntryList &Entries() const { return m_entries; }

private:
    /// The slot that names `object`, or the empty slot where it would go.
    std::size_t slotOf(const CDataUnknown *object) const;
    /// The first empty slot along the run of `object`, which the table does not hold.
    std::size_t freeSlotOf(const CDataUnknown *object) const;
    /// Makes room for one more entry, dropping erased entries.
    void grow();

    EntryList m_entries; ///< report order
    /// Entry index + 1; 0 for an empty slot.
    std::vector<std::uint32_t, zt::platform::PageBlockAllocator<std::uint32_t>> m_slots;
    std::size_t m_live = 0;
    /// The entry found or filed last: an object is often reported several times in a row.
    std::size_t m_lastFound = 0;
};

} // namespace kvx
