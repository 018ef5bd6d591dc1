#pragma once

// Texts of stored UTF-16 records read unit for unit, for every reader of records.

#include <QString>

#include <cstddef>
#include <string>

namespace kvx::fieldtable {

/// The text of a counted UTF-16 record, unit for unit as it is stored (a count of 0 runs to the
/// terminator); null data is no text. No byte-order mark is read from the units:
/// QString::fromUtf16 would take a leading U+FFFE for a swapped mark and turn the rest round, and
/// drop a leading U+FEFF, so that what is read would not write what was stored.
inline QString StoredText(const void *data, int count)
{
    if (!data)
        return {};
    const auto *units = static_cast<const char16_t *>(data);
    const std::size_t length =
        count > 0 ? static_cast<std::size_t>(count) : std::char_traits<char16_t>::length(units);
    return QString(reinterpret_cast<const QChar *>(units), static_cast<qsizetype>(length));
}

/// Exactly `length` stored units (none for 0), unit for unit as StoredText reads them.
inline QString StoredUnits(const void *data, std::size_t length)
{
    if (!data || length == 0)
        return {};
    return QString(static_cast<const QChar *>(data), static_cast<qsizetype>(length));
}

} // namespace kvx::fieldtable
