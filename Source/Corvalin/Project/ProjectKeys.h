#pragma once

// CProjectKeys: the project's index of objects by their 64-bit key (class id in the high half,
// object id in the low half) and its unique-number counter.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <vector>

namespace kvx {

class CProjectImpl;
class XObject;

class CProjectKeys final
{
public:
    explicit CProjectKeys(CProjectImpl &impl)
        : m_impl(impl)
    {}
    ~CProjectKeys();
    CProjectKeys(const CProjectKeys &) = delete;
    CProjectKeys &operator=(const CProjectKeys &) = delete;

    /// Files the object under its key (an object without one is ignored); a key of the
    /// project's own class raises the unique-number counter to its number.
    void RegisterKey(XObject *object);
    /// Drops the object's entry, unless another object took the key since.
    void UnregisterKey(XObject *object);
    /// The object registered under the key (not counted), or null.
    XObject *FindByUniqueKey(std::int64_t key) const;
    /// Raises the unique-number counter by one and answers it.
    int NextKeyNumber();
    /// Lowers the count of numbers for objects that are never stored by one and answers it
    /// (-1, -2, ...): those numbers stay apart from the stored ones and from the counter.
    int NextTransientKeyNumber() { return --m_transientNumber; }
    /// The last unique number handed out or registered.
    std::int32_t GetUniqueNumber() const;
    /// The highest unique number among the filed keys of the project's own class (0 when
    /// there is none): remembered as keys are filed, counted again only after the entry that
    /// held it went.
    std::int32_t HighestNumber() const;
    /// Empties the index (it keeps the built-in criteria and expression group when asked).
    void Forget(bool keepShared);

private:
    // One entry of the table; an empty slot holds `XObject::noKey`, which is never filed.
    struct SSlot
    {
        std::int64_t key;
        XPtr<XObject> object;
    };
    using Slots = std::vector<SSlot>;

    std::size_t home(std::int64_t key) const;
    std::size_t slotOf(std::int64_t key) const;
    void grow();
    void noteNumber(std::int64_t key);
    /// Lets go of every entry of the table, by descending key (as the ordered index did).
    static void release(Slots &table);

    CProjectImpl &m_impl;
    /// Open addressing with linear probing, a power of two of slots, at most seven eighths
    /// filled: 16 bytes a slot instead of a heap node an entry. Counted, so that an object
    /// that goes without unregistering (below a deleted holder) never leaves a dangling entry;
    /// emptied when the project is emptied.
    Slots m_slots;
    std::size_t m_filled = 0;
    int m_shift = 64; ///< 64 less the log2 of the slot count
    mutable std::int32_t m_highest = 0;
    mutable bool m_highestKnown = true;
    /// Never reset: numbers of unstored objects stay unique for the project's life.
    std::int32_t m_transientNumber = 0;
};

} // namespace kvx
