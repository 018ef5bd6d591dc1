#pragma once
// The texts of the format sheets' text pages ("Font" and "Alignment"), registered under the
// wizards library's name with the sheets' other texts (SheetTexts.h): captions, labels, the
// style and line-limit items, the alignment buttons' tips and the font page's messages.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmTextPageText {

inline constexpr std::uint32_t kSampleText = 4014;     ///< the font page's sample
inline constexpr std::uint32_t kFontStyles = 4015;     ///< the four style items, one a line
inline constexpr std::uint32_t kInvalidFace = 4059;    ///< a face that is not listed
inline constexpr std::uint32_t kInvalidStyle = 4060;   ///< a style that is not listed
inline constexpr std::uint32_t kNoLimit = 4516;        ///< the line limit "None"
inline constexpr std::uint32_t kCenterTip = 4592;
inline constexpr std::uint32_t kTwoLines = 4632;
inline constexpr std::uint32_t kThreeLines = 4633;
inline constexpr std::uint32_t kFourLines = 4634;
inline constexpr std::uint32_t kTreeFontCaption = 4647;    ///< a sheet without word wrap
inline constexpr std::uint32_t kLeftTip = 4716;
inline constexpr std::uint32_t kRightTip = 4722;
inline constexpr std::uint32_t kTopTip = 4723;
inline constexpr std::uint32_t kBottomTip = 4724;
inline constexpr std::uint32_t kStagingFontCaption = 4725; ///< a sheet without word wrap

// The pages' own texts (block 80700 to 80799).
inline constexpr std::uint32_t kFontPage = 80700;      ///< the font page's caption
inline constexpr std::uint32_t kFaceLabel = 80701;
inline constexpr std::uint32_t kStyleLabel = 80702;
inline constexpr std::uint32_t kSizeLabel = 80703;
inline constexpr std::uint32_t kColorLabel = 80704;
inline constexpr std::uint32_t kUnderline = 80705;
inline constexpr std::uint32_t kStrikeOut = 80706;
inline constexpr std::uint32_t kAlignmentPage = 80707; ///< the alignment page's caption
inline constexpr std::uint32_t kHorizontalGroup = 80708;
inline constexpr std::uint32_t kVerticalGroup = 80709;
inline constexpr std::uint32_t kWordWrap = 80710;
inline constexpr std::uint32_t kLimitLabel = 80711;
inline constexpr std::uint32_t kTextColor = 80712;     ///< the colour picker's name

/// A text of the pages in the loaded language; empty for an id they do not have.
QString textPageString(std::uint32_t id);

} // namespace kvx::nmTextPageText
