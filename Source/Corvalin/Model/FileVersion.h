#pragma once

// The version of the chart files this program writes, and the file types.

#include "Smorvale/Model/FileVersions.h"

#include <cstdint>

namespace kvx {

/// The version code of the chart files this program writes (11.0).
inline constexpr std::int32_t currentVersionCode = currentFileVersion;
/// The product name of the current version.
inline constexpr char16_t currentProductName[] = u"Zentrel 11.0";
/// The file types of the current version: chart, template, viewer chart, XML chart.
inline constexpr std::int32_t currentFileTypes[4] = {29, 30, 31, 32};

/// A template file type: above 0 and remainder 2 when divided by 4.
constexpr bool IsTemplateFileType(std::int32_t fileType)
{
    return fileType > 0 && fileType % 4 == 2;
}

/// Change flag of the project's version information, noted with every change of it.
inline constexpr int versionChangeFlag = 0x100000;

} // namespace kvx
