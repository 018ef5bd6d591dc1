#pragma once
// The texts of the Views panel (its status line, its list's first row, its commands' messages),
// in the main program's table (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmViewsPanelText {
inline constexpr std::uint32_t kDefaultStatus = 1016;  ///< "Double-click a View to apply it ..."
inline constexpr std::uint32_t kNewViewDescription = 1017; ///< "New Custom View template"
inline constexpr std::uint32_t kSelectSingleView = 1018;
inline constexpr std::uint32_t kDeleteViewQuestion = 1019;
inline constexpr std::uint32_t kCouldNotDelete = 1020; ///< "%1" the view, "%2" the reason
inline constexpr std::uint32_t kCouldNotCopy = 1021;   ///< "%1" the view, "%2" the reason
inline constexpr std::uint32_t kInvalidTemplateType = 706;
inline constexpr std::uint32_t kCannotCopyTemplate = 1592;
inline constexpr std::uint32_t kBrowseTitle = 535;
inline constexpr std::uint32_t kOriginalLayout = 83600;     ///< the list's first row
inline constexpr std::uint32_t kOriginalLayoutTip = 83601;  ///< its tip
inline constexpr std::uint32_t kNameTaken = 83602;          ///< a view of that name exists
inline constexpr std::uint32_t kSaveFailed = 83603;         ///< the new view was not saved
inline constexpr std::uint32_t kInvalidName = 83604;        ///< a name a file cannot have
inline constexpr std::uint32_t kRenameFailed = 83605;       ///< "%1" the view, "%2" the reason
inline constexpr std::uint32_t kNewViewName = 83606;        ///< "New View"
inline constexpr std::uint32_t kNewViewNameNumbered = 83607; ///< "New View (%1)"
inline constexpr std::uint32_t kCopyOf = 83608;             ///< "Copy of %1"
inline constexpr std::uint32_t kCopyNumberedOf = 83609;     ///< "Copy (%1) of %2"
inline constexpr std::uint32_t kNotAView = 83610;           ///< a view file that is no template
/// The commands' prompt and tip ("prompt\ntip"), by command id less 33329 plus this.
inline constexpr std::uint32_t kFirstCommandText = 83620;
} // namespace nmViewsPanelText

/// The text of `id` (nmViewsPanelText) in the user interface's language.
QString viewsPanelString(std::uint32_t id);

} // namespace kvx
