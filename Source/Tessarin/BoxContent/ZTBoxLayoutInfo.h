#pragma once

// CZTBoxLayoutInfo: the content layout of one box: the elements made from the box's prepared
// version-6 layout (in item order) and the measured grid: column widths, row heights, the rows
// of the zones above and below the grid, grid-line widths and the box size. It is the box the
// box layouter measures and stores through (ILayoutManager): the item operations find the
// element made for the item and ask or set its size and place.
//
// A layout info is sized from its layout (SizeFromLayout), takes its elements in item order
// (AddElement), is measured by the layouter and cleared (Clear) or destroyed with its box. It
// owns its elements. The running number of the labels and pictures of a box and the item being
// edited are kept here, per layout info, not per class: two charts laid out on two threads
// number their labels independently. Layout infos are not copied.

#include "Smorvale/Model/XPtr.h"
#include "Tessarin/BoxContent/LayoutManager.h"
#include "Tessarin/ZTElementLists.h"

#include <vector>

namespace kvxl6 {
class ILSBoxLayout;
}

namespace kvx {

class CZTBox;
class CZTBoxElement;

class CZTBoxLayoutInfo : public ILayoutManager
{
public:
    /// Width both zones add beside their halves, and the extra heights a non-empty zone
    /// adds (inches).
    static constexpr double addExternalWidth = 5.0 / 72.0;
    static constexpr double addBelowHeight = 1.0 / 18.0;
    static constexpr double addAboveHeight = 1.0 / 72.0;

    /// The content layout of `box` (may be none: a layout measured on its own).
    explicit CZTBoxLayoutInfo(CZTBox *box = nullptr);
    ~CZTBoxLayoutInfo() override;
    CZTBoxLayoutInfo(const CZTBoxLayoutInfo &) = delete;
    CZTBoxLayoutInfo &operator=(const CZTBoxLayoutInfo &) = delete;

    // nsLayoutBox::IBox
    using ILayoutManager::GetExtrnalOffset;
    using ILayoutManager::GetInsideOffset;
    using ILayoutManager::GetItemHeight;
    using ILayoutManager::GetItemSize;
    using ILayoutManager::GetItemWidth;
    using ILayoutManager::IsPicture;
    using ILayoutManager::SetItemHeight;
    using ILayoutManager::SetItemPos;
    using ILayoutManager::SetItemWidth;
    double GetBoxWidth() override { return m_boxSize.cx; }
    void SetBoxWidth(double width) override { m_boxSize.cx = width; }
    double GetBoxInsideHeight() override { return m_boxSize.cy; }
    void SetBoxInsideHeight(double height) override { m_boxSize.cy = height; }
    void SetNeedWordWrap(bool on) override { m_needWordWrap = on; }
    bool GetNeedWordWrap() override { return m_needWordWrap; }
    /// Indexes at or beyond the count are ignored; reads answer 0 there.
    void SetColumnWidth(int column, double width) override;
    double GetColumnWidth(int column) override;
    void SetRowHeight(int row, double height) override;
    double GetRowHeight(int row) override;
    void SetExtraRowHeight(int row, bool above, double height) override;
    double GetExtraRowHeight(int row, bool above) override;
    void SetAboveBelowInfo(double above, double below, double *aboveEdges,
                           double *belowEdges) override;
    double GetAddExternalWidth(bool) override { return addExternalWidth; }
    void SetInnerExtraHeight(double height) override { m_innerExtraHeight = height; }
    double GetInnerExtraHeight() override { return m_innerExtraHeight; }
    double GetAddBelowHeight() override { return addBelowHeight; }
    double GetAddAboveHeight() override { return addAboveHeight; }
    double GetAddInsideWidth() override;
    double GetAddInsideHeight() override;
    double GetHGridlineHeight(int row) override;
    double GetVGridlineWidth(int column) override;
    void SetIsPeerColWidth(bool on) override { m_isPeerColWidth = on; }
    bool GetIsPeerColWidth() override { return m_isPeerColWidth; }
    /// -1 at or beyond the peer widths' count.
    double GetPeerColWidth(int column) override;
    bool IsSubBoxLayoutInfo() override { return false; }
    bool IsStep1() override { return false; }
    /// The box's drill label: its height (the box's drill label height) and no extra
    /// length; nothing without a box.
    CDSize GetDrillLabelSize(double width, double &extra) override;
    /// True when the chart's orientation is top to bottom or bottom to top (also without a
    /// chart).
    bool IsNormalOrientation() override;
    CDSize GetDottedLineAreaSize() override;
    /// The vertical alignment of the layout's style; 24 (centre) without one.
    int GetVertAlignment() override;
    int GetMRBColCount() override { return m_mrbColumns; }
    /// The chart's merge-fields setting; false without a chart.
    bool IsMergeFields() override;
    /// The text alignment byte of a label's or field's text style; 0 for anything else.
    int GetAlignment(nsLayoutBox::ITerm *item) override;

    // ILayoutManager: the element made for the item answers (a missing one: nothing)
    CDSize GetItemSize(kvxl6::ILSItem *item, bool &wrapped, double width,
                       ILayoutInfo *request) override;
    double GetItemWidth(kvxl6::ILSItem *item) override;
    double GetItemHeight(kvxl6::ILSItem *item) override;
    void SetItemWidth(kvxl6::ILSItem *item, double width, const CDPoint &origin,
                      ILayoutInfo *request) override;
    void SetItemHeight(kvxl6::ILSItem *item, double height) override;
    void SetItemPos(kvxl6::ILSItem *item, double x, double y) override;
    /// The offsets stay as the caller set them.
    void GetExtrnalOffset(CDPoint &, bool) override {}
    void GetInsideOffset(CDPoint &) override {}
    bool IsPicture(kvxl6::ILSItem *item) override;

    virtual void SetItemRect(kvxl6::ILSItem *item, const CDRect &rect);
    /// Top-left of the element's cell for a box at `boxPosition` whose grid starts at
    /// `textPosition` and whose size is `boxSize`.
    virtual CDPoint GetCellOrigin(const CZTBoxElement *element, const CDPoint &boxPosition,
                                  const CDPoint &textPosition, const CDSize &boxSize);

    // The record
    kvxl6::ILSBoxLayout *GetXBoxLayout() const { return m_layout.Get(); }
    /// Gives back the reference to the prepared layout; the measured grid stays.
    void ReleaseXBoxLayout();
    CZTBox *GetZTBox() const { return m_box; }
    bool IsInitialized() const { return m_initialized; }
    CDSize GetRequestedSize() const { return m_requestedSize; }
    CZTBoxElementList &GetElementList() { return m_elements; }
    int GetRowCount() const { return m_rows; }
    int GetColumnCount() const { return m_columns; }
    int GetAboveRowCount() const { return m_aboveRows; }
    int GetBelowRowCount() const { return m_belowRows; }
    double GetAboveHeight() const { return m_aboveHeight; }
    double GetBelowHeight() const { return m_belowHeight; }
    /// Below left, below right, above left, above right.
    const double (&GetZoneEdgeHeights() const)[4] { return m_zoneEdges; }
    bool HasMergedCells() const { return m_hasMergedCells; }
    bool IsNotConditional() const { return m_notConditional; }
    std::vector<double> &GetPeerColWidths() { return m_peerColWidths; }

    /// Takes `layout` (one reference) and sizes every array from its counts: widths and
    /// heights 0, grid lines `lineSpace` wide, the box size (-1, -1). A top-level layout info
    /// starts numbering its labels again. Marks the layout info initialised.
    void SizeFromLayout(kvxl6::ILSBoxLayout *layout, const CDSize &requested,
                        double lineSpace = 0.0);
    /// Appends an element (owned from now on) in item order.
    void AddElement(CZTBoxElement *element);
    /// The element made for `item`; none when no element was.
    CZTBoxElement *FindElement(const kvxl6::ILSItem *item) const;
    /// Frees the arrays and, when asked, deletes the elements; no longer initialised.
    void Clear(bool deleteElements);

    /// The order the next label or picture of the box takes (then counted on). A sub-box's
    /// labels continue the numbering of the box that holds it.
    virtual short TakeLabelOrder();
    /// The item being edited, one reference held (none: editing ended).
    void SetEditItem(kvxl6::ILSItem *item);
    kvxl6::ILSItem *GetEditItem() const { return m_editItem.Get(); }

private:
    XPtr<kvxl6::ILSBoxLayout> m_layout;
    bool m_initialized = false;
    CDSize m_requestedSize;
    CZTBox *m_box;
    CZTBoxElementList m_elements;
    int m_rows = 0;
    int m_columns = 0;
    int m_aboveRows = 0;
    int m_belowRows = 0;
    int m_mrbColumns = 0;
    std::vector<double> m_columnWidths;
    std::vector<double> m_rowHeights;
    std::vector<double> m_aboveRowHeights;
    std::vector<double> m_belowRowHeights;
    std::vector<double> m_vGridlineWidths;
    std::vector<double> m_hGridlineHeights;
    double m_aboveHeight = 0.0;
    double m_belowHeight = 0.0;
    double m_innerExtraHeight = 0.0;
    double m_zoneEdges[4] = {0.0, 0.0, 0.0, 0.0};
    CDSize m_boxSize{-1.0, -1.0};
    bool m_needWordWrap = false;
    bool m_hasMergedCells = false;
    bool m_isPeerColWidth = false;
    bool m_notConditional = false;
    std::vector<double> m_peerColWidths;
    short m_labelOrder = 0;
    XPtr<kvxl6::ILSItem> m_editItem;
};

} // namespace kvx
