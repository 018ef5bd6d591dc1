#pragma once
// The texts of the photo manager's sheet, its main page and its download wait.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmPhotoManagerText {

inline constexpr const char *kTable = "Stepmora.PhotoManager";

inline constexpr std::uint32_t kCaption = 4300;        ///< "Photo Manager"
inline constexpr std::uint32_t kSelectLocation = 4302; ///< the folder browser's title
inline constexpr std::uint32_t kEmbedded = 4349;
inline constexpr std::uint32_t kLink = 4350;
inline constexpr std::uint32_t kTemplateLast = 4939; ///< to 4943, the five name templates
inline constexpr std::uint32_t kPhotoColumn = 4546;
inline constexpr std::uint32_t kTargetLocation = 4547;
inline constexpr std::uint32_t kBrowse = 4419;
inline constexpr std::uint32_t kDisk = 4506;
inline constexpr std::uint32_t kFtp = 4507;
inline constexpr std::uint32_t kHttp = 4508;
inline constexpr std::uint32_t kPhotoField = 4550;
inline constexpr std::uint32_t kNameTemplate = 4551;
inline constexpr std::uint32_t kFileType = 4552;
inline constexpr std::uint32_t kGenerate = 4420;
inline constexpr std::uint32_t kUpToLevel = 4555;
inline constexpr std::uint32_t kGenerator = 4545;
inline constexpr std::uint32_t kDownloading = 4561;     ///< the wait's title
inline constexpr std::uint32_t kDownloadingText = 4562; ///< the wait's text
inline constexpr std::uint32_t kCancel = 4563;

// The library's own texts (block 84150 to 84199; 84150 is the step's name).
inline constexpr std::uint32_t kRefusedNames = 84151; ///< %1 names that would leave the folder

QString photoManagerString(std::uint32_t id);

} // namespace kvx::nmPhotoManagerText
