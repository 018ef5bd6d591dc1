#pragma once
// The texts of the Templates panel (its pages, Browse..., Delete and the settings of view
// templates) and of a template applied to a part of the chart, in the main program's table
// (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmTemplatePaletteText {
inline constexpr std::uint32_t kDeleteQuestion = 363; ///< the question before Delete
inline constexpr std::uint32_t kApplyStep = 415;      ///< the step of a template applied
inline constexpr std::uint32_t kBoxPage = 532;        ///< the page of the box templates
inline constexpr std::uint32_t kBranchPage = 533;     ///< the page of the branch templates
inline constexpr std::uint32_t kDesignPage = 534;     ///< the page of the design templates
inline constexpr std::uint32_t kBrowseTitle = 535;    ///< Browse...'s open dialog title
inline constexpr std::uint32_t kInvalidType = 706;    ///< a browsed file of another kind
inline constexpr std::uint32_t kCannotCopy = 1592;    ///< a browsed file that did not copy
inline constexpr std::uint32_t kSettingsCaption = 83200;   ///< the settings dialog's caption
inline constexpr std::uint32_t kSettingsApplyDesign = 83201; ///< its first check box
inline constexpr std::uint32_t kSettingsClearPrevious = 83202; ///< its second check box
inline constexpr std::uint32_t kToolBar = 83203;      ///< the panel toolbar's name
inline constexpr std::uint32_t kOutsideFolder = 83204; ///< a file to delete not in the folder
inline constexpr std::uint32_t kContextMenu = 83205;  ///< the name of the apply menu
inline constexpr std::uint32_t kMenuSubChart = 83206;  ///< the apply menu's items
inline constexpr std::uint32_t kMenuChart = 83207;
inline constexpr std::uint32_t kMenuSelection = 83208;
} // namespace nmTemplatePaletteText

/// The text of `id` (nmTemplatePaletteText) in the user interface's language.
QString templatePaletteString(std::uint32_t id);

} // namespace kvx
