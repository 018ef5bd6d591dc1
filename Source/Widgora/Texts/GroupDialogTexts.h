#pragma once
// The texts of the group options sheet, the predefined reports dialog and the manage dialog of
// named items: captions, tabs, labels, buttons and the messages a conditional-format caller
// shows for its own name checks.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmGroupDialogText {

// The group options sheet.
inline constexpr std::uint32_t kSheetCaption = 5456;     ///< "Group Options"
inline constexpr std::uint32_t kNewGroupTitle = 5423;    ///< "Manage Groups Properties"
inline constexpr std::uint32_t kEditGroupTitle = 5422;   ///< "Edit Group"
inline constexpr std::uint32_t kCondFormatTitle = 5429;  ///< "Conditional Formatting Properties"
inline constexpr std::uint32_t kChartRuleTitle = 5220;   ///< "Chart Rules Properties"
inline constexpr std::uint32_t kGroupExprTab = 70000;    ///< "Define Group Expression"
inline constexpr std::uint32_t kGroupNameLabel = 70001;  ///< "&Group Name:"
inline constexpr std::uint32_t kCondFormatTab = 5439;    ///< "Define Condition"
inline constexpr std::uint32_t kChartRuleTab = 5446;     ///< "Define Chart Rule"
inline constexpr std::uint32_t kCondFormatLabel = 5455;  ///< "Con&dition Name:"
inline constexpr std::uint32_t kChartRuleLabel = 5475;   ///< "Chart R&ule Name:"
inline constexpr std::uint32_t kViewGroup = 70002;       ///< "&View Group "
inline constexpr std::uint32_t kConstants = 5061;        ///< "Co&nstants..."
inline constexpr std::uint32_t kEmptyCondFormName = 5204;
inline constexpr std::uint32_t kCondFormNameExists = 5202; ///< "%s": the name taken
inline constexpr std::uint32_t kDisplayTab = 70003;      ///< "Group Display Options"
inline constexpr std::uint32_t kGrayBoxes = 70004;
inline constexpr std::uint32_t kHideBoxes = 70005;
inline constexpr std::uint32_t kHideContent = 70006;
inline constexpr std::uint32_t kGrayContent = 70007;
inline constexpr std::uint32_t kBoxesFrame = 70008;      ///< "Boxes not in group"
inline constexpr std::uint32_t kContentFrame = 70009;    ///< "Content of boxes not in group"

// The predefined reports dialog.
inline constexpr std::uint32_t kPredefinedCaption = 70010; ///< "Predefined Reports"
inline constexpr std::uint32_t kCheckAll = 70011;
inline constexpr std::uint32_t kUncheckAll = 70012;
inline constexpr std::uint32_t kOk = 70013;
inline constexpr std::uint32_t kCancel = 70014;

// The manage dialog: titles and list labels by item kind (profiles, directories, reports,
// groups), then its buttons.
inline constexpr std::uint32_t kManageProfiles = 70020;
inline constexpr std::uint32_t kManageDirectories = 70021;
inline constexpr std::uint32_t kManageReports = 70022;
inline constexpr std::uint32_t kManageGroups = 70023;
inline constexpr std::uint32_t kExistingProfiles = 70024;
inline constexpr std::uint32_t kExistingDirectories = 70025;
inline constexpr std::uint32_t kExistingReports = 70026;
inline constexpr std::uint32_t kExistingGroups = 70027;
inline constexpr std::uint32_t kAdd = 70028;
inline constexpr std::uint32_t kEdit = 70029;
inline constexpr std::uint32_t kCopy = 70030;
inline constexpr std::uint32_t kDelete = 70031;
inline constexpr std::uint32_t kMoveUp = 70032;
inline constexpr std::uint32_t kMoveDown = 70033;
inline constexpr std::uint32_t kClose = 70034;
inline constexpr std::uint32_t kPredefined = 70035;

/// A text of these dialogs in the loaded language.
QString groupDialogString(std::uint32_t id);

} // namespace kvx::nmGroupDialogText
