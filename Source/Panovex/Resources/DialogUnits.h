#pragma once
// Dialog units, in which the library's dialogs are laid out: a horizontal unit is a quarter of
// the dialog font's average character width, a vertical unit an eighth of its height, so a
// dialog grows with its font. The average width is that of the 52 letters A to Z and a to z,
// rounded to the nearest pixel.

#include <QtCore/QRect>
#include <QtCore/QSize>

class QFont;

namespace kvx {

/// The dialog font's base units in pixels: the average character width and the height.
QSize dialogBaseUnits(const QFont &font);

/// A rectangle in dialog units into pixels for a dialog in `font` (each edge rounded as the
/// units' fractions give it).
QRect mapDialogRect(const QRect &dialogUnits, const QFont &font);

} // namespace kvx
