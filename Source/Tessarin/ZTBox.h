#pragma once

// CZTBox: the node that paints a box for its position (every visible box of a chart is one),
// with its level (1 for the top box, one more than the nearest box above otherwise), its
// record boxes when its position is a multi-record position (held in its own list, not
// children of the tree), and the sizes and flags its layout and drawing keep.
// CZTMRBInnerBox is one record box of a multi-record box.

#include "Tessarin/ZTGroupBox.h"

namespace kvx {

class CZTBoxLayoutInfo;
class CZTMRBInnerBox;
class XChSubChart;

class CZTBox : public CZTGroupBox
{
public:
    CZTBox(CTessarin *chart, CZTGroupBox *parent, XChPosition *position, int level);
    ~CZTBox() override;

    // CZTElement
    int GetType() override { return zteBox; }
    QString GetName() override;

    // CZTGroupBox
    int GetLevel() override { return m_level; }
    CDSize GetInnerSize() override { return m_innerSize; }
    void SetAdjustedSize(CDSize size) override { m_adjustedSize = size; }
    using CZTGroupBox::SetAdjustedSize;
    bool IsAutoWidth() override { return (GetLayoutFlags() & lfAutoWidth) != 0; }
    bool IsAutoHeight() override { return (GetLayoutFlags() & lfAutoHeight) != 0; }
    /// Collapses or expands the position's branch as one undoable command.
    void SetCollapsed(bool collapsed) override;
    bool IsGroup() const override { return false; }
    CZTBox *AsBox() override { return this; }

    // Layout answers of the element (ZTBoxLayoutAnswers.cpp)
    /// The least size of the position's layout; an automatic width or height the engine
    /// dropped counts 0. Read with the conditional formats when asked.
    virtual CDSize GetMinSize(bool withConditionalFormats);
    /// The widest the position's layout lets the box grow.
    virtual double GetMaxSize(bool withConditionalFormats);
    /// The position's layout locks the box (option bit 21, conditional formats applied).
    bool IsLockedBox() override;
    /// The demote level the engine stored on the parent; 0 without a parent.
    int GetBoxDemote() const;

    virtual bool IsRecAutoWidth() { return (GetPositionFlags() & zpfRecAutoWidth) != 0; }
    virtual bool IsRecAutoHeight() { return (GetPositionFlags() & zpfRecAutoHeight) != 0; }
    virtual bool IsMRBInnerBox() const { return false; }
    virtual bool GetFFConnectorPts() { return false; }
    using CZTGroupBox::GetNextObject;
    using CZTGroupBox::GetPrevObject;
    /// The next or previous box in chart order (record boxes left out).
    virtual CZTElement *GetNextObject(bool skipIntermediate)
    {
        return GetNextBox(skipIntermediate, false);
    }
    virtual CZTElement *GetPrevObject(bool skipIntermediate)
    {
        return GetPrevBox(skipIntermediate, false);
    }

    // Travel between boxes
    /// The box before or after this one in chart order, wrapping past the chart's end once
    /// (this box itself when no other qualifies): a hit position, not intermediate when
    /// `skipIntermediate`. A record box without `includeRecordBoxes` travels from its head box.
    CZTBox *GetPrevBox(bool skipIntermediate, bool includeRecordBoxes);
    CZTBox *GetNextBox(bool skipIntermediate, bool includeRecordBoxes);
    /// The first box below this one (past co-boxes and groups); null for none.
    CZTBox *GetFirstChild(bool skipIntermediate);
    /// The nearest box before or after this one in chart order on the same level; no wrapping.
    CZTBox *GetPrevSameLevel(bool skipIntermediate);
    CZTBox *GetNextSameLevel(bool skipIntermediate);
    /// The children that are plain group boxes.
    int GetChildGroupCount();
    /// Appends the nodes of the position's assistants, in their order.
    void GetAssistants(CZTGroupBoxList &list);
    /// Appends this box and its siblings that are boxes and not intermediate; answers whether
    /// the list holds any element afterwards.
    bool GetGroupBoxList(CZTElementList &list);

    // Position queries (false without a position)
    bool IsIntermediate() const { return (GetPositionFlags() & zpfIntermediate) != 0; }
    bool IsClone() const { return (GetPositionFlags() & zpfClone) != 0; }
    bool IsAssistant() const { return GetPositionKind() == zpkAssistant; }
    bool IsHitPosition() const;
    bool IsMultiRecord() const { return (GetPositionFlags() & zpfMultiRecord) != 0; }
    /// The chart's uniform box settings; false and -1.0 without a chart.
    bool IsUniformBoxSize() const;
    bool IsUniformBoxMaxWidth() const;
    double GetUniformBoxMaxWidth() const;
    /// Both sides of the adjusted size at most 0.1 inch.
    bool IsSmallBox() const;
    static std::uint32_t InvertColor(std::uint32_t color) { return ~color & 0xFFFFFFu; }
    QString GetToolTip() const { return {}; }
    /// The sub-chart the position links to (the model keeps it); null without one.
    XChSubChart *GetChildSubChart() const;

    // Flags
    bool IsEmpty() const { return m_empty; }
    void SetEmpty(bool empty) { m_empty = empty; }
    bool IsTemporary() const { return m_temporary; }
    void SetTemporary(bool temporary) { m_temporary = temporary; }
    bool IsDownDrill() const { return m_downDrill; }
    void SetDownDrill(bool on) { m_downDrill = on; }
    bool IsUpDrill() const { return m_upDrill; }
    void SetUpDrill(bool on) { m_upDrill = on; }
    bool IsSubboxMode() const { return m_subboxMode; }
    void SetSubboxMode(bool on) { m_subboxMode = on; }
    bool IsWrappedFields() const { return m_wrappedFields; }
    bool IsLinkFields() const { return m_linkFields; }
    bool IsFixedSize() const;
    bool HasCellBorder() const { return m_cellBorder; }
    void SetCellBorder(bool on) { m_cellBorder = on; }
    bool IsTruncated() const { return m_truncated; }
    void ForceFieldsLayout() { m_fieldsLaidOut = false; }

    // Sizes
    CDSize GetAdjustedSize() const { return m_adjustedSize; }
    CDRect GetDefMargins() const { return m_margins; }
    double GetDrillLabelHeight() const { return m_drillLabelHeight; }
    void SetDrillLabelHeight(double height) { m_drillLabelHeight = height; }
    CDSize GetDottedLineAreaSize() const { return m_dottedLineAreaSize; }
    CZTBoxLayoutInfo *GetBoxLayoutInfo() const { return m_layoutInfo; }
    /// The content layout the box shows; its maker keeps it (not owned by the box).
    void SetBoxLayoutInfo(CZTBoxLayoutInfo *info) { m_layoutInfo = info; }

    // Record boxes
    CZTBoxList &GetMRBChildList() { return m_mrbChildren; }
    /// Makes the record box of `record` (parent pointer `parent`, in no child list).
    CZTMRBInnerBox *AddMRBBox(CTessarin *chart, CZTGroupBox *parent, XChPosition *record,
                              int level);
    /// Deletes the first record box equal to `box`; one not in the list is ignored.
    void DeleteMRBBox(CZTBox *box);

protected:
    void detachOwned(std::vector<CZTGroupBox *> &out) override;

private:
    /// The box the chart-order travel starts from.
    CZTBox *navigationReference(bool includeRecordBoxes);

private:
    bool m_empty = true;
    bool m_temporary = false;
    bool m_downDrill = false;
    bool m_upDrill = false;
    bool m_subboxMode = false;
    bool m_wrappedFields = false;
    bool m_linkFields = false;
    bool m_edgeHighlight = false;
    bool m_fixedSize = false;
    bool m_fieldsLaidOut = false;
    bool m_marginsKnown = false;
    bool m_cellBorder = false;
    bool m_truncated = false;
    std::int32_t m_level;
    CDSize m_innerSize;
    CDSize m_naturalSize;
    CZTBoxLayoutInfo *m_layoutInfo = nullptr;
    CZTBoxLayoutInfo *m_cachedLayoutInfos[2] = {nullptr, nullptr};
    CDSize m_fieldsLayoutSize;
    CZTBoxList m_mrbChildren{true};
    CDRect m_margins;
    double m_drillLabelHeight = 0.0;
    CDSize m_dottedLineAreaSize;
};

class CZTMRBInnerBox : public CZTBox
{
public:
    CZTMRBInnerBox(CTessarin *chart, CZTGroupBox *parent, XChPosition *record, int level,
                   CZTBox *head);

    bool IsMRBInnerBox() const override { return true; }
    CZTBox *GetMRBHeadBox() const { return m_head; }
    /// A child of its own first; else one of the head box's, deleted through the head box.
    bool DeleteChild(CZTGroupBox *child) override;

private:
    CZTBox *m_head;
};

} // namespace kvx
