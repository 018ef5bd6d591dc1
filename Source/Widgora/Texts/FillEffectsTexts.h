#pragma once
// The texts of the gradient, texture and picture pages of "Fill Effects".

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmFillText {

inline constexpr std::uint32_t kSelectPicture = 5054;   ///< the picture page's open title
inline constexpr std::uint32_t kTextureFilter = 5162;   ///< the texture page's open filter
inline constexpr std::uint32_t kSelectTexture = 5163;   ///< the texture page's open title
inline constexpr std::uint32_t kTexturesFolder = 5166;  ///< the textures' folder name
inline constexpr std::uint32_t kEmbedded = 5167;        ///< an embedded picture without a name
inline constexpr std::uint32_t kPictureFilter = 5349;   ///< the picture page's open filter

inline constexpr std::uint32_t kGradientPage = 63500;
inline constexpr std::uint32_t kTexturePage = 63501;
inline constexpr std::uint32_t kPicturePage = 63502;
inline constexpr std::uint32_t kColorsFrame = 63503;
inline constexpr std::uint32_t kOneColor = 63504;
inline constexpr std::uint32_t kTwoColors = 63505;
inline constexpr std::uint32_t kColor1 = 63506;
inline constexpr std::uint32_t kColor2 = 63507;
inline constexpr std::uint32_t kDark = 63508;
inline constexpr std::uint32_t kLight = 63509;
inline constexpr std::uint32_t kShadingFrame = 63510;
inline constexpr std::uint32_t kHorizontal = 63511;
inline constexpr std::uint32_t kVertical = 63512;
inline constexpr std::uint32_t kDiagonalUp = 63513;
inline constexpr std::uint32_t kDiagonalDown = 63514;
inline constexpr std::uint32_t kFromCorner = 63515;
inline constexpr std::uint32_t kFromCenter = 63516;
inline constexpr std::uint32_t kVariantsFrame = 63517;
inline constexpr std::uint32_t kAlignmentFrame = 63518;
inline constexpr std::uint32_t kAlignChart = 63519;
inline constexpr std::uint32_t kAlignBox = 63520;
inline constexpr std::uint32_t kAlignField = 63521;
inline constexpr std::uint32_t kOtherTexture = 63522;
inline constexpr std::uint32_t kSelectPictureButton = 63523;
inline constexpr std::uint32_t kLockAspect = 63524;
inline constexpr std::uint32_t kFillColorLabel = 63525;
inline constexpr std::uint32_t kFillColorDefault = 63526;
inline constexpr std::uint32_t kPreview = 63527;
inline constexpr std::uint32_t kAlignChartPicture = 63528;
inline constexpr std::uint32_t kNoPictureHolder = 63529; ///< a value that cannot hold a picture
inline constexpr std::uint32_t kPictureTooLarge = 63530; ///< a picture past the size limit
inline constexpr std::uint32_t kPictureUnreadable = 63531; ///< a picture that could not be had

/// A text of the fill pages in the loaded language.
QString fillString(std::uint32_t id);

} // namespace kvx::nmFillText
