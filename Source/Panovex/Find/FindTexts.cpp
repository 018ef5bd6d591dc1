#include "Panovex/Find/FindTexts.h"

#include "Platform/StringTable/StringTable.h"

namespace nsFind {
namespace {

// "Find" (12993) is the extended view's text, registered with it.
const zt::platform::StringTableRegistration findTexts(
    "Panovex",
    {{FindTexts::kReplaceCompleted, "Replace completed"},
     {FindTexts::kSearchCompleted, "Search completed"},
     {FindTexts::kReplace, "Replace"},
     {FindTexts::kNothingFound, "No boxes matching the search criteria were found."},
     {FindTexts::kContinueFromTop,
      "You have reached the bottom of the chart. Do you want to continue from the top?"},
     {FindTexts::kReplaceAllStep, "Replace all"},
     {FindTexts::kMore, "M&ore >>"},
     {FindTexts::kLess, "L&ess <<"},
     {FindTexts::kFindAllButton, "&Find All"},
     {FindTexts::kFindNextButton, "&Find Next"},
     {FindTexts::kMatchCaseOption, "Match Case"},
     {FindTexts::kWholeWordOption, "Whole word only"},
     {FindTexts::kOptionsSelected, "Option(s) Selected:   "},
     {FindTexts::kAnyField, "Any Field"},
     {FindTexts::kFindWhat, "&Find what:"},
     {FindTexts::kSelectAll, "&Select all matching boxes"},
     {FindTexts::kGoToFirst, "Go to f&irst matching box"},
     {FindTexts::kAdvancedFind, "Ad&vanced Find..."},
     {FindTexts::kCancel, "Cancel"},
     {FindTexts::kReplaceWith, "Re&place with:"},
     {FindTexts::kReplaceButton, "&Replace"},
     {FindTexts::kReplaceAllButton, "Rep&lace All"},
     {FindTexts::kFindNextReplacePage, "Fin&d Next"},
     {FindTexts::kReplaceIn, "Replace &in:"},
     {FindTexts::kReplaceBlank, "Replace &blank fields"},
     {FindTexts::kWholeWord, "&Whole word"},
     {FindTexts::kMatchCase, "&Match case"},
     {FindTexts::kEntireChart, "Entire c&hart"},
     {FindTexts::kActiveSubChart, "&Active sub-chart"},
     {FindTexts::kSelection, "S&election"},
     {FindTexts::kContains, "contains"},
     {FindTexts::kEqualTo, "equal to"},
     {FindTexts::kNotEqualTo, "not equal to"},
     {FindTexts::kGreaterThan, "greater than"},
     {FindTexts::kGreaterOrEqual, "greater than or equal to"},
     {FindTexts::kLessThan, "less than"},
     {FindTexts::kLessOrEqual, "less than or equal to"},
     {FindTexts::kIsEmpty, "is empty"},
     {FindTexts::kIsNotEmpty, "is not empty"},
     {FindTexts::kCountExcluded, "excluded from counts"},
     {FindTexts::kIsHidden, "is hidden"},
     {FindTexts::kCalcExcluded, "excluded from calculation"},
     {FindTexts::kAnd, "and"},
     {FindTexts::kOr, "or"},
     {FindTexts::kAndOrHeading, "&And/OR:"},
     {FindTexts::kFieldNameHeading, "Fie&ld name:"},
     {FindTexts::kComparisonHeading, "&Comparison:"},
     {FindTexts::kContentsHeading, "Co&ntents:"},
     {FindTexts::kWholeWordOnly, "&Whole word only"},
     {FindTexts::kActiveSubChartBelow, "Active su&b-chart"},
     {FindTexts::kStandard, "Stan&dard..."}});

} // namespace

QString FindTexts::Text(std::uint32_t id)
{
    return zt::platform::loadString(QStringLiteral("Panovex"), id);
}

} // namespace nsFind
