#pragma once
// The texts of the profile settings dialog, its three pages and the holder of the project's
// profiles.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmProfileDlgText {

// The holder's messages.
inline constexpr std::uint32_t kEnterName = 73500;
inline constexpr std::uint32_t kNameTaken = 73501; ///< one "%s"
// The dialog.
inline constexpr std::uint32_t kCaption = 73502;
inline constexpr std::uint32_t kNote = 73503;
inline constexpr std::uint32_t kName = 73504;
inline constexpr std::uint32_t kStandard = 73505;
inline constexpr std::uint32_t kHtml = 73506;
inline constexpr std::uint32_t kComposite = 73507;
inline constexpr std::uint32_t kType = 73508;
// The standard page.
inline constexpr std::uint32_t kAvailableFields = 73509;
inline constexpr std::uint32_t kSelectedFields = 73510;
inline constexpr std::uint32_t kAdd = 73511;
inline constexpr std::uint32_t kRemove = 73512;
inline constexpr std::uint32_t kAddAll = 73513;
inline constexpr std::uint32_t kRemoveAll = 73514;
inline constexpr std::uint32_t kMoveUp = 73515;
inline constexpr std::uint32_t kMoveDown = 73516;
inline constexpr std::uint32_t kConditions = 73517;
inline constexpr std::uint32_t kAdvanced = 73518;
inline constexpr std::uint32_t kTextRow = 73519;
inline constexpr std::uint32_t kLabelColumn = 73520;
inline constexpr std::uint32_t kFieldColumn = 73521;
inline constexpr std::uint32_t kMergeColumns = 73522;
// The composite page.
inline constexpr std::uint32_t kAvailableProfiles = 73523;
inline constexpr std::uint32_t kSelectedProfiles = 73524;
inline constexpr std::uint32_t kSelectedTabs = 73525;
inline constexpr std::uint32_t kAddTab = 73526;
inline constexpr std::uint32_t kRemoveTab = 73527;
inline constexpr std::uint32_t kLayout = 73528;
inline constexpr std::uint32_t kCompositeConditions = 73529;
// The HTML page.
inline constexpr std::uint32_t kTemplate = 73530;
inline constexpr std::uint32_t kBrowse = 73531;
inline constexpr std::uint32_t kSaveAs = 73532;
inline constexpr std::uint32_t kHtmlFilter = 73533;
inline constexpr std::uint32_t kSaveAsTitle = 73534;
inline constexpr std::uint32_t kCannotCreate = 73535; ///< one "%s"
inline constexpr std::uint32_t kAnsi = 73536;
inline constexpr std::uint32_t kUnicode = 73537;
inline constexpr std::uint32_t kEncoding = 73538;
inline constexpr std::uint32_t kOpenTitle = 73539;
inline constexpr std::uint32_t kFieldsHeader = 73540;
inline constexpr std::uint32_t kFillColor = 73541;
inline constexpr std::uint32_t kOriginalLabel = 73542;
inline constexpr std::uint32_t kEditLink = 73543;
inline constexpr std::uint32_t kFormat = 73544;
// The composite page's Format button (block 82500 to 82549).
inline constexpr std::uint32_t kCompositeFormat = 82503;

/// A text of the profile dialogs in the loaded language.
QString profileDlgString(std::uint32_t id);
/// Text `id` with its "%s" replaced by `name`.
QString profileDlgString(std::uint32_t id, const QString &name);

} // namespace kvx::nmProfileDlgText
