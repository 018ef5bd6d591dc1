#pragma once
// The texts of the directory design dialog: its titles and explanations by what it designs,
// its column headers, its buttons and labels, the context menu of its grid and the messages
// about a directory's name.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmDirectoryText {

inline constexpr std::uint32_t kTextLabel = 5060;        ///< "Text"
inline constexpr std::uint32_t kSelectedMode0 = 5394;    ///< the explanation for a directory
inline constexpr std::uint32_t kSelectedMode1 = 5399;    ///< ... for the search results
inline constexpr std::uint32_t kSelectedMode2 = 5408;    ///< ... for the tree panel
inline constexpr std::uint32_t kSelectedMode3 = 5213;    ///< ... for the staging area
inline constexpr std::uint32_t kTitleMode1 = 5447;       ///< "Search Settings"
inline constexpr std::uint32_t kTitleMode2 = 5465;       ///< "Tree Settings"
inline constexpr std::uint32_t kTitleMode3 = 5214;       ///< "Staging Area Settings"
inline constexpr std::uint32_t kFieldsColumn = 5267;     ///< "Fields"
inline constexpr std::uint32_t kLabelHeader = 5319;      ///< "Label"
inline constexpr std::uint32_t kFieldHeader = 5320;      ///< "Field"
inline constexpr std::uint32_t kNameMissing = 5434;      ///< "Please enter a directory name."
inline constexpr std::uint32_t kNameTaken = 5435;        ///< the name is taken (one %s)

inline constexpr std::uint32_t kTitleMode0 = 69500;      ///< "Directory Settings"
inline constexpr std::uint32_t kName = 69501;            ///< "Directory &name:"
inline constexpr std::uint32_t kAdd = 69502;
inline constexpr std::uint32_t kRemove = 69503;
inline constexpr std::uint32_t kAddAll = 69504;
inline constexpr std::uint32_t kRemoveAll = 69505;
inline constexpr std::uint32_t kMoveUp = 69506;
inline constexpr std::uint32_t kMoveDown = 69507;
inline constexpr std::uint32_t kFormat = 69508;
inline constexpr std::uint32_t kShowGrid = 69509;
inline constexpr std::uint32_t kEvenRows = 69510;
inline constexpr std::uint32_t kOddRows = 69511;
inline constexpr std::uint32_t kRowColors = 69512;
inline constexpr std::uint32_t kShownFields = 69513;
inline constexpr std::uint32_t kMenuFormat = 69514;      ///< "&Format..."
inline constexpr std::uint32_t kMenuOriginalLabel = 69515; ///< "&Use Original Label"

/// A text of the directory design dialog in the loaded language.
QString directoryString(std::uint32_t id);

} // namespace kvx::nmDirectoryText
