#pragma once

// CSelectionInfo: how one selected element wants its selection mark drawn: the kind of mark,
// its rectangle in chart inches, and for line marks the line's width and colour. The element
// fills it (CZTElement::GetSelInfo); the chart draws the mark from it. GetSelTrackRect gives
// the square of each of the eight handles around a rectangle, which the elements' handle
// tests use too.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Tessarin/Elements/ZTElement.h"

#include <cstdint>

namespace kvx {

class CZTSelection;

class CSelectionInfo
{
public:
    /// Kinds of mark.
    enum EKind : std::int32_t {
        skRectangle = 0,   ///< eight handles around a rectangle
        skLine = 1,        ///< a straight line, handles at both ends
        skField = 2,       ///< a field inside a box, filled highlight
        skPictureField = 3,
        skAuxLine = 5,     ///< a polyline with end handles
    };
    /// The whole-box mark (no handles, no outline clip).
    static constexpr std::int32_t wholeBoxMark = 6;

    explicit CSelectionInfo(CZTSelection *selection = nullptr)
        : m_selection(selection)
    {}

    /// The square around handle `handle` (1 top-left, then clockwise to 8 left-middle) of
    /// `rect` as stored (not normalised), grown by `halfSize` each way; any other number gives
    /// that square around the origin.
    static CDRect GetSelTrackRect(const CDRect &rect, const CDSize &halfSize, EHitTestType handle);

    std::int32_t m_kind = skRectangle;
    bool m_active = false;
    std::int32_t m_wholeBox = 0;
    /// For line marks the start is (left, top) and the end (right, bottom).
    CDRect m_rect;
    double m_lineWidth = 0.0;
    /// For aux-line marks the line's pen kind (its dash).
    std::int32_t m_lineDash = 0;
    std::uint32_t m_lineColor = 0;
    CZTSelection *m_selection;
};

} // namespace kvx
