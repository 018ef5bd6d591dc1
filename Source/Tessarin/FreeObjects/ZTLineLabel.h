#pragma once

// The labels that ride on lines: on the reporting line into a box (connector labels, kept in
// the chart's line-label list), on an aux line (owned by the line; CZTAuxLineLabel lives with
// the aux lines) and on a free line (owned by the line). A label is a free text box sized by
// its text alone and placed, at every layout, from the current geometry of its line; nothing
// of the place is written back.

#include "Tessarin/FreeObjects/ZTFreeObj.h"

#include <memory>
#include <utility>

namespace kvx {

class CZTConnectorSegment;
class CLabelMeasure;
class CTextStyle;

class CZTLineLabel : public CZTFreeObjBox
{
public:
    /// Gap between the label's near edge and the line end it leans towards (7 points).
    static constexpr double endGap = 7.0 / 72.0;
    /// Room the label wants beyond the gap before it shortens it (2 points).
    static constexpr double extraRoom = 1.0 / 36.0;
    /// Share of the spare length used as the gap on short lines.
    static constexpr double shortShare = 0.75;
    static constexpr double minWidth = 0.1;
    static constexpr double minHeight = 0.05;
    static constexpr double emptyWidth = 0.2;
    static constexpr double emptyHeight = 0.1;
    static constexpr double straightEps = 1e-6;

    CZTLineLabel(XChDrawing *drawing, IElementHost *chart)
        : CZTFreeObjBox(drawing, chart, false)
    {}

    int GetType() override { return zteLineLabel; }
    /// Sizes the label around the origin from its text (the stored rectangle is not read).
    virtual void LayoutLabelSize();
    /// The line the label rides on; none for a connector label.
    virtual CZTElement *GetOwnerLine() { return nullptr; }

    /// The size layout, then (with offsetting enabled) the move to the label's line.
    void Layout() override;
    /// Connector label: the move that centres the outline on the line into the anchored box,
    /// (0, 0) without box, parent or matching segment. Recomputes the hidden flag.
    CDPoint GetObjOffset(IElementHost *chart) override;
    bool MustBeScaled() override { return false; }
    /// Nothing while hidden, else the free box painting.
    void Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo) override;
    /// Holds `type`, or the text hit for a body hit; the caller owns it.
    CElHitTestInfo *CreateElHitTestInfo(CDPoint point, EHitTestType type,
                                        CViewInfo *viewInfo) override;

    /// The label centre on the straight segment from `a` to `b`, leaning towards `b`: the
    /// near edge a gap away from `b`, the midpoint when the label does not fit.
    CDPoint GetSegmentLabelPoint(const CDPoint &a, const CDPoint &b);
    /// Set when the label's connector is hidden and the chart does not show hidden lines.
    bool IsHiddenLabel() const { return m_hidden; }

    /// Measures its text into `measure` from now on (shared with the label it replaces).
    void ShareMeasure(std::shared_ptr<CLabelMeasure> measure) { m_measure = std::move(measure); }

private:
    /// The measured text size in inches, taken again while text, style and resolution stay
    /// those it was measured for (measuring rich text is most of a label's layout).
    void measuredSize(const QString &text, const CTextStyle &style, CDSize &size);

    bool m_hidden = false;
    std::shared_ptr<CLabelMeasure> m_measure;
};

class CZTFreeLineLabel : public CZTLineLabel
{
public:
    CZTFreeLineLabel(XChDrawing *drawing, IElementHost *chart, CZTFreeObjLine *line = nullptr)
        : CZTLineLabel(drawing, chart)
        , m_line(line)
    {}
    /// Straight lines: the segment point towards the end; others: one third of the way
    /// from the end to the start. (0, 0) without a line.
    CDPoint GetObjOffset(IElementHost *chart) override;
    CZTElement *GetPrevObject() override;
    CZTElement *GetNextObject() override;
    CZTElement *GetOwnerLine() override;
    bool MustBeScaled() override { return true; }
    int GetHorizBinding() override;
    int GetVertBinding() override;
    CZTFreeObjLine *GetFreeLine() const { return m_line; }

private:
    CZTFreeObjLine *m_line; ///< not owned: the line owns and destroys the label
};

} // namespace kvx
