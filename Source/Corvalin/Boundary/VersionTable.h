#pragma once

// The versions of the chart format: each row a released version code (named in
// Smorvale/Model/FileVersions.h), the four format codes of its group and the product name that
// wrote it.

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

/// The rows, by ascending version code; the last is the current version (`currentFileVersion`).
std::span<const CVersionRow> VersionRows();

/// The first row whose code is at least `versionCode`; null beyond the last row.
const CVersionRow *VersionRowFor(std::int32_t versionCode);

} // namespace kvx
