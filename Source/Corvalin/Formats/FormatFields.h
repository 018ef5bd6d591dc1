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
#include "Smorvale/Model/XAction.h"

namespace kvx::formatsupport {

template <class Format> using FormatField = fieldtable::FieldRow<Format>;
template <class Format> using FieldsOf = fieldtable::RowsOf<Format>;

using fieldtable::EFieldRead;
using fieldtable::field;
using fieldtable::ReadFieldRecord;
using fieldtable::WriteFieldRecords;

namespace formatfields {

template <class T> struct OwnerOf
{
    using type = typename fieldtable::detail::MemberOf<T>::owner;
};

} // namespace formatfields

} // namespace kvx::formatsupport
