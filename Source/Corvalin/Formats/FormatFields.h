#pragma once

// The stored form of a format class: a table of its records (Model/FieldTable.h) in the order
// they are written. WriteOwnFields and ReadField run over the table; what a class does beyond it
// (a value normalised after a record, a record that resets others) stays in its ReadField after
// the table has read the record. A shared format is never changed in place, so its rows store
// without recording (`field`), and a row of an odd shape has its own write and read functions.
//
//   constexpr FormatField<CSpacingFmt> kSpacingFields[] = {
//       field<&CSpacingFmt::m_top, EFieldRead::Finite>(tagTop),
//       field<&CWhatever::m_flags>(tagFlags, someVersion), // only in files after that version
//       field<&CWhatever::m_sizes, EFieldRead::Finite>(tagSizes), // a std::array, one record
//   };
//
// Private to the format sources.

#include "Corvalin/Formats/FormatSupport.h"
#include "Corvalin/Model/FieldTable.h"
#include "Corvalin/Model/RecordError.h"
#include "Smorvale/Model/XAction.h"

#include <span>

namespace kvx::formatsupport {

template <class Format> using FormatField = fieldtable::FieldRow<Format>;
template <class Format> using FieldsOf = fieldtable::RowsOf<Format>;

using fieldtable::EFieldRead;
using fieldtable::field;
using fieldtable::ReadFieldRecord;
using fieldtable::WriteFieldRecords;

/// A record a format class without a record table reads, and the fewest elements its value
/// takes (0: a scalar, or a counted value of any length).
struct FormatRecordShape
{
    int tag;
    int fewestElements;
};

/// What is wrong with a record from outside of such a class before anything of it is stored:
/// a value without data, a negative count, fewer elements than the value is made of. None for
/// a tag the class does not read (it ignores it) and for a sound record.
inline ERecordFault CheckFormatRecordShape(std::span<const FormatRecordShape> shapes, int tag,
                                           const void *data, int count)
{
    for (const FormatRecordShape &shape : shapes) {
        if (shape.tag != tag)
            continue;
        const int type = AttrTypeOf(tag);
        const bool counted = AttrIsCounted(type);
        const bool emptyBlock = counted && type != atText && count == 0;
        if (AttrElementSize(type) > 0 && !data && !emptyBlock)
            return ERecordFault::NoData;
        if (counted && count < 0)
            return ERecordFault::BadCount;
        if (counted && count < shape.fewestElements)
            return ERecordFault::ShortRecord;
        return ERecordFault::None;
    }
    return ERecordFault::None;
}

namespace formatfields {

template <class T> struct OwnerOf
{
    using type = typename fieldtable::detail::MemberOf<T>::owner;
};

} // namespace formatfields

} // namespace kvx::formatsupport
