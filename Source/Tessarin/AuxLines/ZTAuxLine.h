#pragma once

// CZTAuxLine: an auxiliary line between two boxes of the chart, drawn through its routed
// points; its label is one of the chart's line labels. Routing comes with the chart's
// aux-line pass; the line answers its drawing (half transparent inside the chart's
// transparent rectangles), hit tests, selection, navigation among the chart's aux lines,
// drag limits and the direction tests the routing asks (ZTAuxLineGeometry.cpp,
// ZTAuxLineDraw.cpp). CAuxLineHitTestInfo is the part of a line a point hit.

#include "Tessarin/Boxes/ZTAuxEdge.h"
#include "Tessarin/Elements/ElHitTestInfo.h"
#include "Tessarin/Elements/ZTElement.h"
#include "Tessarin/Routing/AuxPathPrices.h"

#include <vector>

namespace kvx {

class CLineStyle;
class CShadowStyle;
class CZTAuxLine;
class CZTBox;
class CZTLineLabel;
class XVariant;
template <class T> class CZTElementListT;
using CZTAuxLineList = CZTElementListT<CZTAuxLine>;

/// Hit-test types of an aux line: its body and its two end handles.
inline constexpr EHitTestType htAuxLine = EHitTestType(23);
inline constexpr EHitTestType htAuxLineStart = EHitTestType(21);
inline constexpr EHitTestType htAuxLineEnd = EHitTestType(22);

class CAuxLineHitTestInfo : public CElHitTestInfo
{
public:
    /// Type 0 (a plain body hit) becomes the aux-line body type.
    explicit CAuxLineHitTestInfo(EHitTestType type = htBody)
        : CElHitTestInfo(type == htBody ? htAuxLine : type)
    {}

    /// The routed point the hit starts at (the segment from it to the next); -1 for none.
    int m_pointIndex = -1;
    /// The hit segment turns from the one before it and is not the last.
    bool m_turn = false;
};

class CZTAuxLine : public CZTElement
{
public:
    CZTAuxLine(XObj *line, IElementHost *chart, CZTBox *start, CZTBox *end, int startEdge,
               int endEdge)
        : CZTElement(chart)
        , m_line(line)
        , m_start(start)
        , m_end(end)
        , m_startEdge(startEdge)
        , m_endEdge(endEdge)
    {}

    /// The element of model line `line` in `chart`, not yet routed (no boxes). A line that
    /// carries a label drawing gets its own label element (owned), sets the chart's aux-line
    /// label flag and merges the label's size into the chart's label-size maps under the
    /// position the line ends at and the one above it.
    CZTAuxLine(XObj *line, IElementHost *chart);
    ~CZTAuxLine() override;
    CZTAuxLine(const CZTAuxLine &) = delete;
    CZTAuxLine &operator=(const CZTAuxLine &) = delete;

    int GetType() override { return zteAuxLine; }
    XObj *GetXObj() override { return m_line; }
    CDRect GetDrawRect() override;
    bool GetSelInfo(CSelectionInfo &info) override;
    bool PtIn(CDPoint point, CViewInfo *viewInfo) override;
    bool InRect(CDRect rect, CViewInfo *viewInfo) override;
    int PtInSelector(CDPoint point, CViewInfo *viewInfo) override;
    CElHitTestInfo *CreateElHitTestInfo(CDPoint point, EHitTestType type,
                                        CViewInfo *viewInfo) override;
    void Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo) override;
    /// The next (previous) line of the chart's aux line list, wrapping round; this line when
    /// it is the only one; none without a chart or outside its list.
    CZTElement *GetNextObject() override;
    CZTElement *GetPrevObject() override;

    /// Moves every point and the label by `d`.
    virtual void Offset(const CDPoint &d);
    /// The limits of dragging inner segment `index` (from point index to index + 1): only
    /// for 1 <= index < count - 1, else false with the outputs untouched.
    virtual bool GetDragInfo(int index, double &low, double &high, bool &horizontal,
                             CDPoint &first, CDPoint &second) const;

    // Ends and route (ZTAuxLineEnds.cpp)
    /// Takes the ends the model line names: its first and second position resolved to boxes
    /// of the chart (a box not shown is not taken) and their edge codes. False, with the ends
    /// let go of, without a model line, a chart or either box.
    bool PrepareEnds();
    /// The straight route (the routing round other boxes is the chart's aux-line pass): the
    /// polyline that leaves the start box towards the point one start offset before the end
    /// box's attach point, then that attach point. No points without both boxes.
    void RouteStraight();

    /// Both boxes set, shown and not hidden boxes.
    bool IsVisible() const;
    /// Both boxes set and one of them in a free-form branch.
    bool IsConnectToFreeFormBox() const;
    /// The model line's line style and line shadow; the defaults without a model line.
    void GetLineStyle(CLineStyle &style) const;
    void GetLineShadow(CShadowStyle &shadow) const;
    /// The line style's width; one point without a model line or width.
    double GetLineWidth() const;
    /// The points drawn: none for fewer than six routed points, else the first and every
    /// point that moves more than 1e-6 from the one before it.
    void GetPointsForDrawing(std::vector<CDPoint> &out) const;
    /// Rectangles in which the line is drawn half transparent (where it crosses others).
    std::vector<CDRect> &GetTransparentRects() { return m_transparentRects; }

    // Direction tests of the routing
    /// The direction of a box side: 1 (-1, 0), 2 (0, -1), 3 (1, 0), 4 and 5 (0, 1); any
    /// other side leaves dx and dy unchanged.
    static void GetDirectionPoint(int edge, int &dx, int &dy);
    /// `q` lies at or ahead of `p` in `direction`.
    static bool IsSameDirection(const CDPoint &p, const CDPoint &direction, const CDPoint &q);
    /// Both the top-left and the bottom-right corner of `rect` do.
    static bool IsSameDirection(const CDPoint &p, const CDPoint &direction, const CDRect &rect);
    /// Where `q` (leaving in `dq`) lies for a line leaving `p` in `dp` from side `edge` of
    /// `box`: 1 when each lies ahead of the other, else 2 to 5 by side, 0 for no side.
    static int GetArea(const CDPoint &p, const CDPoint &dp, int edge, const CDPoint &q,
                       const CDPoint &dq, const CDRect &box);

    /// Both answer the start box for a direction other than 0, the end box for 0.
    CZTBox *GetStartZTBox(int direction) const { return direction ? m_start : m_end; }
    CZTBox *GetEndZTBox(int direction) const { return GetStartZTBox(direction); }
    /// Both answer the start edge for a direction other than 0, the end edge for 0.
    int GetStartBoxEdge(int direction) const { return direction ? m_startEdge : m_endEdge; }
    int GetEndBoxEdge(int direction) const { return GetStartBoxEdge(direction); }
    /// Point `index` lies in the first half of the routed points.
    bool IsStartSide(int index) const { return index < static_cast<int>(m_points.size()) / 2; }
    CZTLineLabel *GetLineLabel() const { return m_label; }
    /// A label the line does not own (one of the chart's line labels); an own label stays.
    void SetLineLabel(CZTLineLabel *label)
    {
        if (!m_ownLabel)
            m_label = label;
    }
    /// Points set from outside the routing; the draw rectangle follows them.
    void SetPoints(std::vector<CDPoint> points)
    {
        m_points = std::move(points);
        noteDrawRect();
    }
    const std::vector<CDPoint> &GetPoints() const { return m_points; }
    /// How far a line starts from its box: 0.1 inch.
    static double GetDefStartOffset() { return CZTAuxEdge::stubLength; }
    /// How far the draw rectangle reaches beyond the routed points on every side.
    static constexpr double drawRectMargin = 0.5;

    // Routing (ZTAuxLineBuilders.h, ZTAuxLineLayout.cpp)
    class CBaseBuilder;
    class CAroundBoxBuilder;
    class CUnderBoxBuilder;
    /// The reserve pass: takes the ends from the model line and books the edges it will use
    /// in the chart's routing grid. Nothing without both boxes.
    void PrepareLayout();
    /// The build pass: chooses the attach slots and routes the six points by the line's
    /// routing kind. Without both boxes the points stay; when no route is found the line has
    /// no points.
    virtual void Layout();
    /// The direction code of the line's current ends; 0 without both boxes.
    int GetSrchDirection();
    /// The models of `lines`, in list order (a null line gives a null entry): what the
    /// routing grid books the edges of.
    static std::vector<XObj *> ModelsOf(CZTAuxLineList &lines);
    /// The route of a line being drawn with the mouse, on a grid the caller built: 6 with the
    /// six points in `path`, else 0.
    static int GetTrackShadowPoints(CZTBox *first, char a, CZTBox *second, char b,
                                    Utils::Path::lst_auxpoints &path);

    // Routing geometry (ZTAuxLineRoute.cpp)
    /// The sweep of the middle segment between attach points `first` (on edge `a`) and
    /// `second` (on edge `b`): along x (0x2000) when either edge is top or bottom, else
    /// along y (0x1000); towards smaller coordinates (0x100) when the second point lies
    /// beyond the first on that axis, else towards larger ones (0x200).
    static int GetSrchDirection(int a, int b, const CDPoint &first, const CDPoint &second);
    /// Moves `point` outward from `edge` (1 left, 2 top, 3 right, 4 bottom) by `distance`;
    /// any other edge leaves it.
    static void MakeOffsetByEdge(CDPoint &point, int edge, double distance);
    /// The path given by a displacement of exactly three numbers d1, d2, d3, not all 0: the
    /// first stub d1 along +x (left and right edges) or +y, the middle moved by d2 across,
    /// the second stub d3 likewise. False, with `path` untouched, without both boxes, a path
    /// or such a displacement.
    static bool BuildByOffset(CZTBox *first, char a, CZTBox *second, char b,
                              Utils::Path::lst_auxpoints *path, const XVariant *displacement);

private:
    /// The draw rectangle: the bounding box of the points grown by drawRectMargin; empty
    /// without points.
    void noteDrawRect();
    /// The hit tolerance: half the line width, at least one point.
    double hitTolerance() const;
    /// The rectangle spanned by points i and i + 1, normalised and widened by `tolerance`.
    CDRect segmentHitRect(std::size_t i, double tolerance) const;
    /// The line drawn once through `points` (render kind, alpha).
    void drawPoints(zt::gfx::Canvas *graphics, CViewInfo *viewInfo,
                    const std::vector<CDPoint> &points, int mode, int alpha) const;

    XObj *m_line;
    CZTBox *m_start;
    CZTBox *m_end;
    int m_startEdge;
    int m_endEdge;
    std::vector<CDPoint> m_points;
    CDRect m_drawRect;
    std::vector<CDRect> m_transparentRects;
    CZTLineLabel *m_label = nullptr;
    bool m_ownLabel = false;
};

} // namespace kvx
