#pragma once
// The texts of the report grid in the library's string table: the relationship texts, the
// column headers it makes, the summary labels, the total count and the empty report (ids
// from 61100).

#include <QtCore/QString>

#include <cstdint>

namespace Report {

struct ReportGridTexts
{
    static constexpr std::uint32_t kSelf = 61100;
    static constexpr std::uint32_t kLevel = 61101; ///< "Level %d"
    static constexpr std::uint32_t kManager = 61102;
    static constexpr std::uint32_t kSubordinate = 61103;
    static constexpr std::uint32_t kPeers = 61104;
    static constexpr std::uint32_t kTop = 61105;
    static constexpr std::uint32_t kSelection = 61106;
    static constexpr std::uint32_t kNoManager = 61107;
    static constexpr std::uint32_t kTotal = 61108;
    static constexpr std::uint32_t kCount = 61109;
    static constexpr std::uint32_t kRelationship = 61110;
    static constexpr std::uint32_t kTotalCount = 61111; ///< "Total count: "
    static constexpr std::uint32_t kReportEmpty = 61112;
    /// The labels of a group level's summaries, by summary type 0 to 3.
    static constexpr std::uint32_t kGroupTotals = 61113;
    static constexpr std::uint32_t kGroupAverage = 61114;
    static constexpr std::uint32_t kGroupMinimum = 61115;
    static constexpr std::uint32_t kGroupMaximum = 61116;
    /// The labels of the report's grand summaries, by summary type 0 to 3.
    static constexpr std::uint32_t kTotals = 61117;
    static constexpr std::uint32_t kAverage = 61118;
    static constexpr std::uint32_t kMinimum = 61119;
    static constexpr std::uint32_t kMaximum = 61120;

    static QString Text(std::uint32_t id);
    /// "Level %d" with `level`.
    static QString Level(int level);
};

} // namespace Report
