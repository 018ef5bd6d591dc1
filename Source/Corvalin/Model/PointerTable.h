#pragma once

// CPointerTable: a map from object addresses to a pointer-sized answer, kept in one flat block
// of slots (open addressing, linear probing, at most half full). A copy notes every object it
// makes and meets in such a table, a hundred thousand and more for a large branch: one block
// that doubles now and then costs a few array writes an entry, where a node-based hash table
// allocated a node per entry and chased it on every look-up.
//
// Keys are never null. Entries are never taken out one by one; Clear empties the table.

#include <cstddef>
#include <memory>

namespace kvx {

class CPointerTable
{
public:
    CPointerTable() = default;
    ~CPointerTable();
    CPointerTable(const CPointerTable &) = delete;
    CPointerTable &operator=(const CPointerTable &) = delete;

    /// Whether `key` has an entry.
    bool Contains(const void *key) const { return slotOf(key) != nullptr; }
    /// The answer kept for `key`; `missing` when there is no entry.
    void *Find(const void *key, void *missing = nullptr) const;
    /// Keeps `answer` for `key`. True when the key was new; false when it had an entry, whose
    /// answer is then replaced and handed back in `previous` (when given).
    bool Put(const void *key, void *answer, void **previous = nullptr);
    /// An entry for `key` whose answer is the key itself, unless it has one: a set of
    /// addresses. True when the key was new.
    bool Insert(const void *key);
    std::size_t Size() const { return m_size; }
    bool Empty() const { return m_size == 0; }
    void Clear();

    /// Calls `visit(key, answer, context)` for every entry, in no particular order.
    void ForEach(void (*visit)(const void *key, void *answer, void *context), void *context) const;

private:
    struct Slot
    {
        const void *key;
        void *answer;
    };

    const Slot *slotOf(const void *key) const;
    /// The slot of `key`, or the empty slot where it would go.
    Slot &placeOf(const void *key) const;
    std::size_t indexOf(const void *key) const;
    void grow();

    std::unique_ptr<Slot[]> m_slots;
    std::size_t m_capacity = 0; ///< a power of two, or 0
    unsigned m_shift = 64;      ///< 64 less the bits of the capacity
    std::size_t m_size = 0;
};

} // namespace kvx
