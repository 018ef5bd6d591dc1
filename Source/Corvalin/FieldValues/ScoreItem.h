#pragma once

// nsField::ScoreItem: one entry of a field's value substitutions: its current value and, once
// the entry was changed, the value it had before its first change. Applying the list replaces
// a field value equal to an entry's old value by the entry's current value.
//
// Stored form (little-endian, packed): a byte 1 when the old value follows (0 otherwise), the
// current value record, then the old value record when the byte is 1. A value record is the
// kind byte, then by kind: 3 a signed 32-bit length in UTF-16 units and the units; 4 one byte;
// 5 a 32-bit integer; 6 the 64-bit money; 7 and 8 a double; any other kind nothing.

#include "Smorvale/Model/XVariant.h"

#include <cstddef>
#include <memory>

namespace kvx::nsField {

class ITypeConverter;

class ScoreItem
{
public:
    /// An entry without an old value.
    explicit ScoreItem(const XVariant &value)
        : m_value(value)
    {}

    /// Reads one entry at `pos`, never past `end`, and advances `pos` over it. Null (and `pos`
    /// unchanged) when the bytes end before the entry does or hold a text the value refuses.
    /// A text whose length is negative reads as the empty text, its units not skipped.
    static std::shared_ptr<ScoreItem> Read(const char *&pos, const char *end);

    XVariant GetVal() const { return m_value; }
    /// The first change keeps the value from before it as the old value; later ones do not.
    void SetVal(const XVariant &value);
    /// The old value into `out`; false (and `out` untouched) when there is none (its kind is 0).
    bool GetOldVal(XVariant &out) const;
    /// The current value converted by `converter` (null: nothing), set as by SetVal.
    void ChangeType(ITypeConverter *converter);
    /// A new entry of the same current value, and of the same old value when `withOldValue`.
    std::shared_ptr<ScoreItem> GetClone(bool withOldValue) const;
    /// Writes the entry at `pos` (advanced) and answers its size; with `pos` null only the
    /// size. `full` writes the old value too (when there is one).
    long Serialize(char *&pos, bool full) const;

    /// The same entry or equal current values.
    bool operator==(const ScoreItem &other) const;
    bool operator!=(const ScoreItem &other) const { return !(*this == other); }

private:
    XVariant m_oldValue; ///< kind 0 while the entry was never changed (or was empty before)
    XVariant m_value;
};

} // namespace kvx::nsField
