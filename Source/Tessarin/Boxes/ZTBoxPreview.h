#pragma once

// CZTBoxPreview: draws one box as a picture of its design, scaled to fit an area of a device
// context and centred in it: the box is drawn in inches on a graphics made on the context,
// its shapes first (render layer 0), then its content (layer 3). The context's state (mapping
// mode, extents, origins) is the same after the call as before. A box whose drawing starts
// left of or above its place (a shadow, a comment) has its position moved so that the drawing
// starts at the area's edge.

namespace zt::gfx {
class GdiDc;
}
namespace zt::platform {
struct Rect;
}

namespace kvx {

class CZTBox;

class CZTBoxPreview
{
public:
    enum class EPreview {
        Drawn,
        NothingToDraw, ///< the area or the box's drawing has no size: nothing was drawn
    };

    static EPreview DrawPreview(zt::gfx::GdiDc &dc, const zt::platform::Rect &area, CZTBox &box);
};

} // namespace kvx
