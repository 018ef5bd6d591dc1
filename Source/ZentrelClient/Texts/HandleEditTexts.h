#pragma once
// The texts of the chart view's handle edits, drags and move tools (resizing by the handles,
// moving floating objects, the move-chart and free-form tools, aligning), registered with the
// main program's texts.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmHandleEditText {
inline constexpr std::uint32_t kMoveFloatingStep = 409; ///< "Move floating object(s)"
inline constexpr std::uint32_t kResizeConnectorStep = 479;
inline constexpr std::uint32_t kResizeBoxStep = 480;     ///< "Resize box"
inline constexpr std::uint32_t kResizeObjectsStep = 481; ///< "Resize object(s)"
inline constexpr std::uint32_t kResizeObjectStep = 482;  ///< "Resize object"
inline constexpr std::uint32_t kResizeAuxLineStep = 516;
inline constexpr std::uint32_t kFreeFormStep = 325; ///< "Free Form Layout"
inline constexpr std::uint32_t kAlignStep = 588;    ///< "Align floating objects"
/// The step of a Shift-drag of a box by an offset.
inline constexpr std::uint32_t kMoveBoxStep = 42300;
/// The free-form tool's menu's sub-menu of the connection sides.
inline constexpr std::uint32_t kConnectMenu = 42301;
/// The steps of a page margin and of a header or footer part's width dragged.
inline constexpr std::uint32_t kPageMarginsStep = 82450;
inline constexpr std::uint32_t kHeaderWidthStep = 82451;
} // namespace nmHandleEditText

/// A text of the handle edits in the loaded language.
QString handleEditString(std::uint32_t id);

} // namespace kvx
