#pragma once
// Centring a control's text rectangle in a target: the link statics and panel labels of an
// empty panel stand in the middle of the space they are given.

#include <QtCore/QRect>

namespace kvx {

/// A rectangle of `size` centred in `target`: left = target left + (target width - width) / 2,
/// top likewise, whole numbers rounded toward zero; a size larger than the target overhangs
/// it on both sides.
QRect CentreSizeInRect(const QRect &target, const QSize &size);

} // namespace kvx
