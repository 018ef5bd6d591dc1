#pragma once
// The texts of the FTP profile dialog and its folder browser.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmFtpText {

inline constexpr std::uint32_t kSimpleFtp = 5158;
inline constexpr std::uint32_t kExplicitSsl = 5161;
inline constexpr std::uint32_t kImplicitSsl = 5172;
inline constexpr std::uint32_t kDeleteQuestion = 5253;
inline constexpr std::uint32_t kSessionProfile = 5254;
inline constexpr std::uint32_t kEnterName = 5255;
inline constexpr std::uint32_t kOverwriteQuestion = 5256;
inline constexpr std::uint32_t kFtpProfileCaption = 5257;
inline constexpr std::uint32_t kFullInformation = 5258;
inline constexpr std::uint32_t kSelectFile = 5259;
inline constexpr std::uint32_t kNameColumn = 5260;
inline constexpr std::uint32_t kSizeColumn = 5261;
inline constexpr std::uint32_t kDateColumn = 5262;
inline constexpr std::uint32_t kFtpList = 5263;
inline constexpr std::uint32_t kException = 5264;

inline constexpr std::uint32_t kCaption = 57110;
inline constexpr std::uint32_t kProfileName = 57111;
inline constexpr std::uint32_t kHostName = 57112;
inline constexpr std::uint32_t kUserId = 57113;
inline constexpr std::uint32_t kPassword = 57114;
inline constexpr std::uint32_t kConnection = 57115;
inline constexpr std::uint32_t kPort = 57116;
inline constexpr std::uint32_t kNew = 57117;
inline constexpr std::uint32_t kDelete = 57118;
inline constexpr std::uint32_t kBrowse = 57119;
inline constexpr std::uint32_t kAnonymous = 57120;
inline constexpr std::uint32_t kSavePassword = 57121;
inline constexpr std::uint32_t kAutoSave = 57122;
inline constexpr std::uint32_t kApply = 57123;
inline constexpr std::uint32_t kSelect = 57124;
inline constexpr std::uint32_t kFileUnreadable = 57125;
inline constexpr std::uint32_t kFileDamaged = 57126;
inline constexpr std::uint32_t kFileUnwritable = 57127;
inline constexpr std::uint32_t kNoDataFolder = 57128;
inline constexpr std::uint32_t kPasswordNotKept = 57129;
inline constexpr std::uint32_t kUpTip = 57130;
inline constexpr std::uint32_t kConnectFailed = 57131;

/// A text of the dialogs in the loaded language.
QString ftpString(std::uint32_t id);

} // namespace kvx::nmFtpText
