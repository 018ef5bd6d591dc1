#pragma once

// CChartExtent: the size rules a chart's layout applies between its steps, on the chart's
// geometry (size inside the page margins, page margins, inner margins) and on what the run
// keeps meanwhile (the offset still to be applied to the tree, the room reserved right of and
// below the content). Every rule is a plain computation: the caller moves the elements and
// reads the chart's parts. Lengths are inches.

#include "Corvalin/Styles/StyleGeometry.h"

namespace kvx {

/// The geometry one layout run builds, and the run's own bookkeeping.
struct SChartGeometry
{
    CDSize size;          ///< W x H, inside the page margins
    CDRect pageMargins;   ///< left, top, right, bottom widths
    CDRect innerMargins;  ///< the part of the size taken by the frame and minimum margins
    CDPoint pending;      ///< the shift still to be applied to the tree
    double reservedWidth = 0.0;
    double reservedHeight = 0.0;

    CDSize SizeWithMargins() const
    {
        return CDSize(size.cx + pageMargins.left + pageMargins.right,
                      size.cy + pageMargins.top + pageMargins.bottom);
    }
};

/// The page facts page fitting reads.
struct SPageFit
{
    CDSize paper;
    CDRect margins; ///< the paper's margins (left, top, right, bottom)
    bool fitToPages = false;
    int pagesAcross = 1;
    int pagesDown = 1;
    bool overlap = false;
};

class CChartExtent
{
public:
    static constexpr double tolerance = 1e-6;
    static constexpr double frameFactor = 1.1;
    static constexpr double minimumMarginRatio = 0.03;
    static constexpr double pageOverlap = 1.0 / 6.0;
    static constexpr double viewMarginRatio = 0.02;
    static constexpr double spaceAllowanceRatio = 0.02;

    /// The frame's border space on every side; `shadowed` is (0, 0, W, H) grown by the
    /// frame's shadow, or null when the shadow does not count (none, or a book layout).
    /// Nothing happens for a border not above the tolerance.
    static void ApplyFrame(SChartGeometry &geometry, double borderWidth, const CDRect *shadowed);
    /// Raises the left, right and bottom margins to 3% of the width or height; a ratio that
    /// is not a number or is infinite counts as not below it. The tree moves right by the
    /// left addition.
    static void ApplyMinimumMargins(SChartGeometry &geometry);
    /// The content rectangle widened by the comments (content less core) toward the left
    /// and the bottom, in the directions that are centred.
    static void WidenForComments(CDRect &content, const CDRect &core, bool horizontal,
                                 bool vertical);
    /// The shift that brings the root at `root` to the stored offset `stored` (never left or
    /// up), in the directions that are not centred.
    static CDPoint StoredOffsetShift(const CDPoint &stored, const CDPoint &root, bool horizontal,
                                     bool vertical);
    /// Grows the size so that the content, less the reserved room, fits; answers whether it
    /// grew.
    static bool GrowToContent(SChartGeometry &geometry, const CDRect &content);
    /// Fits the chart to whole pages, or to the pages across and down; answers whether the
    /// size changed. Settings that leave a printable page, a page grid or the chart without
    /// size (zero or negative) leave the chart on one page as it is.
    static bool FitToPages(SChartGeometry &geometry, const SPageFit &page);
    /// The shift that centres the core between the header and footer bands.
    static CDPoint CentringShift(const CDSize &size, const CDRect &core, double headerBand,
                                 double footerBand, bool horizontal, bool vertical);
    /// The cut at the top and the bottom when the bands are removed, limited by the anchored
    /// (`anchored`) and non-anchored (`free`) free objects' rectangles (null ones ignored).
    static void BandCut(double height, double headerBand, double footerBand,
                        const CDRect &anchored, const CDRect &free, double &top,
                        double &bottom);
    static CDSize ViewMargin(const CDSize &size);
    /// The space-removal rule on `content` (already united with every element that counts):
    /// answers the shift of the tree and shrinks the size; `moved` tells whether anything is
    /// to be moved.
    static CDPoint RemoveSpaces(SChartGeometry &geometry, CDRect content, double minWidth,
                                double headerBand, double footerBand, bool &moved);
};

} // namespace kvx
