#pragma once

// CZTBoxNode: the state of a box node (CZTBox, ZTBox.h) and the accessors over it that the
// layout's walks read inline: the content layout, the level, the flags, the sizes, the rare
// state and the measuring state, in the node's packing (ZTBoxLayout_p.h). (The position and
// the adjusted size are the group box's, which the box reads.) Only a CZTBox stands
// on it (its constructor is protected); what a box does with its state is the box's.

#include "Tessarin/Boxes/ZTBoxRareState.h"
#include "Tessarin/Boxes/ZTBoxSizingState.h"
#include "Tessarin/Elements/ZTContentBox.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace kvx {

class CZTBoxLayoutInfo;

class CZTBoxNode : public CZTContentBox
{
public:
    // CZTGroupBox
    int GetLevel() override { return m_level; }
    CDSize GetInnerSize() override { return m_innerSize; }
    bool IsAutoWidth() override { return (GetLayoutFlags() & lfAutoWidth) != 0; }
    bool IsAutoHeight() override { return (GetLayoutFlags() & lfAutoHeight) != 0; }

    // Flags
    bool IsEmpty() const override { return m_empty; }
    void SetEmpty(bool empty) override { m_empty = empty; }
    bool IsTemporary() const override { return m_temporary; }
    void SetTemporary(bool temporary) { m_temporary = temporary; }
    /// The cache lines the walks hint ahead (ZTBoxLayout_p.h).
    inline const void *LayoutStateLine() const;
    inline const void *OwnStateLine() const;
    bool IsDownDrill() const override { return m_downDrill; }
    void SetDownDrill(bool on)
    {
        m_downDrill = on;
        noteMeasuringChanged();
    }
    bool IsUpDrill() const override { return m_upDrill; }
    void SetUpDrill(bool on)
    {
        m_upDrill = on;
        noteMeasuringChanged();
    }
    bool IsSubboxMode() const { return m_subboxMode; }
    void SetSubboxMode(bool on) { m_subboxMode = on; }
    bool IsWrappedFields() const { return m_wrappedFields; }
    void SetWrappedFields(bool on) override { m_wrappedFields = on; }
    bool IsLinkFields() const { return m_linkFields; }
    /// Set while measuring when a field of the box shows a link.
    void SetLinkFields(bool on) override { m_linkFields = on; }
    bool HasCellBorder() const override { return m_cellBorder; }
    void SetCellBorder(bool on) override { m_cellBorder = on; }
    bool IsTruncated() const override { return m_truncated; }
    void ForceFieldsLayout()
    {
        m_fieldsLaidOut = false;
        noteMeasuringChanged();
    }

    // Sizes
    double GetDrillLabelHeight() const { return m_rare ? m_rare->drillLabelHeight : 0.0; }
    void SetDrillLabelHeight(double height) override
    {
        if (m_rare || !isPlainZero(height))
            rare().drillLabelHeight = height;
    }
    CDSize GetDottedLineAreaSize() const override
    {
        return m_rare ? m_rare->dottedLineAreaSize : CDSize();
    }
    CZTBoxLayoutInfo *GetBoxLayoutInfo() const override { return shownLayout(); }
    /// Whether the shown content layout is known to hold no picture field (nor one in a
    /// sub-box of it), as the spatial index found it when it last read the layout's elements:
    /// it reads them no more while this holds. Any change of the shown layout or of a
    /// layout's elements forgets it (NoteContentElementsChanged).
    bool KnownWithoutPictures() const { return m_withoutPictures; }
    void NoteWithoutPictures() { m_withoutPictures = true; }
    /// The shown content layout, or the elements of one of the box's layouts, changed.
    void NoteContentElementsChanged() override { m_withoutPictures = false; }
    bool IsEdgeHighlight() const { return m_rare && m_rare->edgeHighlight; }
    /// While an aux-line end is dragged the box shows its attach points (CZTBoxEdges).
    void HighLightEdge(bool on)
    {
        if (m_rare || on)
            rare().edgeHighlight = on;
    }

    // Record boxes
    /// The record boxes (an empty list shared by every box without any: never changed
    /// through this).
    CZTBoxList &GetMRBChildList() { return hasRare() ? m_rare->records : noRecords(); }

    // Content layouts
    bool IsLaidOut() const { return m_fieldsLaidOut; }
    CZTBoxLayoutInfo *GetMainLayoutInfo() const override { return m_mainLayoutInfo; }
    CZTBoxLayoutInfo *GetAlternateLayoutInfo() const override { return altLayout(); }

protected:
    CZTBoxNode(IElementHost *chart, CZTGroupBox *parent, XChPosition *position, int level)
        : CZTContentBox(chart, parent, position)
        , m_level(level)
    {}
    ~CZTBoxNode() override;

    /// A change of what the box's measuring left (its content, sizes, flags or trace) made
    /// outside a walk down its chart's measuring order: the order no longer passes the box by
    /// (CBoxMeasuringOrder::NoteChanged; ZTBoxMeasureAsTraced.cpp).
    void noteMeasuringChanged()
    {
        if (m_sizing.measureTrace.orderIndex != SZTBoxMeasureTrace::noOrderIndex)
            noteMeasuringChangedInOrder();
    }
    void noteMeasuringChangedInOrder();
    /// The rare state, made at its first use.
    SZTBoxRareState &rare();
    /// Whether the rare state was made: a bit of the element's spare bytes, in the node's
    /// first line, which a virtual call has just read, so that a walk asking a box without
    /// one for its record boxes reads no other line of it.
    static constexpr std::uint8_t rareMade = 1;
    bool hasRare() const { return (m_subclassBytes[0] & rareMade) != 0; }
    /// Which content layout the box shows (m_shownLayout).
    enum EShownLayout : std::uint8_t { slNone, slMain, slAlternate, slOther };
    /// The content layout the box shows: none, its main or alternate one, or another.
    CZTBoxLayoutInfo *shownLayout() const
    {
        switch (m_shownLayout) {
        case slNone:
            return nullptr;
        case slMain:
            return m_mainLayoutInfo;
        case slAlternate:
            return m_rare->altLayoutInfo;
        default:
            return m_rare->otherLayoutInfo;
        }
    }
    /// The content layout measured before (ZTBoxFieldsLayout.h); null without one.
    CZTBoxLayoutInfo *altLayout() const { return m_rare ? m_rare->altLayoutInfo : nullptr; }
    /// The list GetMRBChildList answers for a box without record boxes.
    static CZTBoxList &noRecords();
    /// Zero with its sign bit clear: what the rare state holds without being made.
    static bool isPlainZero(double value) { return value == 0.0 && !std::signbit(value); }

    // The node's packing, line by line: ZTBoxLayout_p.h.
    CZTBoxLayoutInfo *m_mainLayoutInfo = nullptr;
    std::int32_t m_level;
    bool m_empty : 1 = true;
    bool m_temporary : 1 = false;
    bool m_downDrill : 1 = false;
    bool m_upDrill : 1 = false;
    bool m_subboxMode : 1 = false;
    bool m_wrappedFields : 1 = false;
    bool m_linkFields : 1 = false;
    bool m_fixedSize : 1 = false;
    bool m_fieldsLaidOut : 1 = false;
    bool m_marginsKnown : 1 = false;
    bool m_cellBorder : 1 = false;
    bool m_truncated : 1 = false;
    std::uint8_t m_shownLayout : 2 = slNone;
    bool m_tracedSizesApart : 1 = false;
    bool m_withoutPictures : 1 = false;
    std::uint16_t m_marginsIndex = 0;
    std::unique_ptr<SZTBoxRareState> m_rare;
    CDSize m_innerSize;
    SZTBoxSizingState m_sizing;
};

} // namespace kvx
