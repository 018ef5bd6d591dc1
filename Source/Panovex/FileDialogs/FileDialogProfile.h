#pragma once
// What the file dialogs keep in section "FileDialog" of the application profile: the view
// mode, whether the preview pane shows (the plain dialog's and the picture dialog's apart),
// and the folder last used per kind of file. A kind is the low four bits of a caller's
// option word: 1 chart files, 2 pictures, 4 compare reports, 5 exported files, 6 profile
// icons; any other kind keeps no folder.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::FileDialog {

inline constexpr const char *kSection = "FileDialog";
inline constexpr const char *kViewModeEntry = "ViewMode";
inline constexpr const char *kPreviewEntry = "Preview";
inline constexpr const char *kPicturePreviewEntry = "PicPreview";

/// The folder remembered for `kind` into `folder`, else the kind's fallback (the user's chart
/// folder, the pictures folder for pictures, the chart folder's "symbols/" for profile icons);
/// false for a kind that keeps none or when no folder can be had.
bool GetRecentPath(std::uint32_t kind, QString &folder);
/// Remembers `folder` (with its trailing "/") for `kind`; nothing for a kind that keeps none.
void SaveRecentPath(std::uint32_t kind, const QString &folder);
/// The profile key of `kind`; null for a kind that keeps none.
const char *RecentPathEntry(std::uint32_t kind);

} // namespace kvx::FileDialog
