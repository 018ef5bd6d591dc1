// Feeds arbitrary bytes to the reader of a date field's date as the clipboard carries it (the
// date format). Invariants: any bytes read without harm; a date is taken only from exactly
// eight bytes holding a finite day number of the years 100 to 9999, and then written back it
// gives the same eight bytes; refused bytes leave the caller's date as it was.

#include "ZentrelClient/Clipboard/FieldValueData.h"

#include <QtCore/QByteArray>
#include <QtCore/QtEndian>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 64)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    constexpr double kUntouched = 12345.5;
    double date = kUntouched;
    const bool read = kvx::CFieldValueData::DateFromBytes(bytes, date);
    if (!read) {
        if (std::memcmp(&date, &kUntouched, sizeof date) != 0)
            std::abort();
        return 0;
    }
    if (size != 8 || !std::isfinite(date) || date < -657434.0 || date >= 2958466.0)
        std::abort();
    QByteArray written(8, '\0');
    qToLittleEndian<double>(date, written.data());
    if (written != bytes)
        std::abort();
    return 0;
}
