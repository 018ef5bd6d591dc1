#pragma once

// CZTBox: the node that paints a box for its position (every visible box of a chart is one),
// with its level (1 for the top box, one more than the nearest box above otherwise), its
// record boxes when its position is a multi-record position (held in its own list, not
// children of the tree), and the sizes and flags its layout and drawing keep. A record box of
// a multi-record box is a CZTMRBInnerBox (ZTMRBInnerBox.h). Its state and the accessors the
// layout's walks read inline are its node's (CZTBoxNode, ZTBoxNode.h).

#include "Smorvale/Model/XPtr.h"
#include "Tessarin/Boxes/ZTBoxNode.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <vector>

namespace kvxl6 {
class ILSBoxLayout;
}

namespace kvx {

class CBoxStyle;
class CChartStyle;
class CViewInfo;
class CZTBoxDotReport;
class CZTBoxEditLayout;
class CZTBoxFieldHits;
class CZTBoxFieldsLayout;
class CZTBoxPainter;
class CZTBoxPlainMeasure;
class CZTBoxRects;
class CZTBoxSizing;
class CZTBoxPaintKeep;
class CZTBoxStyle;
class CZTBoxSymbolGeometry;
class CZTComment;
class CBoxHitTestInfo;
class CSelectionInfo;
class CZTField;
class CZTLabel;
class CZTMRBInnerBox;
class CLayoutInfo;
class IZTEditView;
class ILayoutInfo;
class XChSubChart;
struct SZTTracedChart;

class CZTBox : public CZTBoxNode
{
    friend class CZTBoxDotReport;
    friend class CZTBoxEditLayout;
    friend class CZTBoxFieldHits;
    friend class CZTBoxFieldsLayout;
    friend class CZTBoxPainter;
    friend class CZTBoxPlainMeasure;
    friend class CZTBoxRects;
    friend class CZTBoxSizing;
    friend class CZTBoxSymbolGeometry;

public:
    CZTBox(IElementHost *chart, CZTGroupBox *parent, XChPosition *position, int level);
    ~CZTBox() override;

    // CZTElement
    int GetType() override { return zteBox; }
    QString GetName() override;

    /// Collapses or expands the position's branch as one undoable command.
    void SetCollapsed(bool collapsed) override;
    bool IsGroup() const override { return false; }
    CZTBox *AsBox() override { return this; }

    // Layout answers of the element (ZTBoxLayoutAnswers.cpp)
    /// The least size of the position's layout (an automatic side the engine dropped: 0).
    CDSize GetMinSize(bool withConditionalFormats) override;
    /// The widest the position's layout lets the box grow.
    virtual double GetMaxSize(bool withConditionalFormats);
    /// The position's layout locks the box (option bit 21, conditional formats applied).
    bool IsLockedBox() override;

    bool VisitRecordBoxes(RecordBoxVisit visit, void *data, bool backwards) override;
    using CZTGroupBox::GetNextObject;
    using CZTGroupBox::GetPrevObject;
    /// The next or previous box in chart order, record boxes left out (CZTBoxNavigation).
    virtual CZTElement *GetNextObject(bool skipIntermediate);
    virtual CZTElement *GetPrevObject(bool skipIntermediate);

    // Position queries (false without a position)
    bool IsClone() const { return (GetPositionFlags() & zpfClone) != 0; }
    bool IsAssistant() const { return GetPositionKind() == zpkAssistant; }
    bool IsHitPosition() const;
    QString GetToolTip() const { return {}; }
    /// The sub-chart the position links to (the model keeps it); null without one.
    XChSubChart *GetChildSubChart() const override;

    // Sizes (the node's accessors: ZTBoxNode.h)
    void SetAdjustedSize(CDSize size) final { m_adjustedSize = size; }
    using CZTGroupBox::SetAdjustedSize;
    CDSize GetAdjustedSize() const { return m_adjustedSize; }
    bool IsFixedSize() const;
    bool IsContentFixedSize() override { return IsFixedSize(); }
    virtual CDRect GetDefMargins() const { return keptMargins(); }
    /// The content layout the box shows; its maker keeps it (not owned by the box).
    void SetBoxLayoutInfo(CZTBoxLayoutInfo *info)
    {
        setShownLayout(info);
        noteMeasuringChanged();
    }

    // Geometry (ZTBoxGeometry.cpp): chart inches, or logical units when asked (ABStoLP).
    /// Symbol types of the symbol row.
    enum ESymbolType : int { stCollapse = 0, stDotReport = 1, stDrill = 2 };
    /// Where the symbols, drill arrows and drill labels lie (ZTBoxSymbolGeometry.h).
    CZTBoxSymbolGeometry SymbolGeometry() const;
    /// Its other rectangles and points and its small-box answers (ZTBoxRects.h).
    CZTBoxRects Rects() const;
    /// From the position point to the position point plus the adjusted size.
    CDRect GetRect(bool logical) const override;
    /// GetRect less the bands above and below the frame (the current layout info's heights).
    CDRect GetBorderRect(bool logical) const override;
    /// What the box paints: the layout rectangle grown by its shadow and its drill arrows.
    CDRect GetDrawRect() override;
    /// The texts of the down (or `up`) drill label: the linked sub-chart's name or number.
    void GetDrillLabel(bool up, const CChartStyle &style, QString &first,
                       QString &second) const override;
    /// The margins, read once: the content layout's, the position's own layout winning.
    virtual CDRect GetMargins();
    /// One margin: 0 left, 1 top, 2 right, 3 bottom; any other side 0.
    virtual double GetMargin(int side);
    /// Raises margin `side` to `value` when that is larger; other sides are ignored.
    void CorrectMargin(int side, double value) override;
    /// The position's whole box style (conditional formats applied); defaults without one.
    using CZTGroupBox::GetBoxStyle;
    virtual void GetBoxStyle(CBoxStyle &style) const;
    /// The text area inside the frame and margins of `base` (null: the border rectangle).
    CDRect GetInnerRect(const CDRect *base) override;
    /// The inverse of GetInnerRect.
    CDRect GetOuterRect(const CDRect &inner);
    void GetBoxAndTextPosition(CDPoint &boxPos, CDSize &boxSize, CDPoint &textPos,
                               CDSize &textSize) const override;
    /// 1/18 inch where a drill label on `side` keeps off the box edge, else 0.
    double GetDrillLabelOffset(int side) const override;

    // Dotted reports and the symbol row (ZTBoxDotReport.cpp; the ring: CZTBoxDottedRing).
    CZTBoxDotReport DotReport();
    /// Shown, not intermediate, ring-marked, with another ring member not intermediate.
    bool IsDotReport() override;
    /// The symbol row's height with its list's (`symbolOnly`: the symbol's height).
    double GetControlStringSize(bool symbolOnly) const override;
    /// Both heights of GetControlStringSize in one question: `row` the row's with its list's,
    /// `symbol` the symbol's; `shown` (may be null): CZTBoxSymbolGeometry::IsControlString(false).
    void GetControlStringSizes(double &row, double &symbol, bool *shown) const;
    /// The same for a box of the chart whose answers the measuring walk asked once (`walk`),
    /// whose dotted-report test gave `dotReport`: the chart's settings are not asked.
    void GetControlStringSizes(double &row, double &symbol, bool &shown, const SZTTracedChart &walk,
                               bool dotReport) const;
    /// The symbol's unzoomed size in inches at the screen's resolution.
    CDSize GetSymbolRectSize(int type) const override;

    // Painting (ZTBoxRender.cpp). How the box draws its parts is CZTBoxPainter's.
    CZTBoxPainter Painter();
    /// Whether a comment (a drawing of kind 7) is bound to the position.
    bool HasComment() const;
    /// The chart's balloon of the position's first comment; null without one.
    CZTComment *GetComment() const;

    // Hit testing and selection (ZTBoxHitTest.cpp), in chart inches, right and bottom open.
    /// In the box rectangle; a co-box only on its visible collapse symbol.
    bool PtIn(CDPoint point, CViewInfo *viewInfo) override;
    /// Both corners of the box rectangle lie in `rect`.
    bool InRect(CDRect rect, CViewInfo *viewInfo) override;
    int PtInSelector(CDPoint point, CViewInfo *viewInfo) override;
    /// The resize handle (1 to 8, else 0) under the point, of the box or its picture `field`.
    int PtInSelector(CDPoint point, CViewInfo *viewInfo, CZTField **field);
    /// The caller's CBoxHitTestInfo naming the part under the point.
    CElHitTestInfo *CreateElHitTestInfo(CDPoint point, EHitTestType type,
                                        CViewInfo *viewInfo) override;
    /// The label or field under a point, where the fields begin (ZTBoxFieldHits.h).
    CZTBoxFieldHits FieldHits();
    /// The rectangle of `label`: its cell origin moved by the label's origin, its text size.
    CDRect GetFieldRect(CZTLabel *label) override;
    /// The selection frame: the box rectangle, or the whole-box mark of records selected.
    bool GetSelInfo(CSelectionInfo &info) override;

    /// The box has a position and it is a hit position.
    bool IsSelectable() override;

    // Record boxes
    std::vector<CZTContentBox *> GetContentRecords() override;
    /// Makes the record box of `record` (parent pointer `parent`, in no child list).
    CZTMRBInnerBox *AddMRBBox(IElementHost *chart, CZTGroupBox *parent, XChPosition *record,
                              int level);
    /// Deletes the first record box equal to `box`; one not in the list is ignored.
    void DeleteMRBBox(CZTBox *box);

    // Sizing (ZTBoxSizing.cpp; the content layouts the box keeps: ZTBoxFieldsLayout.h).
    using CZTGroupBox::Layout;
    /// Measures the box for `info` (none: a plain measure; nothing for an external-only one).
    void Layout(CLayoutInfo *info) override;
    void FitToLevel(CLayoutInfo &info, bool heightPass) override;
    bool TakesPeerColumns() override;
    void RaisePeerColumns(std::vector<double> &widest) override;
    void TakePeerColumns(const std::vector<double> &widths, CLayoutInfo *info) override;
    /// Lays out the content through CZTBoxFieldsLayout::Run.
    void FieldsLayout(ILayoutInfo *info, CDSize &size, kvxl6::ILSBoxLayout *layout,
                      const std::vector<double> *peerWidths) override;
    /// The content layouts the box keeps and their release (ZTBoxFieldsLayout.h).
    CZTBoxFieldsLayout FieldsLayouts();
    /// The sizing steps around the box's measuring (ZTBoxSizing.h).
    CZTBoxSizing Sizing();

    // Editing in place (ZTBoxEditLayout.h): the box keeps its text size and place meanwhile.
    CZTBoxEditLayout EditLayout();
    virtual void SetInitialLayout(IZTEditView *view, bool begin, CZTElement **element);
    void SetEditLayout(IZTEditView *view, CZTField *field, const CDRect &editRect, bool begin,
                       kvxl6::ILSBoxLayout *layout) override;
    /// The box's own style as drawing reads it, kept for a paint epoch (ZTBoxPaintKeep.h).
    const CZTBoxStyle &PaintStyle() const override;

protected:
    void detachOwned(std::vector<CZTGroupBox *> &out) override;
    void renderOwn(zt::gfx::Canvas *graphics, CViewInfo *viewInfo) override;
    bool rendersChildren(const CViewInfo *viewInfo) const override;
    void renderClose(zt::gfx::Canvas *graphics, CViewInfo *viewInfo) override;

private:
    /// The box's own position and adjusted size, whatever a record box answers for its rect.
    CDRect layoutRect() const { return CDRect(m_point, m_adjustedSize); }
    /// IsDotReport of a box with a position whose flag word is `flags` (ZTBoxDotReport.cpp).
    bool isDotReportOf(std::uint32_t flags);
    /// The content's margins inside the outline, less the symbol row, each at least a point.
    CDRect contentMargins();
    /// The same with the symbol row's height (its list's with it) known: `symbolRow`.
    CDRect contentMargins(double symbolRow);
    /// What the painting keeps (in the rare state), made at its first use.
    CZTBoxPaintKeep &paintKeep() const;
    /// Shows `info`: what its own layouts hold at the time, or another layout.
    void setShownLayout(CZTBoxLayoutInfo *info);
    inline void setAltLayout(CZTBoxLayoutInfo *info);
    /// The margins the box keeps (the plain zero ones before they are known).
    const CDRect &keptMargins() const;
    void keepMargins(const CDRect &margins);
    inline void setDottedLineAreaSize(CDSize size);

    // The measuring trace's sizes, kept apart from the box's own once those move (the inline
    // ones in ZTBoxLayout_p.h, which the box's own sources include).
    inline const CDSize &tracedInnerSize() const;
    inline const CDSize &tracedOuterSize() const;
    inline bool tracedSizesOwn() const;
    void keepTracedSizesApart(const CDSize &inner, const CDSize &outer);
    void setTracedSizes(const CDSize &inner, const CDSize &outer);
    inline void moveInnerSize(const CDSize &size);
    inline void moveOuterSize(const CDSize &size);
};

} // namespace kvx
