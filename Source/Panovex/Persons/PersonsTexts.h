#pragma once
// The texts of the persons (Directory) panel, its grid and the Find by Photo panel, in the
// library's table.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmPersonsText {
inline constexpr std::uint32_t kCaption = 43540;            ///< "Directory"
inline constexpr std::uint32_t kModeDynamic = 43541;
inline constexpr std::uint32_t kModeSelectionOnly = 43542;
inline constexpr std::uint32_t kModeOrphans = 43543;
inline constexpr std::uint32_t kModeEntireChart = 43544;
inline constexpr std::uint32_t kModeAllRecords = 43545;
inline constexpr std::uint32_t kModeDynamicLimited = 43546;
inline constexpr std::uint32_t kCreateDirectory = 43547;    ///< the link of a project of none
inline constexpr std::uint32_t kMultipleSelections = 43548;
inline constexpr std::uint32_t kUnableToOpenLink = 43549;
inline constexpr std::uint32_t kNoDirectories = 43550;      ///< the link of other hosts
inline constexpr std::uint32_t kSortColumnName = 43551;     ///< %1 the caption, %2 the number
inline constexpr std::uint32_t kFindByPhotoCaption = 43552;
inline constexpr std::uint32_t kNotMoney = 43500;           ///< %1 the text, %2 the caption
inline constexpr std::uint32_t kNotAmount = 43501;
inline constexpr std::uint32_t kNotDate = 43502;
inline constexpr std::uint32_t kNotWritten = 43503;         ///< %1 the caption
inline constexpr std::uint32_t kLinkRefused = 43504;        ///< %1 the link
inline constexpr std::uint32_t kButtonPrint = 43505;
inline constexpr std::uint32_t kButtonCopy = 43506;
inline constexpr std::uint32_t kButtonNew = 43507;
inline constexpr std::uint32_t kButtonDelete = 43508;
inline constexpr std::uint32_t kButtonSort = 43509;
inline constexpr std::uint32_t kMenuNavigate = 43510;
inline constexpr std::uint32_t kMenuSort = 43511;
inline constexpr std::uint32_t kMenuEditCell = 43512;
inline constexpr std::uint32_t kMenuGoToUrl = 43513;
inline constexpr std::uint32_t kMenuSelectAll = 43514;
inline constexpr std::uint32_t kMenuNewPerson = 43515;
inline constexpr std::uint32_t kMenuDeletePerson = 43516;
inline constexpr std::uint32_t kMenuCopy = 43517;
inline constexpr std::uint32_t kMenuDeleteOrphans = 43518;
inline constexpr std::uint32_t kMenuEditDirectory = 69530; ///< "Ed&it Current Directory..."
inline constexpr std::uint32_t kMenuManageDirectories = 70041; ///< "&Manage Directories..."
inline constexpr std::uint32_t kButtonManageDirectories = 70042;
inline constexpr std::uint32_t kMenuLimitToSub = 43519;
inline constexpr std::uint32_t kDisplayModeMenu = 43520;    ///< "Display Mode"
inline constexpr std::uint32_t kPhotoPrompt = 43521;        ///< "Select a photo to find:"
inline constexpr std::uint32_t kPhotoEntireChart = 43522;
inline constexpr std::uint32_t kPhotoActiveSubChart = 43523;
inline constexpr std::uint32_t kPhotoSelection = 43524;
inline constexpr std::uint32_t kPhotoClose = 43525;
inline constexpr std::uint32_t kPhotoSearchWhere = 43526;
inline constexpr std::uint32_t kNotPlaced = 43527;          ///< a drop onto a box that has a person
inline constexpr std::uint32_t kButtonSend = 43528;
inline constexpr std::uint32_t kNotSent = 43529;
inline constexpr std::uint32_t kMenuPrint = 73200;          ///< "&Print..."
inline constexpr std::uint32_t kMenuPrintPreview = 73201;   ///< "Print Pre&view"
inline constexpr std::uint32_t kButtonPrintPreview = 73202;
inline constexpr std::uint32_t kMenuSend = 73203;
inline constexpr std::uint32_t kMenuEditLink = 73204;       ///< "Edit &Hyperlink..."
inline constexpr std::uint32_t kButtonEditDirectory = 73205;
inline constexpr std::uint32_t kPhotoCurrentHierarchy = 73206;
} // namespace nmPersonsText

/// A text of the persons panels in the loaded language.
QString personsString(std::uint32_t id);

} // namespace kvx
