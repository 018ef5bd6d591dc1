#pragma once

// CZTBoxElement: the base of the items a box's content grid draws (labels, fields, pictures,
// sub-boxes), one per item of the box's prepared layout. An element knows its box, the layout
// info that owns it, the layout item it was made for (one reference held for its life), the
// cell it stands in and the cell borders it draws. In the zones above and below the grid the
// column holds the zone code: -4 and -3 the left and right half of the zone above, -2 and -1
// those of the zone below.
//
// Elements are not copied: an element holds a reference on its item and is owned by its
// layout info's element list.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "Tessarin/Elements/ZTElement.h"

namespace kvxl6 {
class ILSItem;
}

namespace kvx {

class CZTBoxLayoutInfo;
class ILayoutInfo;

class CZTBoxElement : public CZTElement
{
public:
    /// Takes a reference on `item` (may be none); the chart is the box's.
    explicit CZTBoxElement(CZTContentBox *box = nullptr, kvxl6::ILSItem *item = nullptr,
                           CZTBoxLayoutInfo *info = nullptr);
    ~CZTBoxElement() override;
    CZTBoxElement(const CZTBoxElement &) = delete;
    CZTBoxElement &operator=(const CZTBoxElement &) = delete;

    // CZTElement
    int GetType() override { return 0; }
    XObj *GetXObj() override { return nullptr; }
    void Render(zt::gfx::Canvas *, CViewInfo *) override {}
    CDRect GetDrawRect() override = 0;

    /// The layout item an edited copy of the element draws from; none here.
    virtual kvxl6::ILSItem *GetCloneLSEditItem() { return nullptr; }
    virtual int GetHotSpotID() { return -1; }
    virtual CDSize GetSize() { return {}; }
    virtual bool IsNeedRecalc() { return false; }
    virtual void SetNeedRecalc(bool) {}
    virtual bool IsHitTestElement() { return false; }
    /// The element's size when it may take `width`; `wrapped` set when its text needed more
    /// than one line. Nothing to measure here: a zero size.
    virtual CDSize GetItemSize(bool &wrapped, double width, ILayoutInfo *request);
    virtual void SetItemRect(const CDRect &) {}
    virtual void SetItemHeight(double) {}
    kvxl6::ILSItem *GetLSItem6() const { return m_item; }
    /// The item the element draws from while it is being edited; none here.
    virtual kvxl6::ILSItem *GetEditElemLSItem() { return nullptr; }

    /// The box the element stands in, as the box's content sees it.
    CZTContentBox *GetContentBox() const { return m_box; }
    CZTBox *GetZTBox() const { return m_box ? m_box->AsBox() : nullptr; }
    CZTBoxLayoutInfo *GetBoxLayoutInfo() const { return m_info; }
    int GetGridRow() const { return m_row; }
    int GetGridCol() const { return m_column; }
    bool IsAbove() const { return m_column == -3 || m_column == -4; }
    bool IsBelow() const { return m_column == -1 || m_column == -2; }
    bool IsAboveOrBelow() const { return IsAbove() || IsBelow(); }
    bool IsMerge() const { return m_merge; }
    bool HasBorder() const { return m_hasBorder; }
    bool IsHasBackground() const { return m_hasBackground; }
    bool IsRightCellField() const { return m_rightCellField; }
    bool IsLeftCellField() const { return m_leftCellField; }
    bool IsIgnoreMargins() const { return m_ignoreMargins; }
    bool HasRightBorder() const { return m_rightBorderWidth > geometryTolerance; }
    bool HasLeftBorder() const { return m_leftBorderWidth > geometryTolerance; }
    double GetRightBorderWidth() const { return m_rightBorderWidth; }
    double GetLeftBorderWidth() const { return m_leftBorderWidth; }
    double GetTopBorderWidth() const { return m_topBorderWidth; }
    double GetBottomBorderWidth() const { return m_bottomBorderWidth; }

    /// The element's cell, as the layout info's initialisation finds it: `merge` when the
    /// cell spans several columns or rows, `first` and `last` its place among the cell's items.
    void SetCellPlace(int row, int column, bool merge, bool first, bool last);
    /// The cell borders and fill the element draws, as gathered from the layout.
    void SetCellBorders(float left, float top, float right, float bottom, bool border,
                        bool background);
    /// Whether the cell's background and borders reach the box's border where the cell
    /// touches it (set with the cell borders).
    void SetIgnoreMargins(bool on) { m_ignoreMargins = on; }

private:
    CZTContentBox *m_box;
    CZTBoxLayoutInfo *m_info;
    kvxl6::ILSItem *m_item;
    int m_row = 0;
    int m_column = 0;
    bool m_merge = false;
    bool m_hasBorder = false;
    bool m_hasBackground = false;
    bool m_rightCellField = false;
    bool m_leftCellField = false;
    bool m_ignoreMargins = true;
    float m_rightBorderWidth = 0.0F;
    float m_leftBorderWidth = 0.0F;
    float m_topBorderWidth = 0.0F;
    float m_bottomBorderWidth = 0.0F;
};

} // namespace kvx
