#pragma once

// The icons of the outlines offered to users: their ids (what the pickers store and ask
// for) and their drawing. The library has no icon files; each icon is drawn from its
// outline, so an icon always shows the outline the code draws.

#include <cstdint>

class QImage;

namespace kvx {

class CZTShape;

/// Ids of the outline icons.
enum TessarinShapeIconId : std::uint32_t {
    IDI_TS_ROUND_RECTANGLE = 3301,
    IDI_TS_RECTANGLE = 3302,
    IDI_TS_RHOMBUS = 3303,
    IDI_TS_OCTAGON = 3304,
    IDI_TS_TRIANGLE = 3306,
    IDI_TS_CIRCLE = 3307,
    IDI_TS_TRIANGLE_IN_RECTANGLE = 3308,
    IDI_TS_CIRCLE_IN_RECTANGLE = 3309,
    IDI_TS_CIRCLE_IN_TRIANGLE = 3310,
    IDI_TS_INVERTED_TRIANGLE_IN_RECTANGLE = 3311,
};

/// The icon of `shape` at `width` by `height` pixels: the outline on a transparent ground,
/// filled white and drawn in black with a one-pixel pen, a pixel clear of the edges. A null
/// image for a size without area.
QImage drawShapeIcon(const CZTShape &shape, int width, int height);

} // namespace kvx
