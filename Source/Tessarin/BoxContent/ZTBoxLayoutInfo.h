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
#include "Tessarin/BoxContent/ZTBoxElementList.h"
#include "Tessarin/Elements/ZTContentBox.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace kvxl6 {
class ILSBoxLayout;
}

namespace zt::gfx {
class Canvas;
}

namespace kvx {

class CBoxStyle;
class CExtBorderList;
class CTextStyle;
class CViewInfo;
class CZTBoxElement;
class CZTSubBox;

class CZTBoxLayoutInfo : public ILayoutManager
{
public:
    /// Width both zones add beside their halves, and the extra heights a non-empty zone
    /// adds (inches).
    static constexpr double addExternalWidth = 5.0 / 72.0;
    static constexpr double addBelowHeight = 1.0 / 18.0;
    static constexpr double addAboveHeight = 1.0 / 72.0;

    /// The content layout of `box` (may be none: a layout measured on its own).
    explicit CZTBoxLayoutInfo(CZTContentBox *box = nullptr);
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
    /// The size of the label beside the box's drill arrow (its texts in the chart's text
    /// style, with the label's offset from the box) and the drill arrow's width; the box keeps
    /// the label's height. (0, 0) and 0 without a chart or a drill (ZTBoxLayoutDrill.cpp).
    CDSize GetDrillLabelSize(double width, double &drillWidth) override;
    /// The size of a drill label's `text` in `style`, wrapped within `width` (at least its
    /// widest word) when the style wraps; at least the height of a line.
    static CDSize GetTextSize(const QString &text, double width, const CTextStyle &style);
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
    /// Items keep the place the width pass gave them.
    void SetItemPos(kvxl6::ILSItem *, double, double) override {}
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
    CZTContentBox *GetContentBox() const { return m_box; }
    CZTBox *GetZTBox() const { return m_box ? m_box->AsBox() : nullptr; }
    bool IsInitialized() const { return m_initialized; }
    CDSize GetRequestedSize() const { return m_requestedSize; }
    CZTBoxElementList &GetElementList() { return m_elements; }
    int GetRowCount() const { return m_rows; }
    int GetColumnCount() const { return m_columns; }
    int GetAboveRowCount() const { return m_aboveRows; }
    int GetBelowRowCount() const { return m_belowRows; }
    double GetAboveHeight() const { return m_aboveHeight; }
    double GetBelowHeight() const { return m_belowHeight; }
    /// Asks the memory system for the line(s) of the two heights (a hint: no effect on any
    /// value).
    void PrefetchBorderHeights() const
    {
        __builtin_prefetch(&m_aboveHeight);
        __builtin_prefetch(&m_belowHeight);
    }
    /// Below left, below right, above left, above right.
    const double (&GetZoneEdgeHeights() const)[4] { return m_zoneEdges; }
    /// The height of the run of empty cells at the top of the zone above the box (its right
    /// half for `rightSide`, else its left), and at the bottom of the zone below it.
    double GetAboveExtraDisplacement(bool rightSide) const
    {
        return m_zoneEdges[rightSide ? 3 : 2];
    }
    double GetBelowExtraDisplacement(bool rightSide) const
    {
        return m_zoneEdges[rightSide ? 1 : 0];
    }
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

    // Building, placing and drawing the content (ZTBoxLayoutInit.cpp, ZTBoxLayoutCells.cpp,
    // ZTBoxLayoutRender.cpp)
    /// Makes the elements of `layout` prepared for `box` (again when `request` asks to clear
    /// them, when there is no request or no layout yet; kept and measured again otherwise),
    /// gathers the gaps and margins the cell borders need and measures the content for
    /// `size` (its width raised to the box's minimum for an empty box, or for a peer-width
    /// first stage). A main layout info numbers its labels from 0 again.
    void Init6(ILayoutInfo *request, CZTContentBox *box, kvxl6::ILSBoxLayout *layout, CDSize &size);
    /// The cell borders of every element: border widths, the gaps between cells widened for
    /// them, the box's margins raised for the borders on its outline.
    void GetItemBorders();
    /// The room between rows (`horizontal`) or columns that a grid line of `lineStyle` takes:
    /// 2/72 or 4/72 inch for no line (5), else the line width and that room.
    static double GetLineSpace(int lineStyle, bool horizontal);
    /// Whether `item` shows a picture: a picture item, a picture field or a picture label.
    bool IsPictureItem(kvxl6::ILSItem *item) const;
    CZTBoxElement *Find(const kvxl6::ILSItem *item) const { return FindElement(item); }
    /// The first sub-box among the elements; none.
    CZTSubBox *GetSubBox() const;
    /// Box width and inside height as the layouter left them.
    CDSize GetSize() const { return m_boxSize; }
    void SetExtraTop(double top) { m_extraTop = top; }
    double GetExtraTop() const { return m_extraTop; }
    /// Top-left of grid cell (row, column) from the grid's own origin; cells beyond the
    /// counts add only the columns and rows that exist.
    CDPoint GetCellOrigin(int row, int column) const;
    CDPoint GetCellOriginFromZero(const CZTBoxElement *element) const;
    /// The size of the element's cell, spans counted inside the grid; (0, 0) without one.
    CDSize GetCellSize(const CZTBoxElement *element, const CDSize &boxSize) const;
    /// The height of the element's row (in the grid's last row with the symbol row's).
    double GetCellHeight(const CZTBoxElement *element) const;
    /// Every sub-box computes its cell origin again when next asked.
    void ClearInitCellOrigin();
    /// The elements in their cells, clipped to the box when it is truncated, then the grid.
    void Render(zt::gfx::Canvas *canvas, CViewInfo *view);
    /// The cell borders inside the box's frame.
    virtual void DrawGrid(zt::gfx::Canvas *canvas, CViewInfo *view);
    /// The borders of every bordered element; those on the outline go along the outline.
    void DrawCellBorders(zt::gfx::Canvas *canvas, CViewInfo *view, const CDRect &grid);
    /// The four side styles (none for a missing side) and the rectangle of the element's
    /// cell border; sides on the box outline (margins ignored) go into `list` instead, merged
    /// per style, and set `outer`. False for an element without border or not a label of
    /// the grid. `styles` holds the read styles for as long as `list` is drawn.
    bool PrepareCellBorderStyles(CZTBoxElement *element, const CDRect &grid, CBoxStyle *styles,
                                 const CBoxStyle *sides[4], CDRect &cell, bool &outer,
                                 CExtBorderList &list);

    /// The order the next label or picture of the box takes (then counted on). A sub-box's
    /// labels continue the numbering of the box that holds it.
    virtual short TakeLabelOrder();
    /// The item being edited, one reference held (none: editing ended).
    void SetEditItem(kvxl6::ILSItem *item);
    kvxl6::ILSItem *GetEditItem() const { return m_editItem.Get(); }

    /// Values of the box changed but nothing its elements are made from (ZTBoxValuesKeep.cpp):
    /// whether the elements made from `layout` (the prepared layout this info holds) stand as
    /// a making for the box's position now would make them: no sub-box, every field showing
    /// the position's field object of its definition (a stand-in of the box's design look
    /// where it holds no format), no peer widths, nothing under edit.
    bool ElementsHoldAfterValues(const kvxl6::ILSBoxLayout *layout);
    /// Marks the layout as kept through a step of values (`on`): it waits to be taken again for
    /// a laying out of its box (IsKeptForValues, till TakenForValues), and while the box's
    /// measuring lasts every Init6 measures its elements again instead of making them anew
    /// (the box's emptiness read again from its fields' texts). Off: made anew as before.
    /// `run`: the layout run since which the model moved by values alone, for which the fields
    /// keep what they measured (0: nothing kept; looks that read values keep nothing).
    void KeepElementsForValues(bool on, std::uint32_t run = 0)
    {
        m_keptForValues = on;
        m_keepElements = on;
        m_keptMeasuringRun = on ? run : 0;
    }
    std::uint32_t KeptMeasuringRun() const { return m_keepElements ? m_keptMeasuringRun : 0; }
    void TakenForValues() { m_keptForValues = false; }
    bool IsKeptForValues() const { return m_keptForValues; }
    bool KeepsElements() const { return m_keepElements; }

private:
    /// The layout's elements change: `box` (its own or the one measured) forgets what it
    /// knew of their pictures (CZTBox::KnownWithoutPictures).
    static void noteElementsChanged(CZTContentBox *box);
    /// Every width and height 0 again, the gaps the room of no grid line.
    void resetGrid();
    /// Whether the layout sizes its columns itself (no stored width used).
    bool sizesItself() const;
    /// The cell borders of the elements for layout run `run`: measured once per run while the
    /// elements are kept (their items and styles do not change within a run), the gaps and
    /// the box's margins and cell-border flag given again from what was measured.
    void itemBordersForRun(std::uint32_t run, bool keptElements = false);
    /// One element per item of the layout, in cell order; fields of a layout that does not
    /// size itself (`autoSize` false) or of a box of fixed size are cut where allowed.
    void makeElements(ILayoutInfo *request, bool autoSize);
    /// Init6 over kept elements: what a new layout info starts with besides its elements,
    /// and the box's emptiness read again from its fields (ZTBoxValuesKeep.cpp).
    void noteKeptValues();
    /// The cell origin of a grid cell from `textPosition`.
    CDPoint gridCellOrigin(int row, int column, const CDPoint &textPosition) const;

    XPtr<kvxl6::ILSBoxLayout> m_layout;
    bool m_initialized = false;
    CDSize m_requestedSize;
    CZTContentBox *m_box;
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
    double m_extraTop = 0.0;
    double m_zoneEdges[4] = {0.0, 0.0, 0.0, 0.0};
    CDSize m_boxSize{-1.0, -1.0};
    bool m_needWordWrap = false;
    bool m_hasMergedCells = false;
    bool m_isPeerColWidth = false;
    bool m_notConditional = false;
    std::vector<double> m_peerColWidths;
    /// The layout run the kept cell borders were measured in (0: none kept), the gaps they
    /// left, the box margins they raised (side, width) and whether any border was found.
    std::uint32_t m_bordersRun = 0;
    std::vector<double> m_bordersVGridlines;
    std::vector<double> m_bordersHGridlines;
    std::vector<std::pair<int, double>> m_bordersMargins;
    bool m_bordersCellBorder = false;
    /// Whether the kept cell borders were measured for the elements held now (the items'
    /// looks, which no step of values changes, give them): elements kept through values take
    /// them again whatever the run.
    bool m_bordersOfElements = false;
    short m_labelOrder = 0;
    XPtr<kvxl6::ILSItem> m_editItem;
    bool m_keptForValues = false;
    bool m_keepElements = false;
    std::uint32_t m_keptMeasuringRun = 0;
};

} // namespace kvx
