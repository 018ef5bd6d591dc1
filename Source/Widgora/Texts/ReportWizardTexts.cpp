#include "Widgora/Texts/ReportWizardTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Widgora/Texts/WidgoraTexts.h"

namespace kvx::nmReportWizardText {
namespace {

const zt::platform::StringTableRegistration reportWizardTexts(nmWidgoraText::kLibrary, {
    {kCaption, "Report Settings"},
    {kConstants, "Co&nstants..."},
    {kSelectFieldsTab, "Select Fields"},
    {kGroupingTab, "Grouping"},
    {kSortingTab, "Sorting"},
    {kCriteriaTab, "Criteria"},
    {kSummaryTab, "Report Summary"},
    {kFormatTab, "Format"},
    {kRangeTab, "Range"},
    {kSelectNarrative, "Select the fields to be included in the report."},
    {kReportName, "Re&port name:"},
    {kAvailableFields, "A&vailable Fields:"},
    {kSelectedFields, "&Selected Fields:"},
    {kAdd, "&Add >>"},
    {kRemove, "<< &Remove"},
    {kAddAll, "Add A&ll >>"},
    {kRemoveAll, "<< Re&move All"},
    {kFieldsColumn, "Fields"},
    {kLabelColumn, "Label"},
    {kFieldNameColumn, "Field Name"},
    {kRelationship, "Relationship"},
    {kRelationshipCell, "<Relationship>"},
    {kAddTip, "Add Fields\nAdd Fields"},
    {kRemoveTip, "Remove Fields\nRemove Fields"},
    {kAddAllTip, "Add all fields\nAdd all fields"},
    {kRemoveAllTip, "Remove all fields\nRemove all fields"},
    {kAddGroup, "&Add Group"},
    {kRemoveGroup, "&Remove Group"},
    {kMoveUp, "Move &Up"},
    {kMoveDown, "Move &Down"},
    {kCountNo, "N&o"},
    {kCountBefore, "&Before Grouping"},
    {kCountAfter, "A&fter Grouping"},
    {kIncludeCount, "Include Count"},
    {kGroupNarrative, "Select a field and press Add Group to group the records by it; the "
                      "first group is the outermost level."},
    {kSummaryNarrative, "Select the fields and calculation method."},
    {kSum, "SUM"},
    {kAvg, "AVG"},
    {kMin, "MIN"},
    {kMax, "MAX"},
    {kReportRoot, "Report"},
    {kSummaryFields, "Selected &Fields:"},
    {kShow, "Show"},
    {kDetailAndSummary, "&Detail and Summary"},
    {kSummaryOnly, "Summary &Only"},
});

} // namespace

QString reportWizardString(std::uint32_t id)
{
    return zt::platform::loadString(QString::fromLatin1(nmWidgoraText::kLibrary), id);
}

} // namespace kvx::nmReportWizardText
