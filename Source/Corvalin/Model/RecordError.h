#pragma once

// A damaged record of an object read from outside: what a reader hands on instead of storing
// any of the object's records.

#include <cstdint>
#include <optional>

namespace kvx {

/// Why a record read from outside was refused.
enum class ERecordFault : std::uint8_t {
    None,
    NoData,      ///< a record that carries a value came without one
    BadCount,    ///< a count below 0, or more elements than the value can take
    ShortRecord, ///< fewer elements than the value is made of
    OutOfRange,  ///< a value the class does not know
};

/// A damaged record, as a reader hands it on: the class and the tag of the record, its place
/// among the object's records (from 0) and why it was refused.
struct CRecordError
{
    int classId = 0;
    int tag = 0;
    int offset = 0;
    ERecordFault reason = ERecordFault::None;
    bool operator==(const CRecordError &) const = default;
};

/// A short English text for a fault, for logs and messages.
constexpr const char *RecordFaultText(ERecordFault fault)
{
    switch (fault) {
    case ERecordFault::None:
        return "no fault";
    case ERecordFault::NoData:
        return "record without its value";
    case ERecordFault::BadCount:
        return "impossible element count";
    case ERecordFault::ShortRecord:
        return "record shorter than its value";
    case ERecordFault::OutOfRange:
        return "value out of range";
    }
    return "unknown fault";
}

/// The first damaged record among an object's records (each with tag, count and data, data empty
/// for a record without one), with its place; none when the object may read all of them.
/// Readers ask before they store any record of the object, so that nothing half-read stays.
template <class Object, class Records>
std::optional<CRecordError> FirstDamagedRecord(Object &object, const Records &records)
{
    int offset = 0;
    for (const auto &record : records) {
        const void *data = record.data.isEmpty() ? nullptr : record.data.constData();
        const ERecordFault fault = object.CheckField(record.tag, data, record.count);
        if (fault != ERecordFault::None)
            return CRecordError{object.GetClassId(), record.tag, offset, fault};
        ++offset;
    }
    return std::nullopt;
}

} // namespace kvx
