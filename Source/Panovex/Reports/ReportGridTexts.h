#pragma once
// The texts of the report grid in the library's string table: the relationship texts, the
// column headers it makes, the summary labels, the total count and the empty report.

#include <QtCore/QString>

#include <cstdint>

namespace Report {

struct ReportGridTexts
{
    static constexpr std::uint32_t kSelf = 61000;
    static constexpr std::uint32_t kLevel = 61001; ///< "Level %d"
    static constexpr std::uint32_t kManager = 61002;
    static constexpr std::uint32_t kSubordinate = 61003;
    static constexpr std::uint32_t kPeers = 61004;
    static constexpr std::uint32_t kTop = 61005;
    static constexpr std::uint32_t kSelection = 61006;
    static constexpr std::uint32_t kNoManager = 61007;
    static constexpr std::uint32_t kTotal = 61008;
    static constexpr std::uint32_t kCount = 61009;
    static constexpr std::uint32_t kRelationship = 61010;
    static constexpr std::uint32_t kTotalCount = 61011; ///< "Total count: "
    static constexpr std::uint32_t kReportEmpty = 61012;
    /// The labels of a group level's summaries, by summary type 0 to 3.
    static constexpr std::uint32_t kGroupTotals = 61013;
    static constexpr std::uint32_t kGroupAverage = 61014;
    static constexpr std::uint32_t kGroupMinimum = 61015;
    static constexpr std::uint32_t kGroupMaximum = 61016;
    /// The labels of the report's grand summaries, by summary type 0 to 3.
    static constexpr std::uint32_t kTotals = 61017;
    static constexpr std::uint32_t kAverage = 61018;
    static constexpr std::uint32_t kMinimum = 61019;
    static constexpr std::uint32_t kMaximum = 61020;

    static QString Text(std::uint32_t id);
    /// "Level %d" with `level`.
    static QString Level(int level);
};

} // namespace Report
