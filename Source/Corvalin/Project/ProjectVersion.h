#pragma once

// The version information a project keeps for its document: file type, product, the two
// document texts and its dates. The project's identifier is kept beside it.

#include <cstdint>

#include <QString>

namespace kvx {

/// The version code of the chart files this program writes (11.0).
inline constexpr std::int32_t currentVersionCode = 0x000B00F2;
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

struct CProjectVersionData
{
    QString versionText1; ///< the path of the document's file
    QString versionText2; ///< the document's title
    /// The file type in the low 16 bits; for a template file type the template type in the
    /// high 16 bits.
    std::int32_t fileTypeWord = currentFileTypes[0];
    std::int32_t templateType = -1; ///< the template type last set; -1 none
    QString productName = QString::fromUtf16(currentProductName);
    double creationDate = 0; ///< days since 30 December 1899, the time as the fraction
    double date1 = 0;        ///< the date the document was last printed
    double date2 = 0;        ///< the date the document was last saved
    bool date1Valid = false;
    bool date2Valid = false;
};

} // namespace kvx
