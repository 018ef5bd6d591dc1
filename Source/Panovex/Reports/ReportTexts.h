#pragma once
// The texts of the report model in the library's string table.

#include <QtCore/QString>

#include <cstdint>

namespace Report {

struct ReportTexts
{
    /// The name of a report field without a definition, or of a definition without a name.
    static constexpr std::uint32_t kInvalidFieldName = 54001;
    /// The name a predefined report's file gives: "[Zentrel] %1".
    static constexpr std::uint32_t kPredefinedReportName = 54002;

    /// The text of `id`.
    static QString Text(std::uint32_t id);
};

} // namespace Report
