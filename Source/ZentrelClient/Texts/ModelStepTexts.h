#pragma once
// The names of the chart model's change steps (what Undo and Redo show) and the texts of the
// picture dialog the model opens, in the main program's table (ClientStrings.h).

#include <cstdint>

namespace kvx::nmModelStepText {

inline constexpr std::uint32_t kChangeContents = 458;
inline constexpr std::uint32_t kNewPerson = 464;
inline constexpr std::uint32_t kSetCurrentProfile = 468;
inline constexpr std::uint32_t kSetCurrentDirectory = 469;
inline constexpr std::uint32_t kChangePerson = 470;
inline constexpr std::uint32_t kChangeColumnWidth = 472;
inline constexpr std::uint32_t kShowHiddenBoxes = 493;
inline constexpr std::uint32_t kHideHiddenBoxes = 494;
inline constexpr std::uint32_t kShowHiddenLines = 495;
inline constexpr std::uint32_t kHideHiddenLines = 496;
inline constexpr std::uint32_t kShowSymbols = 497;
inline constexpr std::uint32_t kHideSymbols = 499;
inline constexpr std::uint32_t kShowHiddenFields = 501;
inline constexpr std::uint32_t kHideHiddenFields = 503;
inline constexpr std::uint32_t kShowPageLines = 504;
inline constexpr std::uint32_t kHidePageLines = 505;
inline constexpr std::uint32_t kChangePicture = 512;
inline constexpr std::uint32_t kGroupLeft = 676;
inline constexpr std::uint32_t kGroupRight = 677;
inline constexpr std::uint32_t kDemoteLeft = 678;
inline constexpr std::uint32_t kDemoteRight = 679;
inline constexpr std::uint32_t kPromote = 680;
inline constexpr std::uint32_t kUngroup = 681;
inline constexpr std::uint32_t kDemoteBox = 682;
inline constexpr std::uint32_t kPromoteBox = 683;
inline constexpr std::uint32_t kChangeProperties = 708;
inline constexpr std::uint32_t kChangeDefaultProperties = 483;
inline constexpr std::uint32_t kChangeConnectorDefaults = 477;
inline constexpr std::uint32_t kNewPersonAssigned = 550;
/// The picture dialog's title and its filter ("name|patterns|" pairs).
inline constexpr std::uint32_t kSelectPicture = 33023;
inline constexpr std::uint32_t kPictureFilter = 33024;

} // namespace kvx::nmModelStepText
