#pragma once

// CZTLabel: a fixed text of a box's content (and the base of fields and pictures): where the
// item stands and how large it is, where its text stands, the shadow reach of the text, and
// its running number among the box's labels and pictures (taken from its layout info when it
// is made, so labels are numbered in item order across a box and its sub-boxes).

#include "Tessarin/BoxContent/ZTBoxElement.h"

#include <memory>
#include <optional>

namespace zt::gfx {
class KeptText;
}

namespace kvx {

class CZTCellTextKeep;
struct SZTCellText;
class CShadowStyle;
class CTextStyle;
class CZtImageStyle;

class CZTLabel : public CZTBoxElement
{
public:
    CZTLabel(CZTContentBox *box, kvxl6::ILSItem *item, CZTBoxLayoutInfo *info);
    ~CZTLabel() override;

    // CZTElement
    int GetType() override { return zteLabel; }
    bool PtIn(CDPoint point, CViewInfo *view) override;
    bool InRect(CDRect rect, CViewInfo *view) override;
    /// The item's rectangle: its origin and size.
    CDRect GetDrawRect() override;
    /// The label's rectangle in the chart (its place in its cell moved by the cell's
    /// origin); its own place without a box. Always true.
    bool GetEditRect(CDRect &rect) override;
    /// The field rich editor on the label (CZTEditorMaker), owned by the caller.
    CZTEditor *CreateEditor(CZTView *view) override;
    /// Background of the cell (when it has one) and the label's text, tags filled in; in
    /// edit mode, unless printing, the background only (ZTLabelRender.cpp).
    void Render(zt::gfx::Canvas *canvas, CViewInfo *view) override;

    // CZTBoxElement
    int GetHotSpotID() override { return m_hotSpotId; }
    CDSize GetSize() override { return m_size; }
    bool IsNeedRecalc() override { return m_needRecalc; }
    void SetNeedRecalc(bool on) override { m_needRecalc = on; }
    bool IsHitTestElement() override { return true; }
    /// Origin and size of the item as the layouter gives them.
    /// Sizes the text area inside the shadow's reach.
    void SetItemRect(const CDRect &rect) override;
    void SetItemHeight(double height) override;
    /// The label's size when it may take `width` inches: its text with tags filled in ("|"
    /// for an empty one), its text shadow's reach and half of each side border, at least
    /// `width` wide; `wrapped` when the text took more than one line (ZTLabelMeasure.cpp).
    CDSize GetItemSize(bool &wrapped, double width, ILayoutInfo *request) override;
    /// The item being edited, while the label is in edit mode.
    kvxl6::ILSItem *GetEditElemLSItem() override;

    /// The item the label draws from while being edited (none: its own again); kept by the
    /// label's layout info.
    virtual void SetEditItem(kvxl6::ILSItem *item);
    /// The text style and text shadow of the label's item.
    virtual void GetTextStyle(CTextStyle &style);
    virtual void GetTextShadow(CShadowStyle &style);
    virtual bool IsPicture() { return false; }
    /// The text measure of GetItemSize without shadow or borders; `multiLine` set (never
    /// cleared) when the text took more than one line.
    virtual void Layout(ILayoutInfo *request, double width, bool &multiLine);
    /// For the two items of a merged field pair: the left one right aligned, the right one
    /// left aligned, so that the two texts meet. Anything else keeps its alignment.
    virtual void CorrectTextStyle(CTextStyle &style);
    virtual void CorrectImageStyle(CZtImageStyle &style);

    /// The size in inches of `text` (blanks trimmed) after the prefix `label` (its size kept
    /// as the label size), in `style`, within `available` inches when it wraps. A wrap
    /// setting n above 1 widens a text of more than n lines until it fits n, then narrows it
    /// in steps of a tenth (at most five) while it still fits. `lines` gets the line count.
    CDSize GetTextSize(double available, const QString &text, const QString &label,
                       const CTextStyle &style, int &lines);
    /// Fills in at most ten auto-text tags of `text`; a mark naming no tag loses its "&[".
    void GetLabelText(QString &text);
    /// The item's and the text's width grow by `dx`.
    void ExtendHorSize(double dx);
    /// The cell background's rectangle (box coordinates): the item widened over half the
    /// gaps and borders round its cell, or to the box's border where margins are ignored
    /// (`touchesBorder` then set); `extend` adds a hairline on inner edges so that
    /// neighbouring backgrounds overlap.
    CDRect GetBackgroundRect(bool &touchesBorder, bool extend);

    CDPoint GetOrigin() const { return m_origin; }
    CDPoint GetTextOrigin() const { return m_textOrigin; }
    CDSize GetTextSize() const { return m_textSize; }
    CDSize &GetLabelSize() { return m_labelSize; }
    CDPoint &GetCellOrigin() { return m_cellOrigin; }
    short GetOrder() const { return m_order; }
    bool IsHighlight() const { return m_highlight; }
    void SetHighlight(bool on) { m_highlight = on; }
    bool IsRightEdge() const { return m_rightEdge; }
    bool IsLeftEdge() const { return m_leftEdge; }
    /// A field that is the first item of column 0 (`left`) or the last of the last column.
    void SetEdges(bool left, bool right)
    {
        m_leftEdge = left;
        m_rightEdge = right;
    }
    /// The hot-spot id of the item, as the layout info's initialisation reads it.
    void SetHotSpotID(int id) { m_hotSpotId = id; }
    /// The cell the label draws in: its origin, the origin drawn from and the cell's size.
    void SetDrawInfo(const CDPoint &cellOrigin, const CDPoint &drawOrigin, const CDSize &cellSize);
    CDPoint GetDrawOrigin() const { return m_drawOrigin; }
    CDSize GetCellSize() const { return m_cellSize; }
    /// While the box's content draws this label: where the inner rectangle of `box` is
    /// kept for its elements, found by the first that asks (null: none).
    void SetPaintInnerRect(const CZTContentBox *box, std::optional<CDRect> *inner)
    {
        m_paintInnerOf = inner ? box : nullptr;
        m_paintInner = inner;
    }

protected:
    /// For the kinds that measure themselves (box pictures): how far the shadow reaches
    /// before (`lead`, not positive) and after (`trail`, not negative) the text area, and
    /// the text area itself.
    void SetShadowReach(const CDSize &lead, const CDSize &trail)
    {
        m_shadowLead = lead;
        m_shadowTrail = trail;
    }
    void SetTextArea(const CDPoint &origin, const CDSize &size)
    {
        m_textOrigin = origin;
        m_textSize = size;
    }
    /// The cell's background, clipped to the inside of the box's outline where it reaches
    /// the box's border.
    void DrawCellBackground(zt::gfx::Canvas *canvas, CViewInfo *view);
    /// Draws `value` (blanks trimmed) in the text area after `prefix` (drawn left aligned
    /// in the label size): an edge field takes the side its group box puts fields on; a
    /// `clipped` text stops at the box's inner bottom (its outer one above or below the grid)
    /// and is not drawn when it starts below it; a cut one (IsTextCut) stops at the bottom of
    /// its own text area too, over the cells below it. The symbols [first, first + count) are
    /// marked, clamped to the drawn text (nothing for a negative first or count of 0).
    /// With `keep`, the canvas keeps the laid-out prefix and value there.
    void DrawCellText(zt::gfx::Canvas *canvas, CViewInfo *view, const QString &value,
                      const QString &prefix, CTextStyle &style, const CShadowStyle &shadow,
                      bool clipped, int first, int count, CZTCellTextKeep *keep = nullptr);
    /// The cell's text drawn from what this paint epoch of the chart read (read now when the
    /// epoch is new, outside a chart's paint every time, see CZTCellTextKeep).
    void RenderCellText(zt::gfx::Canvas *canvas, CViewInfo *view);
    /// What the cell's text drawing reads of the model: a plain label its item's text style,
    /// shadow and caption with tags filled in.
    virtual void ReadCellText(SZTCellText &out, CViewInfo *view);
    /// What the box's layout decides at each paint: whether the text stops at the box and
    /// the symbols it marks; a plain label neither.
    virtual void GetCellTextMarks(CViewInfo *view, bool &clipped, int &first, int &count)
    {
        (void)view;
        clipped = false;
        first = -1;
        count = 0;
    }
    /// Whether the text needs more room than its placed text area, so that a clipped text
    /// stops at that area's bottom too (a field cut by its box); a plain label never.
    virtual bool IsTextCut() const { return false; }
    /// What an element other than a plain label draws after its cell background (fields:
    /// their value or picture); nothing here.
    virtual void RenderValue(zt::gfx::Canvas *canvas, CViewInfo *view)
    {
        (void)canvas, (void)view;
    }

    /// The measured and placed geometry, for elements that measure and place themselves.
    struct CGeometry
    {
        CDPoint &origin;
        CDPoint &textOrigin;
        CDSize &size;
        CDSize &textSize;
        CDSize &shadowLead;  ///< reach left of and above the text (each 0 or negative)
        CDSize &shadowTrail; ///< reach right of and below it (each 0 or positive)
    };
    CGeometry Geometry()
    {
        return {m_origin, m_textOrigin, m_size, m_textSize, m_shadowLead, m_shadowTrail};
    }

private:
    CDPoint m_origin;
    CDPoint m_textOrigin;
    CDSize m_size;
    CDSize m_textSize;
    CDSize m_labelSize;
    CDSize m_shadowLead;
    CDSize m_shadowTrail;
    bool m_rightEdge = false;
    bool m_leftEdge = false;
    bool m_emptyText = false;
    bool m_needRecalc = true;
    bool m_highlight = false;
    int m_hotSpotId = -1;
    CDPoint m_cellOrigin;
    CDPoint m_drawOrigin;
    CDSize m_cellSize;
    const CZTContentBox *m_paintInnerOf = nullptr;
    std::optional<CDRect> *m_paintInner = nullptr;
    short m_order = 0;
    std::unique_ptr<CZTCellTextKeep> m_textKeep;
};

} // namespace kvx
