#pragma once
// The texts of the find engine and its window, in the library's string table.

#include <QtCore/QString>

#include <cstdint>

namespace nsFind {

struct FindTexts
{
    // Messages and step names.
    static constexpr std::uint32_t kReplaceCompleted = 12976;
    static constexpr std::uint32_t kSearchCompleted = 12977;
    static constexpr std::uint32_t kFind = 12993;
    static constexpr std::uint32_t kReplace = 12996;
    static constexpr std::uint32_t kNothingFound = 13000;
    static constexpr std::uint32_t kContinueFromTop = 13002;
    static constexpr std::uint32_t kReplaceAllStep = 42600;
    // Captions that follow the settings.
    static constexpr std::uint32_t kMore = 13004;
    static constexpr std::uint32_t kLess = 13007;
    static constexpr std::uint32_t kFindAllButton = 13008;
    static constexpr std::uint32_t kFindNextButton = 13009;
    static constexpr std::uint32_t kMatchCaseOption = 13010;
    static constexpr std::uint32_t kWholeWordOption = 13011;
    static constexpr std::uint32_t kOptionsSelected = 13012;
    static constexpr std::uint32_t kAnyField = 12075;
    // The window's labels.
    static constexpr std::uint32_t kFindWhat = 42601;
    static constexpr std::uint32_t kSelectAll = 42602;
    static constexpr std::uint32_t kGoToFirst = 42603;
    static constexpr std::uint32_t kAdvancedFind = 42604;
    static constexpr std::uint32_t kCancel = 42605;
    static constexpr std::uint32_t kReplaceWith = 42606;
    static constexpr std::uint32_t kReplaceButton = 42607;
    static constexpr std::uint32_t kReplaceAllButton = 42608;
    static constexpr std::uint32_t kFindNextReplacePage = 42609;
    static constexpr std::uint32_t kReplaceIn = 42610;
    static constexpr std::uint32_t kReplaceBlank = 42611;
    static constexpr std::uint32_t kWholeWord = 42612;
    static constexpr std::uint32_t kMatchCase = 42613;
    static constexpr std::uint32_t kEntireChart = 42614;
    static constexpr std::uint32_t kActiveSubChart = 42615;
    static constexpr std::uint32_t kSelection = 42616;
    // The comparisons of a criteria row.
    static constexpr std::uint32_t kContains = 12978;
    static constexpr std::uint32_t kEqualTo = 12979;
    static constexpr std::uint32_t kNotEqualTo = 12980;
    static constexpr std::uint32_t kGreaterThan = 12981;
    static constexpr std::uint32_t kGreaterOrEqual = 12982;
    static constexpr std::uint32_t kLessThan = 12983;
    static constexpr std::uint32_t kLessOrEqual = 12984;
    static constexpr std::uint32_t kIsEmpty = 12985;
    static constexpr std::uint32_t kIsNotEmpty = 12986;
    static constexpr std::uint32_t kCountExcluded = 12987;
    static constexpr std::uint32_t kIsHidden = 12988;
    static constexpr std::uint32_t kCalcExcluded = 13003;
    // The Advanced Find page.
    static constexpr std::uint32_t kAnd = 12073;
    static constexpr std::uint32_t kOr = 12074;
    static constexpr std::uint32_t kAndOrHeading = 53000;
    static constexpr std::uint32_t kFieldNameHeading = 53001;
    static constexpr std::uint32_t kComparisonHeading = 53002;
    static constexpr std::uint32_t kContentsHeading = 53003;
    static constexpr std::uint32_t kWholeWordOnly = 53004;
    static constexpr std::uint32_t kActiveSubChartBelow = 53005;
    static constexpr std::uint32_t kStandard = 53006;

    /// The text of `id` (empty for an id the table does not have).
    static QString Text(std::uint32_t id);
};

} // namespace nsFind
