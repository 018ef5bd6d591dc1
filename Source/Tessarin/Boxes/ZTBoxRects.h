#pragma once

// CZTBoxRects: the rectangles and points of a box beyond its layout, border, inner and draw
// rectangles (which are the box's own answers): its place in logical units, the style it is
// framed with, the text area inside the stored margins, the comment mark, the attachment
// points of aux lines and the rectangles of the sub-box and the record boxes of a
// multi-record box. Handed out by the box (CZTBox::Rects) to its hit answers, painting and
// callers (ZTBoxGeometry.cpp, ZTBoxRects.cpp, ZTMRBInnerBox.cpp). It keeps nothing but the
// box. Lengths are in inches in the chart's absolute coordinates unless logical is asked.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleGeometry.h"
#include "Tessarin/Shapes/ZTShape.h"

#include <cstdint>

namespace zt::gfx {
class GdiDc;
}

namespace kvx {

class CViewInfo;
class CZTBox;
class CZTContourStyles;
class CZTMRBInnerBox;

class CZTBoxRects
{
public:
    explicit CZTBoxRects(const CZTBox &box)
        : m_box(box)
    {}

    /// The position point and the adjusted size in the chart's logical units.
    CDPoint GetLogPosition() const;
    CDSize GetLogSize() const;
    /// The style the box is framed with, for its rectangles: shape, border style and shape
    /// option of the position (conditional formats applied), a rectangle when not filled.
    CBoxStyle GetGeometryStyle() const;
    /// The same frame without a whole style (the box's inner and outer rectangles);
    /// `epoch`: the chart's styles epoch when the caller knows it (the kept styles holding the
    /// frame for it answer without the chart being asked), 0 otherwise.
    CZTShape::SFrame GetGeometryFrame(std::uint32_t epoch = 0) const;
    /// The border rectangle deflated by the stored margins (outline and border left out).
    CDRect GetDefInnerRect() const;
    /// The rectangle a selection highlights: the layout rectangle, or for the head of a
    /// multi-record box in sub-box mode the rectangle of its first sub-box.
    CDRect GetHighlightRect() const;
    /// Both sides of the adjusted size at most 0.1 inch.
    bool IsSmallBox() const;
    /// Whether the box comes out at most 5 by 5 device pixels on `dc`: never on a printer or
    /// while a device-context metafile is drawn, nor without a device context.
    bool IsSmallBox(zt::gfx::GdiDc *dc, const CViewInfo *viewInfo) const;
    /// Half the side of a resize handle for `viewInfo`: the selection square in inches at
    /// the pass's zoom, at least 1/36 inch each way (ZTBoxHitTest.cpp).
    static CDSize GetHandleHalfSize(const CViewInfo *viewInfo);
    /// The top-right tenth-inch square of the box's text area that holds the comment mark.
    CDRect GetCommentRect(const CViewInfo *view) const;
    /// The attachment point of an aux line: 2 top middle, 3 right middle, 4 bottom middle,
    /// 5 centre, any other side the left middle.
    CDPoint GetAuxPoint(long side, bool logical) const;
    /// The rectangle of the first sub-box of the box's content layout; (0, 0, 0, 0) without.
    CDRect GetFirstSubBoxRect() const;
    /// The rectangle of `record` (one of this box's record boxes) in chart coordinates: its
    /// offset and size from the cell origin of the first sub-box; (0, 0, 0, 0) without one.
    CDRect GetMRBChildRect(const CZTMRBInnerBox *record) const;

private:
    /// The node's kept styles that answer the frame in a layout run; null outside one or
    /// where they keep no frame.
    const CZTContourStyles *keptFrame() const;

private:
    const CZTBox &m_box;
};

} // namespace kvx
