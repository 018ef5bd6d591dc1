#pragma once
// The texts of the format sheets, registered under the wizards library's name ("Stepmora")
// when the library loads: the sheets' captions and buttons, and the pages' captions, labels
// and notes.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmSheetText {

/// The name the library's texts are kept under.
inline constexpr const char *kLibrary = "Stepmora";

inline constexpr std::uint32_t kProperties = 4012;     ///< the general sheet's default caption
inline constexpr std::uint32_t kShadowPage = 4018;     ///< the shadow page's caption
inline constexpr std::uint32_t kBoxProperties = 4045;  ///< the box sheet's default caption
inline constexpr std::uint32_t kLineProperties = 4067; ///< the line sheet's default caption
inline constexpr std::uint32_t kFontShadowPage = 4438; ///< the shadow page in a legend key's sheet
inline constexpr std::uint32_t kApply = 4558;          ///< the Apply button
inline constexpr std::uint32_t kMm = 4399;             ///< the sizing page's metric unit
inline constexpr std::uint32_t kNoLineShadow = 4290;   ///< the shadow sample of a line

// The library's own texts (block 79900 to 80299).
inline constexpr std::uint32_t kColorAndLinesPage = 79900; ///< the box page's caption
inline constexpr std::uint32_t kFillGroup = 79901;
inline constexpr std::uint32_t kBoxShapeLabel = 79902;
inline constexpr std::uint32_t kFillColorLabel = 79903;
inline constexpr std::uint32_t kBorderGroup = 79904;
inline constexpr std::uint32_t kBorderStyleLabel = 79905;
inline constexpr std::uint32_t kDashedLabel = 79906;
inline constexpr std::uint32_t kBorderColorLabel = 79907;
inline constexpr std::uint32_t kShadowGroup = 79908;
inline constexpr std::uint32_t kShadowStyleLabel = 79909;
inline constexpr std::uint32_t kDirectionLabel = 79910;
inline constexpr std::uint32_t kShadowColorLabel = 79911;
inline constexpr std::uint32_t kHighlightColorLabel = 79912;
inline constexpr std::uint32_t kOffsetGroup = 79913;
inline constexpr std::uint32_t kHorizontalLabel = 79914;
inline constexpr std::uint32_t kVerticalLabel = 79915;
inline constexpr std::uint32_t kBoxSizingPage = 79916; ///< the sizing page's caption
inline constexpr std::uint32_t kWidthGroup = 79917;
inline constexpr std::uint32_t kAutoWidth = 79918;
inline constexpr std::uint32_t kFixedWidth = 79919;
inline constexpr std::uint32_t kMinMaxWidth = 79920;
inline constexpr std::uint32_t kWidthLabel = 79921;
inline constexpr std::uint32_t kMaxWidthLabel = 79922;
inline constexpr std::uint32_t kWidthNote = 79923;
inline constexpr std::uint32_t kHeightGroup = 79924;
inline constexpr std::uint32_t kAutoHeight = 79925;
inline constexpr std::uint32_t kMinHeight = 79926;
inline constexpr std::uint32_t kHeightLabel = 79927;
inline constexpr std::uint32_t kHeightNote = 79928;
inline constexpr std::uint32_t kInch = 79929;
inline constexpr std::uint32_t kLineGroup = 79931;
inline constexpr std::uint32_t kLineWeightLabel = 79932;
inline constexpr std::uint32_t kArrowsGroup = 79933;
inline constexpr std::uint32_t kArrowStyleLabel = 79934;

/// A text of the library in the loaded language; empty for an id it does not have.
QString sheetString(std::uint32_t id);

} // namespace kvx::nmSheetText
