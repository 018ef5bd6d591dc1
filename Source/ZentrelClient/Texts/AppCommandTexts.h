#pragma once
// The texts of the application's commands (new, open, the program's tools, the about box and
// the merge of two charts), in the main program's table (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmAppCommandText {
inline constexpr std::uint32_t kMergeUnexpected = 49;   ///< a merge ended by an unknown fault
inline constexpr std::uint32_t kMergeSaveFailed = 89;   ///< the merged chart was not saved
inline constexpr std::uint32_t kOpenFilter = 103;       ///< the open dialog's filter
inline constexpr std::uint32_t kOpenTitle = 104;        ///< the open dialog's title
inline constexpr std::uint32_t kClearsChangeList = 222; ///< the tracked-changes warning
inline constexpr std::uint32_t kLegalNotice = 658;      ///< the about box's notice ("%d": year)

inline constexpr std::uint32_t kAboutCaption = 9850;
inline constexpr std::uint32_t kProductName = 9851;
inline constexpr std::uint32_t kVersionLabel = 9852;
inline constexpr std::uint32_t kVisitLabel = 9853;
inline constexpr std::uint32_t kLicenseButton = 9854;
inline constexpr std::uint32_t kAcknowledgmentsButton = 9855;
inline constexpr std::uint32_t kSupportButton = 9856;
inline constexpr std::uint32_t kSystemInfoButton = 9857;
inline constexpr std::uint32_t kMenuUndo = 9858;
inline constexpr std::uint32_t kMenuCut = 9859;
inline constexpr std::uint32_t kMenuCopy = 9860;
inline constexpr std::uint32_t kMenuPaste = 9861;
inline constexpr std::uint32_t kMenuDelete = 9862;
inline constexpr std::uint32_t kMenuSelectAll = 9863;
inline constexpr std::uint32_t kOkButton = 9864;
} // namespace nmAppCommandText

/// The text of `id` (nmAppCommandText) in the user interface's language.
QString appCommandString(std::uint32_t id);

} // namespace kvx
