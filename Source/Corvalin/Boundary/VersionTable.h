#pragma once

// The versions of the chart format: each row a version code (lowest byte 0xF2), the four
// format codes of its group and the product name that wrote it.

#include "Corvalin/Boundary/FileTypes.h"

#include <cstdint>
#include <span>

namespace kvx {

struct CVersionRow
{
    std::int32_t versionCode;
    EFileType types[4];
    const wchar_t *productName;
};

/// The rows, by ascending version code; the last is the current version (0xB00F2, 11.0).
std::span<const CVersionRow> VersionRows();

/// The first row whose code is at least `versionCode`; null beyond the last row.
const CVersionRow *VersionRowFor(std::int32_t versionCode);

} // namespace kvx
