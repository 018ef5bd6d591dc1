#pragma once
// The pictures of the Reports and Summary panels' toolbars: each toolbar's pictures are kept
// as one strip of 16 x 16 pictures side by side (the library's resource TOOLBAR <id>), in the
// order of its buttons; the panels' buttons and their context menus show them.

#include <QtGui/QIcon>

#include <cstdint>

namespace kvx {

/// The width and height of one picture of a strip.
inline constexpr int kPanelToolbarImageSize = 16;

/// The picture `index` of the strip of toolbar `toolbarId`; a null icon when the strip has
/// no such picture.
QIcon panelToolbarImage(std::uint32_t toolbarId, int index);

} // namespace kvx
