#pragma once

// nsField::Score: the value substitutions of one field definition: an ordered list of entries
// of one value kind, applied in order (each entry replaces a field value equal to its old
// value by its current value). The project hands one shared list to every holder of the
// field's values. Deleted entries move to a second list, so that a full copy or a full
// serialization still knows them.
//
// Stored form (little-endian, packed): the version word 256 (read and ignored), the kind byte,
// the entry count and the entries, the deleted count (0 unless written in full) and the
// deleted entries (see ScoreItem.h for an entry).

#include "Corvalin/FieldValues/ScoreItem.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace kvx::nsField {

class ITypeConverter;

class Score
{
public:
    static constexpr std::uint32_t serializedVersion = 256;

    /// An empty list of values of `kind` (an XVariant kind).
    explicit Score(int kind = xvEmpty)
        : m_kind(kind)
    {}
    /// Reads the list from `length` bytes at `buffer`, never past them. A null buffer, or bytes
    /// that end before the list does or hold a refused text, give an empty list of kind 0.
    Score(const char *buffer, std::size_t length);

    int GetType() const { return m_kind; }
    /// The kind becomes the converter's; then every entry, in order, changes type through it.
    void SetType(ITypeConverter *converter);
    /// A new list of the same kind with clones of the entries; `full` clones their old values
    /// and the deleted entries too.
    std::shared_ptr<Score> GetClone(bool full) const;

    int GetItemsCount() const { return static_cast<int>(m_items.size()); }
    /// The entry at `index`; null outside 0 to count - 1.
    std::shared_ptr<ScoreItem> GetItem(int index) const;
    /// A new entry holding the zero value of the list's kind, moved to `place` (clamped as by
    /// SetItemPlace).
    std::shared_ptr<ScoreItem> NewItem(int place);
    /// Moves the entry at `index` to the deleted entries; an index out of range does nothing.
    void DeleteItem(int index);
    /// Puts `item` at `place` (above the count: the last place; negative: the first; equal to
    /// the count: the end) and drops its other occurrence, so that an entry of the list moves
    /// and a new one joins.
    void SetItemPlace(const std::shared_ptr<ScoreItem> &item, int place);
    int GetDeletedCount() const { return static_cast<int>(m_deleted.size()); }
    std::shared_ptr<ScoreItem> GetDeletedItem(int index) const;

    /// Writes the list at `buffer` and answers its size; with `buffer` null only the size.
    /// Not `full`: no old values and a deleted count of 0.
    long Serialize(char *buffer, bool full) const;

    /// Lists are equal only when they are the same list (no part of the system compares two
    /// distinct lists).
    bool operator==(const Score &other) const;
    bool operator!=(const Score &other) const { return !(*this == other); }

private:
    bool readFrom(const char *pos, const char *end);

    std::vector<std::shared_ptr<ScoreItem>> m_items;
    std::vector<std::shared_ptr<ScoreItem>> m_deleted;
    int m_kind = xvEmpty;
};

} // namespace kvx::nsField
