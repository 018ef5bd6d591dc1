#pragma once
// The texts of the chart window's creation tools: the names of their undo steps, the captions
// of their format sheets and what the picture tool tells when a picture cannot be placed.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmCreationText {
// Undo steps.
inline constexpr std::uint32_t kEditTextStep = 427;
inline constexpr std::uint32_t kInsertPictureStep = 430;
inline constexpr std::uint32_t kInsertLineStep = 432;
inline constexpr std::uint32_t kInsertOctagonStep = 59142;
inline constexpr std::uint32_t kInsertRectangleStep = 59143;
inline constexpr std::uint32_t kInsertRoundedRectangleStep = 59144;
inline constexpr std::uint32_t kInsertTextObjectStep = 59145;
inline constexpr std::uint32_t kInsertVerticalLineStep = 59147;
inline constexpr std::uint32_t kInsertHorizontalLineStep = 59148;
inline constexpr std::uint32_t kInsertManagerStep = 59149;
inline constexpr std::uint32_t kInsertAssistantStep = 59150;
inline constexpr std::uint32_t kInsertSubordinateStep = 59151;
inline constexpr std::uint32_t kInsertLeftPeerStep = 59152;
inline constexpr std::uint32_t kInsertRightPeerStep = 59153;
inline constexpr std::uint32_t kCreateRootBoxStep = 41200;
// Format sheet captions.
inline constexpr std::uint32_t kNewTextTitle = 500;
inline constexpr std::uint32_t kNewPictureTitle = 502;
inline constexpr std::uint32_t kNewOctagonTitle = 506;
inline constexpr std::uint32_t kNewRectangleTitle = 508;
inline constexpr std::uint32_t kNewRoundedRectangleTitle = 509;
inline constexpr std::uint32_t kNewDiagonalLineTitle = 511;
inline constexpr std::uint32_t kNewHorVertLineTitle = 513;
inline constexpr std::uint32_t kNewAuxLineTitle = 515;
inline constexpr std::uint32_t kNewAssistantTitle = 517;
inline constexpr std::uint32_t kNewSubordinateTitle = 519;
inline constexpr std::uint32_t kNewLeftPeerTitle = 520;
inline constexpr std::uint32_t kNewRightPeerTitle = 521;
inline constexpr std::uint32_t kNewManagerTitle = 523;
// The picture tool's messages (%1 the picture's file or address).
inline constexpr std::uint32_t kPictureUnreadable = 41201;
inline constexpr std::uint32_t kPictureNotDownloaded = 41202;
inline constexpr std::uint32_t kPictureTimedOut = 41203;
inline constexpr std::uint32_t kPictureCaption = 41204;
/// The title of the creation tools' context menu.
inline constexpr std::uint32_t kNewControllerMenuTitle = 41205;
} // namespace nmCreationText

/// A text of the creation tools in the loaded language.
QString creationString(std::uint32_t id);

} // namespace kvx
