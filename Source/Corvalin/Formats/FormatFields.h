#pragma once

// The stored form of a format class described once: a table of its records in the order they
// are written, each with its tag, the file versions that carry it, when it is present, and how
// its value is written and read. WriteOwnFields and ReadField run over the table; what a class
// does beyond it (a value normalised after a record, a record that resets others) stays in
// its ReadField after the table has read the record.
//
//   constexpr FormatField<CSpacingFmt> kSpacingFields[] = {
//       field<&CSpacingFmt::m_top, EFieldRead::Finite>(tagTop),
//       field<&CWhatever::m_flags>(tagFlags, someVersion), // only in files after that version
//       field<&CWhatever::m_sizes, EFieldRead::Finite>(tagSizes), // a std::array, one record
//   };
//
// A record of an odd shape (an array, a text) is a row with its own write and read functions.
// Private to the format sources.

#include "Corvalin/Formats/FormatSupport.h"
#include "Smorvale/Model/XAction.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

namespace kvx::formatsupport {

/// How a scalar record becomes a member's value.
enum class EFieldRead : std::uint8_t {
    AsStored,
    Finite,          ///< a length: NaN and infinities become 0
    FiniteMagnitude, ///< a length kept without sign
};

template <class Format> struct FormatField
{
    int tag;
    /// Written only into files of a later version than this one; 0 for every version.
    int afterVersion;
    /// Whether the record is written and read for the object's value; null for always.
    bool (*present)(const Format &format);
    void (*write)(const Format &format, int tag, XAction &action);
    void (*read)(Format &format, const void *data, int count);
};

namespace formatfields {

template <class T> struct OwnerOf;
template <class Owner, class T> struct OwnerOf<T Owner::*>
{
    using type = Owner;
    using value = T;
};

} // namespace formatfields

namespace formatfields {

template <class T, EFieldRead Read> T readScalar(const void *data)
{
    T value = scalar<T>(data);
    if constexpr (std::is_floating_point_v<T>) {
        if constexpr (Read != EFieldRead::AsStored)
            value = finite(value);
        if constexpr (Read == EFieldRead::FiniteMagnitude)
            value = std::fabs(value);
    }
    return value;
}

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

} // namespace formatfields

/// A row for a member stored as it is kept: one scalar, or a fixed array of scalars written as
/// one counted record (a record with fewer elements is not read).
template <auto Member, EFieldRead Read = EFieldRead::AsStored>
constexpr auto
field(int tag, int afterVersion = 0,
      bool (*present)(const typename formatfields::OwnerOf<decltype(Member)>::type &) = nullptr)
{
    using Format = typename formatfields::OwnerOf<decltype(Member)>::type;
    using T = typename formatfields::OwnerOf<decltype(Member)>::value;
    using Array = formatfields::ArrayOf<T>;
    if constexpr (Array::isArray) {
        using E = typename Array::element;
        static_assert(std::is_arithmetic_v<E>, "an array row holds scalars");
        return FormatField<Format>{
            tag, afterVersion, present,
            [](const Format &format, int fieldTag, XAction &action) {
                action.OnField(fieldTag, (format.*Member).data(), static_cast<int>(Array::size));
            },
            [](Format &format, const void *data, int count) {
                if (count < static_cast<int>(Array::size))
                    return;
                const auto *bytes = static_cast<const char *>(data);
                for (std::size_t i = 0; i < Array::size; ++i)
                    (format.*Member)[i] = formatfields::readScalar<E, Read>(bytes + i * sizeof(E));
            }};
    } else {
        static_assert(std::is_arithmetic_v<T>, "a field row holds one scalar");
        return FormatField<Format>{tag, afterVersion, present,
                                   [](const Format &format, int fieldTag, XAction &action) {
                                       action.OnField(fieldTag, &(format.*Member), 0);
                                   },
                                   [](Format &format, const void *data, int) {
                                       format.*Member = formatfields::readScalar<T, Read>(data);
                                   }};
    }
}

template <class Format> using FieldsOf = std::type_identity_t<std::span<const FormatField<Format>>>;

/// Writes the records of `format` that `version` carries, in table order.
template <class Format>
void WriteFieldRecords(FieldsOf<Format> table, const Format &format, XAction &action, int version)
{
    for (const FormatField<Format> &row : table) {
        if (row.afterVersion != 0 && version <= row.afterVersion)
            continue;
        if (row.present && !row.present(format))
            continue;
        row.write(format, row.tag, action);
    }
}

/// Reads one record into `format`. False when the table has no row for `tag` (or no data
/// came); a record the value does not hold is taken as read and ignored.
template <class Format>
bool ReadFieldRecord(FieldsOf<Format> table, Format &format, int tag, const void *data, int count)
{
    if (!data)
        return false;
    for (const FormatField<Format> &row : table) {
        if (row.tag != tag)
            continue;
        if (!row.present || row.present(format))
            row.read(format, data, count);
        return true;
    }
    return false;
}

} // namespace kvx::formatsupport
