#pragma once
// The texts of the Profile panel and its grid, in the library's table.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmProfileText {
inline constexpr std::uint32_t kCreateProfile = 12221;  ///< the link of a project of no profile
inline constexpr std::uint32_t kNoProfiles = 12396;     ///< the same link, greyed, in a reading host
inline constexpr std::uint32_t kNotMoney = 42900;       ///< %1 the text, %2 the caption
inline constexpr std::uint32_t kNotAmount = 42901;
inline constexpr std::uint32_t kNotDate = 42902;
inline constexpr std::uint32_t kNotWritten = 42903;     ///< %1 the caption
inline constexpr std::uint32_t kNoBox = 42904;          ///< no box selected
inline constexpr std::uint32_t kNoChart = 42905;        ///< no chart open
inline constexpr std::uint32_t kNewProfileStep = 42906; ///< the undo step of the link
inline constexpr std::uint32_t kNewProfileName = 42907; ///< the name of the profile it makes
inline constexpr std::uint32_t kOtherKind = 42908;      ///< a profile the grid cannot show
inline constexpr std::uint32_t kReadOnlyChart = 42909;  ///< the chart may not be changed
inline constexpr std::uint32_t kWritten = 42910;        ///< %1 the caption
inline constexpr std::uint32_t kNotCreated = 42911;     ///< the link made no profile
inline constexpr std::uint32_t kLinkRefused = 42912;    ///< %1 the link not opened
inline constexpr std::uint32_t kNotPrinted = 42913;     ///< the print ran to no end
// The grid's menu.
inline constexpr std::uint32_t kMenuEditCell = 42914;
inline constexpr std::uint32_t kMenuGoToUrl = 42915;
inline constexpr std::uint32_t kMenuCopy = 42916;
inline constexpr std::uint32_t kMenuPrint = 42917;
inline constexpr std::uint32_t kMenuSend = 42918;
inline constexpr std::uint32_t kNotSent = 42919;        ///< no workbook was written
// The panel's toolbar.
inline constexpr std::uint32_t kButtonPrevious = 42920;
inline constexpr std::uint32_t kButtonNext = 42921;
inline constexpr std::uint32_t kButtonEdit = 42922;
inline constexpr std::uint32_t kButtonCopy = 42923;
inline constexpr std::uint32_t kButtonPrint = 42924;
inline constexpr std::uint32_t kButtonSend = 42925;
inline constexpr std::uint32_t kMenuManage = 73560;   ///< "&Manage Profile..."
inline constexpr std::uint32_t kMenuEditProfile = 73561; ///< "&Edit Current Profile..."
inline constexpr std::uint32_t kButtonManage = 73562;
inline constexpr std::uint32_t kButtonEditProfile = 73563;
inline constexpr std::uint32_t kMenuPreview = 73564;   ///< "Print Pre&view"
inline constexpr std::uint32_t kButtonPreview = 73565;
inline constexpr std::uint32_t kMenuEditLink = 76300;   ///< "Edit &Hyperlink..."
inline constexpr std::uint32_t kButtonEditLink = 76301;
} // namespace nmProfileText

/// A text of the profile panel in the loaded language.
QString profileString(std::uint32_t id);

} // namespace kvx
