#pragma once
// The pictures of the field table: bitmap 5411, a strip of fourteen 16 x 16 images shipped as
// the library's resource (drawn by tools/make-field-icons.py), cut from left to right in a
// fixed order (0 picture, 1 number, 2 formula, 3 format, 4 options set, 5 text, 6 date,
// 7 value map, 8 smart options, 9 smart number, 10 smart text, 11 smart picture, 12 money,
// 13 percentage), cut once a process.

#include <QtGui/QIcon>

#include <vector>

class QString;

namespace kvx::nmFieldIcons {

inline constexpr int kIconCount = 14;
inline constexpr int kIconSize = 16;

/// The resource path of the strip.
const QString &StripPath();
/// The table's images, in their order; null icons when the strip cannot be read.
const std::vector<QIcon> &FieldIcons();

} // namespace kvx::nmFieldIcons
