#include "Widgora/Texts/GroupDialogTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Widgora/Texts/WidgoraTexts.h"

namespace kvx::nmGroupDialogText {
namespace {

const zt::platform::StringTableRegistration groupDialogTexts(nmWidgoraText::kLibrary, {
    {kSheetCaption, "Group Options"},
    {kNewGroupTitle, "Manage Groups Properties"},
    {kEditGroupTitle, "Edit Group"},
    {kCondFormatTitle, "Conditional Formatting Properties"},
    {kChartRuleTitle, "Chart Rules Properties"},
    {kGroupExprTab, "Define Group Expression"},
    {kGroupNameLabel, "&Group Name:"},
    {kCondFormatTab, "Define Condition"},
    {kChartRuleTab, "Define Chart Rule"},
    {kCondFormatLabel, "Con&dition Name:"},
    {kChartRuleLabel, "Chart R&ule Name:"},
    {kViewGroup, "&View Group "},
    {kConstants, "Co&nstants..."},
    {kEmptyCondFormName, "Could not create conditional formatting with empty name. Please, enter "
                         "a valid name for the conditional formatting"},
    {kCondFormNameExists, "Conditional formatting '%s' already exists. Please specify another "
                          "name"},
    {kDisplayTab, "Group Display Options"},
    {kGrayBoxes, "&Gray boxes not in group"},
    {kHideBoxes, "Hide boxes not in group (&preserve hierarchy)"},
    {kHideContent, "H&ide content if not in group"},
    {kGrayContent, "G&ray content if not in group"},
    {kBoxesFrame, "Boxes not in group"},
    {kContentFrame, "Content of boxes not in group"},
    {kPredefinedCaption, "Predefined Reports"},
    {kCheckAll, "&Check All"},
    {kUncheckAll, "&Uncheck All"},
    {kOk, "OK"},
    {kCancel, "Cancel"},
    {kManageProfiles, "Manage Profiles"},
    {kManageDirectories, "Manage Directories"},
    {kManageReports, "Manage Reports"},
    {kManageGroups, "Manage Groups"},
    {kExistingProfiles, "E&xisting Profiles:"},
    {kExistingDirectories, "E&xisting Directories:"},
    {kExistingReports, "E&xisting Reports:"},
    {kExistingGroups, "E&xisting Groups:"},
    {kAdd, "&Add..."},
    {kEdit, "&Edit..."},
    {kCopy, "Cop&y"},
    {kDelete, "&Delete"},
    {kMoveUp, "Move &Up"},
    {kMoveDown, "Move D&own"},
    {kClose, "&Close"},
    {kPredefined, "&Predefined..."},
});

} // namespace

QString groupDialogString(std::uint32_t id)
{
    return nmWidgoraText::widgoraString(id);
}

} // namespace kvx::nmGroupDialogText
