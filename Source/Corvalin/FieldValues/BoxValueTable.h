#pragma once

// CBoxValueTable: the values a box keeps for its own fields, without a value object each. A
// chart of a hundred thousand boxes with twenty fields would otherwise hold two million value
// objects; here a value is one 16-byte entry (field id, kind, the number or a short text in
// place, a longer text in a block of its own), all entries of a box in one block of the
// engine heap, sorted by field id. Equal long texts of the boxes share one block.
//
// The table keeps what a value without a link or a picture holds: nothing (a value that is
// there but empty), a text, money, an amount or a date. The box makes a value object from an
// entry when one is asked for as an object, and takes it back into the table when nobody else
// holds it (see CPosition).

#include <cstddef>
#include <cstdint>

namespace kvx {

class CSharedValueText;
class XVariant;

class CBoxValueTable
{
public:
    /// Texts of up to this many UTF-16 units are kept inside their entry; longer ones are
    /// counted blocks (CSharedValueText).
    static constexpr std::uint32_t entryTextUnits = 5;

    CBoxValueTable() = default;
    ~CBoxValueTable();
    CBoxValueTable(const CBoxValueTable &) = delete;
    CBoxValueTable &operator=(const CBoxValueTable &) = delete;

    /// Whether an entry can keep `value` (empty, text, money, amount or date).
    static bool CanKeep(const XVariant &value);

    bool Has(int fieldDefId) const { return find(fieldDefId) != nullptr; }
    /// The value of the entry into `out`; false (and `out` untouched) when there is none.
    bool Read(int fieldDefId, XVariant &out) const;
    /// Files `value` under the field, in place of an entry there before. False, and nothing
    /// changed, when the table cannot keep the value or memory is refused.
    bool Put(int fieldDefId, const XVariant &value);
    /// Put for a text of `length` units (a reader's text, filed from where it was decoded).
    bool PutText(int fieldDefId, const char16_t *units, std::uint32_t length);
    /// Put for a long text made already (a reader makes it where the text is handed over):
    /// the entry shares `text` (a reference of its own); a text short enough for the entry
    /// is copied into it.
    bool PutText(int fieldDefId, CSharedValueText &text);
    /// Takes the entry out; false when there was none.
    bool Remove(int fieldDefId);
    /// Makes room for `count` entries in all.
    void Reserve(std::size_t count);
    void Clear();
    /// Exchanges the entries of the two tables (their blocks change hands; nothing is copied).
    void Swap(CBoxValueTable &other) noexcept
    {
        Block *const mine = m_block;
        m_block = other.m_block;
        other.m_block = mine;
    }

    std::size_t Size() const { return m_block ? m_block->count : 0; }
    /// How many entries the table has room for before it grows.
    std::size_t Capacity() const { return m_block ? m_block->capacity : 0; }
    bool Empty() const { return Size() == 0; }
    /// The field id of the entry at `at` (ascending with `at`).
    int IdAt(std::size_t at) const;
    /// The value of the entry at `at`.
    void ValueAt(std::size_t at, XVariant &out) const;
    /// The kind of the value of the entry at `at` (an XVariant kind).
    int KindAt(std::size_t at) const;

    /// A value where it is kept, without a copy: its kind (an XVariant kind), the units of a
    /// text (terminated where `length` is 0), or its money or number. What a writer of the
    /// value needs, for an entry of the table (StoredAt) or a value held elsewhere (ViewOf).
    struct View
    {
        int kind = 0;
        const char16_t *units = nullptr;
        std::uint32_t length = 0;
        std::int64_t money = 0;
        double number = 0;
        char16_t inlineUnits[6] = {}; ///< a short text's units, when the view holds them
    };
    /// The value of the entry at `at` into `out` (which may hold its units: not to be copied).
    void StoredAt(std::size_t at, View &out) const;
    /// `value` seen as an entry would keep it, for as long as `value` lives unchanged.
    static View ViewOf(const XVariant &value);

private:
    struct Entry;
    /// The head of the block of entries (on the engine heap); the entries follow it.
    struct Block
    {
        std::uint32_t count;
        std::uint32_t capacity;
        Entry *entries() { return reinterpret_cast<Entry *>(this + 1); }
        const Entry *entries() const { return reinterpret_cast<const Entry *>(this + 1); }
    };

    const Entry *find(int fieldDefId) const;
    /// The first entry whose id is not below `fieldDefId`.
    std::size_t lowerBound(int fieldDefId) const;
    bool grow(std::size_t capacity);
    /// Files `made` in place of the entry of its field or as a new one; released when memory
    /// is refused.
    bool place(Entry &made);

    Block *m_block = nullptr; ///< on the engine heap; null while the table is empty
};

} // namespace kvx
