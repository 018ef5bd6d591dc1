#pragma once

// CIdPairTable: numbers by object id (an id names one number), in an open-addressing table of
// 8-byte slots instead of a heap node an entry. Nothing walks it: it answers look-ups only.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvx {

class CIdPairTable final
{
public:
    /// Stores the number under the id, replacing what the id held.
    void Set(int id, int number);
    /// Takes the id's entry out (none: nothing happens).
    void Erase(int id);
    /// The id's number into `number`; false and `number` untouched when the id has none.
    bool Find(int id, int *number) const;
    std::size_t Size() const { return m_filled + (m_lowestHeld ? 1 : 0); }

private:
    struct SSlot
    {
        int id;
        int number;
    };

    std::size_t home(int id) const;
    std::size_t slotOf(int id) const;
    void grow();

    /// A power of two of slots, at most seven eighths filled, linear probing; an empty slot
    /// holds the lowest int, whose own entry is kept beside the table.
    std::vector<SSlot> m_slots;
    std::size_t m_filled = 0;
    int m_shift = 32; ///< 32 less the log2 of the slot count
    bool m_lowestHeld = false;
    int m_lowestNumber = 0;
};

} // namespace kvx
