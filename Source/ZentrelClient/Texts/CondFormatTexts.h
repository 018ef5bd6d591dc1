#pragma once
// The texts of the conditional formatting dialog, of its clear dialog and of its sample, in
// the main program's table (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmCondFormatText {
inline constexpr std::uint32_t kNamePattern = 63;     ///< "CondForm%d": a new format's name
inline constexpr std::uint32_t kCopyPattern = 66;     ///< "Copy(%d) of %s"
inline constexpr std::uint32_t kFormatNotSet = 67;    ///< the sample of a format that sets nothing
inline constexpr std::uint32_t kTipAdd = 375;
inline constexpr std::uint32_t kTipEdit = 376;
inline constexpr std::uint32_t kTipDelete = 377;
inline constexpr std::uint32_t kTipUp = 378;
inline constexpr std::uint32_t kTipDown = 379;
inline constexpr std::uint32_t kTipFormatBox = 380;
inline constexpr std::uint32_t kTipFormatFields = 381;
inline constexpr std::uint32_t kTipClear = 384;
inline constexpr std::uint32_t kBoxFormat = 396;      ///< the clear dialog's rows
inline constexpr std::uint32_t kStepName = 541;       ///< the undo step: "Conditional formatting"
inline constexpr std::uint32_t kTipConnector = 606;
inline constexpr std::uint32_t kFieldFormat = 627;
inline constexpr std::uint32_t kConnectorFormat = 628;
inline constexpr std::uint32_t kClearCaption = 629;   ///< "Clear Format"
inline constexpr std::uint32_t kBoxSheetCaption = 667;
inline constexpr std::uint32_t kTipCopy = 674;
inline constexpr std::uint32_t kAskDelete = 737;
inline constexpr std::uint32_t kProfileCaption = 747; ///< "Profile Conditional Formatting"
inline constexpr std::uint32_t kCaption = 84050;      ///< "Conditional Formatting"
inline constexpr std::uint32_t kAdd = 84051;
inline constexpr std::uint32_t kEdit = 84052;
inline constexpr std::uint32_t kCopy = 84053;
inline constexpr std::uint32_t kDelete = 84054;
inline constexpr std::uint32_t kFormatBox = 84055;
inline constexpr std::uint32_t kFormatFields = 84056;
inline constexpr std::uint32_t kClearFormat = 84057;
inline constexpr std::uint32_t kFormatConnector = 84058;
inline constexpr std::uint32_t kPreviewLabel = 84059;
inline constexpr std::uint32_t kProfilesLabel = 84060;
inline constexpr std::uint32_t kUp = 84061;
inline constexpr std::uint32_t kDown = 84062;
inline constexpr std::uint32_t kConnectorCaption = 84063;
inline constexpr std::uint32_t kNotWritten = 84064; ///< a written part failed: nothing kept
} // namespace nmCondFormatText

QString condFormatString(std::uint32_t id);

} // namespace kvx
