#pragma once
// The texts of the format sheets' Picture page and of the photo size page built on it.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmPicturePageText {

inline constexpr std::uint32_t kEmbedded = 4349;
inline constexpr std::uint32_t kUnknownSource = 4397;
inline constexpr std::uint32_t kSizeCaption = 4643;     ///< "Size:" (a photo's frame row)
inline constexpr std::uint32_t kSizeScaleGroup = 61235; ///< the size area of a photo
inline constexpr std::uint32_t kSizeRow = 61236;
inline constexpr std::uint32_t kScaleRow = 61237;
inline constexpr std::uint32_t kAutoFrameTip = 4638;
inline constexpr std::uint32_t kAutoScaleTip = 4639;
inline constexpr std::uint32_t kManualTip = 4640;
inline constexpr std::uint32_t kPhotoSizePage = 4304;

// The library's own texts of the page (block 83250 to 83299).
inline constexpr std::uint32_t kPicturePage = 83250; ///< the page's tab
inline constexpr std::uint32_t kFrameCaption = 83251;
inline constexpr std::uint32_t kFrameHeight = 83252;
inline constexpr std::uint32_t kFrameWidth = 83253;
inline constexpr std::uint32_t kFrameLock = 83254;
inline constexpr std::uint32_t kPictureCaption = 83255;
inline constexpr std::uint32_t kPictureHeight = 83256;
inline constexpr std::uint32_t kPictureWidth = 83257;
inline constexpr std::uint32_t kPictureLock = 83258;
inline constexpr std::uint32_t kAutoFrame = 83259;
inline constexpr std::uint32_t kAutoScale = 83260;
inline constexpr std::uint32_t kManual = 83261;
inline constexpr std::uint32_t kSizeGroup = 83262;
inline constexpr std::uint32_t kLeft = 83263;
inline constexpr std::uint32_t kCenter = 83264;
inline constexpr std::uint32_t kRight = 83265;
inline constexpr std::uint32_t kTop = 83266;
inline constexpr std::uint32_t kMiddle = 83267;
inline constexpr std::uint32_t kBottom = 83268;
inline constexpr std::uint32_t kHorizontal = 83269;
inline constexpr std::uint32_t kVertical = 83270;
inline constexpr std::uint32_t kSourceGroup = 83271;
inline constexpr std::uint32_t kModify = 83272;
inline constexpr std::uint32_t kPercent = 83273;

QString picturePageString(std::uint32_t id);

} // namespace kvx::nmPicturePageText
