#pragma once
// The pictures of the field table: fourteen 16 x 16 images in a fixed order (0 picture,
// 1 number, 2 formula, 3 format, 4 options set, 5 text, 6 date, 7 value map, 8 smart options,
// 9 smart number, 10 smart text, 11 smart picture, 12 money, 13 percentage), drawn once.

#include <QtGui/QIcon>

#include <vector>

namespace kvx::nmFieldIcons {

inline constexpr int kIconCount = 14;
inline constexpr int kIconSize = 16;

/// The table's images, in their order.
const std::vector<QIcon> &FieldIcons();

} // namespace kvx::nmFieldIcons
