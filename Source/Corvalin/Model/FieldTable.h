#pragma once

// The stored form of a class described once: a table of its records in the order they are
// written, each row with its tag, the file versions that carry it, when it is present, how its
// value is written and read, the kind of value, the change mask a new value raises, the object
// it names (if any) and the name the XML chart form gives it. Writing, reading, checking a
// record from outside, listing the objects named and remapping them are one loop each here.
//
//   constexpr FieldRow<CWhatever> kWhateverFields[] = {
//       field<&CWhatever::m_top, EFieldRead::Finite>(tagTop),       // a shared format's value
//       recorded<&CWhatever::m_flags>(tagFlags, maskFlags, "flags"), // a model member, undoable
//   };
//
// A record whose shape changes by version or that needs more than a member (a text, an object
// reference, a value normalised on the way in) is a row with its own functions: its codec.

#include "Corvalin/Model/RecordError.h"
#include "Corvalin/Model/StoredText.h"
#include "Smorvale/Model/XAction.h"

#include <QString>

#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

namespace kvx {

class XObj;
class XRecache;

namespace fieldtable {

/// How a scalar record becomes a member's value.
enum class EFieldRead : std::uint8_t {
    AsStored,
    Finite,          ///< a length: NaN and infinities become 0
    FiniteMagnitude, ///< a length kept without sign
};

/// The kind of value a row keeps.
enum class EFieldValue : std::uint8_t {
    Scalar,   ///< one number of the tag's type
    Array,    ///< a fixed number of numbers in one counted record
    Text,     ///< counted UTF-16
    Bytes,    ///< a counted block
    ObjectId, ///< the id of another object of the project
    Codec,    ///< a shape of its own: the row's functions know it
};

template <class Owner> struct FieldRow
{
    int tag;
    /// Written only into files of a later version than this one; 0 for every version.
    int afterVersion;
    /// Whether the record is written and read for the object's value; null for always.
    bool (*present)(const Owner &owner);
    /// Null for a record that is only read: one never written, or one another row's codec
    /// writes (a value whose tag follows its kind).
    void (*write)(const Owner &owner, int tag, XAction &action);
    /// Stores the record's value; answers whether the value changed.
    bool (*read)(Owner &owner, int tag, const void *data, int count);
    EFieldValue value = EFieldValue::Scalar;
    /// The change a new value reports; 0 for none.
    int changeMask = 0;
    /// The name of the value in the XML chart form.
    const char *xmlName = nullptr;
    /// The object the value names, for rows that name one (null otherwise).
    XObj *(*names)(const Owner &owner) = nullptr;
    /// Points the value at the object the mapper gives for the one it names now.
    void (*remap)(Owner &owner, XRecache &mapper) = nullptr;
    /// Elements a counted value needs at least (arrays) and may have at most (0: no limit).
    int fewestElements = 0;
    int mostElements = 0;
    /// A check of the value beyond its shape (a value the class does not know); null for none.
    ERecordFault (*check)(const void *data, int count) = nullptr;
};

template <class Owner> using RowsOf = std::type_identity_t<std::span<const FieldRow<Owner>>>;

namespace detail {

template <class T> struct MemberOf;
template <class Owner, class T> struct MemberOf<T Owner::*>
{
    using owner = Owner;
    using value = T;
};

template <class T> struct ArrayOf
{
    static constexpr bool isArray = false;
};
template <class T, std::size_t N> struct ArrayOf<std::array<T, N>>
{
    static constexpr bool isArray = true;
    using element = T;
    static constexpr std::size_t size = N;
};

template <class T> T scalarAt(const void *data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

template <class T, EFieldRead Read> T readScalar(const void *data)
{
    T value = scalarAt<T>(data);
    if constexpr (std::is_floating_point_v<T>) {
        if constexpr (Read != EFieldRead::AsStored)
            value = std::isfinite(value) ? value : T(0);
        if constexpr (Read == EFieldRead::FiniteMagnitude)
            value = std::fabs(value);
    }
    return value;
}

} // namespace detail

/// A row for a member stored as it is kept, with no record of the change: one scalar, or a fixed
/// array of scalars written as one counted record (a record with fewer elements is not read).
/// For values that are never changed in place (the shared formats).
template <auto Member, EFieldRead Read = EFieldRead::AsStored>
constexpr auto
field(int tag, int afterVersion = 0,
      bool (*present)(const typename detail::MemberOf<decltype(Member)>::owner &) = nullptr)
{
    using Owner = typename detail::MemberOf<decltype(Member)>::owner;
    using T = typename detail::MemberOf<decltype(Member)>::value;
    using Array = detail::ArrayOf<T>;
    if constexpr (Array::isArray) {
        using E = typename Array::element;
        static_assert(std::is_arithmetic_v<E>, "an array row holds scalars");
        FieldRow<Owner> row{
            tag, afterVersion, present,
            [](const Owner &owner, int fieldTag, XAction &action) {
                action.OnField(fieldTag, (owner.*Member).data(), static_cast<int>(Array::size));
            },
            [](Owner &owner, int, const void *data, int count) {
                if (count < static_cast<int>(Array::size))
                    return false;
                const auto *bytes = static_cast<const char *>(data);
                for (std::size_t i = 0; i < Array::size; ++i)
                    (owner.*Member)[i] = detail::readScalar<E, Read>(bytes + i * sizeof(E));
                return true;
            }};
        row.value = EFieldValue::Array;
        row.fewestElements = static_cast<int>(Array::size);
        return row;
    } else {
        static_assert(std::is_arithmetic_v<T>, "a field row holds one scalar");
        return FieldRow<Owner>{tag, afterVersion, present,
                               [](const Owner &owner, int fieldTag, XAction &action) {
                                   action.OnField(fieldTag, &(owner.*Member), 0);
                               },
                               [](Owner &owner, int, const void *data, int) {
                                   owner.*Member = detail::readScalar<T, Read>(data);
                                   return true;
                               }};
    }
}

/// A row for a text member stored as it is kept: counted UTF-16 (a count of 0 reads up to the
/// terminator); a record without data keeps the text.
template <auto Member> constexpr auto text(int tag, int afterVersion = 0)
{
    using Owner = typename detail::MemberOf<decltype(Member)>::owner;
    static_assert(std::is_same_v<typename detail::MemberOf<decltype(Member)>::value, QString>,
                  "a text row holds a QString");
    FieldRow<Owner> row{tag, afterVersion, nullptr,
                        [](const Owner &owner, int fieldTag, XAction &action) {
                            const QString &kept = owner.*Member;
                            action.OnField(fieldTag, kept.utf16(), static_cast<int>(kept.size()));
                        },
                        [](Owner &owner, int, const void *data, int count) {
                            if (!data)
                                return false;
                            QString value = StoredText(data, count);
                            if (value == owner.*Member)
                                return false;
                            owner.*Member = std::move(value);
                            return true;
                        }};
    row.value = EFieldValue::Text;
    return row;
}

/// `row` with the change it reports and its name in the XML chart form.
template <class Owner>
constexpr FieldRow<Owner> described(FieldRow<Owner> row, int changeMask, const char *xmlName)
{
    row.changeMask = changeMask;
    row.xmlName = xmlName;
    return row;
}

/// The file version `action` writes.
inline int WrittenVersion(XAction &action)
{
    const int *version = action.GetVersion();
    return version ? *version : currentFileVersion;
}

/// The `afterVersion` of a row first carried by files of `version`: version codes are whole
/// numbers, so "later than the code before" is "from `version` on".
constexpr int carriedFrom(int version)
{
    return version - 1;
}

/// Whether `row` is written into files of `version`.
template <class Owner> constexpr bool CarriedBy(const FieldRow<Owner> &row, int version)
{
    return row.afterVersion == 0 || version > row.afterVersion;
}

/// Writes the records of `owner` that `version` carries, in table order.
template <class Owner>
void WriteFieldRecords(RowsOf<Owner> table, const Owner &owner, XAction &action, int version)
{
    for (const FieldRow<Owner> &row : table) {
        if (!CarriedBy<Owner>(row, version))
            continue;
        if (!row.write || (row.present && !row.present(owner)))
            continue;
        row.write(owner, row.tag, action);
    }
}

namespace detail {

/// Readers bring an object's records in table order, each record checked and then read: the
/// row looked for next is most often the row after the last one found, or that row again. Each
/// owner class remembers where its last row was found, in the table last found to hold every
/// tag once (only there is a row with the tag the first row with it). The table is named by
/// its address and length in one word, so threads that share the hint never pair the index of
/// one table with another.
template <class Owner> struct RowHint
{
    static inline std::atomic<std::uintptr_t> distinctTable{0};
    static inline std::atomic<std::uintptr_t> repeatingTable{0}; ///< found to repeat a tag
    static inline std::atomic<std::size_t> next{0};
};

template <class Owner> std::uintptr_t rowTableKey(RowsOf<Owner> table)
{
    // User-space addresses leave the high 16 bits clear; longer tables are never hinted.
    return table.size() < 0x10000 ? (reinterpret_cast<std::uintptr_t>(table.data()) << 16) |
                                        table.size()
                                  : 0;
}

template <class Owner> bool tagsDistinct(RowsOf<Owner> table)
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            if (table[i].tag == table[j].tag)
                return false;
        }
    }
    return true;
}

} // namespace detail

/// The row for `tag` (the first one with it); null when the table has none.
template <class Owner> const FieldRow<Owner> *FindFieldRow(RowsOf<Owner> table, int tag)
{
    using Hint = detail::RowHint<Owner>;
    const std::uintptr_t key = detail::rowTableKey<Owner>(table);
    const bool hinted = key != 0 && Hint::distinctTable.load(std::memory_order_relaxed) == key;
    std::size_t from = 0;
    if (hinted) {
        const std::size_t next = Hint::next.load(std::memory_order_relaxed);
        if (next < table.size() && table[next].tag == tag) {
            Hint::next.store(next + 1, std::memory_order_relaxed);
            return &table[next];
        }
        if (next > 0 && next <= table.size() && table[next - 1].tag == tag)
            return &table[next - 1];
        // A record left out (a value the object does not write) puts the next one further on:
        // the rows after the hint are looked at first, then the rows before it.
        from = next < table.size() ? next : 0;
    }
    for (std::size_t n = 0; n < table.size(); ++n) {
        const std::size_t i = from + n < table.size() ? from + n : from + n - table.size();
        if (table[i].tag != tag)
            continue;
        if (!hinted && key != 0 && Hint::repeatingTable.load(std::memory_order_relaxed) != key) {
            if (detail::tagsDistinct<Owner>(table))
                Hint::distinctTable.store(key, std::memory_order_relaxed);
            else
                Hint::repeatingTable.store(key, std::memory_order_relaxed);
        }
        Hint::next.store(i + 1, std::memory_order_relaxed);
        return &table[i];
    }
    return nullptr;
}

/// The rows of a table by tag, for a table whose tags are distinct and below `Limit`: a
/// record's row found without a search. Made where the table is (constexpr), with Valid()
/// asserted there.
template <class Owner, int Limit> class TagIndex
{
public:
    constexpr explicit TagIndex(RowsOf<Owner> table)
        : m_table(table)
    {
        m_at.fill(none);
        m_valid = table.size() < none;
        for (std::size_t i = 0; m_valid && i < table.size(); ++i) {
            const int tag = table[i].tag;
            if (tag < 0 || tag >= Limit || m_at[std::size_t(tag)] != none)
                m_valid = false;
            else
                m_at[std::size_t(tag)] = static_cast<std::uint8_t>(i);
        }
    }
    constexpr bool Valid() const { return m_valid; }
    /// The row for `tag`; null when the table has none.
    const FieldRow<Owner> *Find(int tag) const
    {
        if (tag < 0 || tag >= Limit)
            return nullptr;
        const std::uint8_t at = m_at[std::size_t(tag)];
        return at == none ? nullptr : &m_table[at];
    }

private:
    static constexpr std::uint8_t none = 0xFF;
    RowsOf<Owner> m_table;
    std::array<std::uint8_t, Limit> m_at{};
    bool m_valid = false;
};

/// Reads one record into `owner`. False when the table has no row for `tag` (or no data
/// came); a record the value does not hold is taken as read and ignored. Into `mask` (when
/// given) the row's change mask when the value changed, else 0.
template <class Owner>
bool ReadFieldRecord(RowsOf<Owner> table, Owner &owner, int tag, const void *data, int count,
                     int *mask = nullptr)
{
    if (mask)
        *mask = 0;
    if (!data)
        return false;
    const FieldRow<Owner> *row = FindFieldRow<Owner>(table, tag);
    if (!row)
        return false;
    if (!row->present || row->present(owner)) {
        if (row->read(owner, tag, data, count) && mask)
            *mask = row->changeMask;
    }
    return true;
}

/// What is wrong with the record `tag` of `row` (found for it) from outside: as CheckFieldRecord.
template <class Owner>
ERecordFault CheckFieldRow(const FieldRow<Owner> &row, int tag, const void *data, int count)
{
    const int type = AttrTypeOf(tag);
    const bool emptyBlock = AttrIsCounted(type) && type != atText && count == 0;
    if (AttrElementSize(type) > 0 && !data && !emptyBlock)
        return ERecordFault::NoData;
    if (AttrIsCounted(type)) {
        if (count < 0 || (row.mostElements > 0 && count > row.mostElements))
            return ERecordFault::BadCount;
        if (count < row.fewestElements)
            return ERecordFault::ShortRecord;
    }
    return row.check ? row.check(data, count) : ERecordFault::None;
}

/// What is wrong with a record from outside before anything of it is stored: a value without
/// data, a count its type cannot have or its row does not allow, a value its row refuses.
/// None for a sound record and for a tag the table does not describe (left to the class). A
/// counted block of no elements carries no data (a text of count 0 runs to its terminator).
template <class Owner>
ERecordFault CheckFieldRecord(RowsOf<Owner> table, int tag, const void *data, int count)
{
    const FieldRow<Owner> *row = FindFieldRow<Owner>(table, tag);
    return row ? CheckFieldRow<Owner>(*row, tag, data, count) : ERecordFault::None;
}

/// Reports every object the rows of `owner` name (XAction::OnReference), in table order.
template <class Owner>
void ListFieldReferences(RowsOf<Owner> table, const Owner &owner, XAction &action)
{
    for (const FieldRow<Owner> &row : table) {
        if (!row.names)
            continue;
        if (XObj *named = row.names(owner))
            action.OnReference(named);
    }
}

/// Reports every object the rows of `owner` that `version` carries name, in table order: a
/// record left out of an older file names nothing there.
template <class Owner>
void ListFieldReferences(RowsOf<Owner> table, const Owner &owner, XAction &action, int version)
{
    for (const FieldRow<Owner> &row : table) {
        if (!row.names || !CarriedBy<Owner>(row, version))
            continue;
        if (XObj *named = row.names(owner))
            action.OnReference(named);
    }
}

/// Points every named object of `owner` at the one the mapper gives.
template <class Owner>
void RemapFieldReferences(RowsOf<Owner> table, Owner &owner, XRecache &mapper)
{
    for (const FieldRow<Owner> &row : table) {
        if (row.remap)
            row.remap(owner, mapper);
    }
}

} // namespace fieldtable
} // namespace kvx
