#pragma once

// The geometry of an older chart file's drawing frames: the kind a frame's object code makes,
// the rectangle and line direction its four coordinates give, how far a box drawing's text
// stands inside its border, and the order the drawings of the file take by their kinds.

#include "Corvalin/Styles/StyleGeometry.h"

#include <cstdint>

namespace kvx {
class CBoxStyle;
}

namespace ZTX {

/// The drawing kind an object code makes and whether the drawing takes a text: 2 a text box
/// (with text), 3 to 5 lines (1), 6 and 8 pictures (6), any other code a box without text.
struct CLegacyDrawingKind
{
    std::int32_t kind;
    bool takesText;
};
CLegacyDrawingKind DrawingKindFromLegacy(int objectCode);

/// A frame's rectangle in file units and, for the line codes 3 to 5, the line's direction
/// (0 for any other code).
struct CLegacyDrawingFrame
{
    kvx::CDRect rect;
    std::int32_t direction = 0;
};
/// The frame of object code `objectCode` from the stored top, left, right and bottom; a
/// `reversed` flag swaps the ends of a line (left and right of a horizontal one, top and
/// bottom of the others). A horizontal line lies at the middle height of the two, a vertical
/// one at the middle width; every other frame is the box the coordinates span.
CLegacyDrawingFrame DrawingFrameFromLegacy(int objectCode, std::int32_t top, std::int32_t left,
                                           std::int32_t right, std::int32_t bottom,
                                           bool reversed);

/// The order of drawings by their types (CDrawing::EType): pictures (6), boxes (2), lines
/// (1), texts (3, 4), dates (5), any other type before all of them; negative when a drawing
/// of `first` comes before one of `second`, 0 when they rank alike.
int DrawingOrder(int first, int second);

/// `rect` (inches) shrunk on every side by the width the border of `box` takes (1 to 7 points
/// by border kind), then for a rounded box (shape 2) by a quarter of the corner's inset and
/// for an oval (shape 3) by an eighth of the smaller side.
kvx::CDRect TextInsetFromBorder(const kvx::CBoxStyle &box, const kvx::CDRect &rect);

/// The points a border of kind `borderKind` takes from a box drawing's text room.
double BorderInsetPoints(std::int32_t borderKind);

/// The frame whose text room TextInsetFromBorder gives as `inset`: the inverse that a writer
/// of older chart files stores, so that the text stands where it stood once read back.
kvx::CDRect FrameAroundTextInset(const kvx::CBoxStyle &box, const kvx::CDRect &inset);

} // namespace ZTX
