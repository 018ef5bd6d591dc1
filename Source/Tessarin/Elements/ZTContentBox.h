#pragma once

// CZTContentBox: a box as the things drawn in it see it: its content grid (labels, fields,
// pictures, sub-boxes) and the box style that frames it. The grid measures and draws itself
// through this face and never needs the box itself; CZTBox implements it. The face holds no
// state of its own.

#include "Tessarin/Elements/ZTGroupBox.h"

#include <QtCore/QString>

#include <vector>

namespace kvxl6 {
class ILSBoxLayout;
}

namespace kvx {

class CChartStyle;
class CZTBoxLayoutInfo;
class CZTBoxStyle;
class CZTField;
class CZTLabel;
class ILayoutInfo;
class IZTEditView;
class XChSubChart;

class CZTContentBox : public CZTGroupBox
{
public:
    using CZTGroupBox::CZTGroupBox;

    // Position and flags
    bool IsIntermediate() const { return (GetPositionFlags() & zpfIntermediate) != 0; }
    bool IsMultiRecord() const { return (GetPositionFlags() & zpfMultiRecord) != 0; }
    virtual bool IsMRBInnerBox() const { return false; }
    /// The head box of a record box; null for any other box.
    virtual CZTContentBox *GetContentHead() const { return nullptr; }
    /// The record boxes of a multi-record box, in list order (none for any other box).
    virtual std::vector<CZTContentBox *> GetContentRecords() = 0;
    /// The sub-chart the position links to; null without one.
    virtual XChSubChart *GetChildSubChart() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual void SetEmpty(bool empty) = 0;
    virtual bool IsTemporary() const = 0;
    virtual bool IsDownDrill() const = 0;
    virtual bool IsUpDrill() const = 0;
    virtual bool IsTruncated() const = 0;
    virtual void SetWrappedFields(bool on) = 0;
    virtual void SetLinkFields(bool on) = 0;
    virtual bool HasCellBorder() const = 0;
    virtual void SetCellBorder(bool on) = 0;
    /// The fixed size the content keeps to (for a box of an outside layout its record's own).
    virtual bool IsContentFixedSize() = 0;

    // Geometry, in chart inches or, when asked, logical units
    virtual CDRect GetRect(bool logical) const = 0;
    virtual CDRect GetBorderRect(bool logical) const = 0;
    virtual CDRect GetInnerRect(const CDRect *base) = 0;
    virtual void GetBoxAndTextPosition(CDPoint &boxPos, CDSize &boxSize, CDPoint &textPos,
                                       CDSize &textSize) const = 0;
    virtual CDSize GetMinSize(bool withConditionalFormats) = 0;
    virtual void CorrectMargin(int side, double value) = 0;
    virtual CDRect GetFieldRect(CZTLabel *label) = 0;
    virtual void SetDrillLabelHeight(double height) = 0;
    virtual double GetDrillLabelOffset(int side) const = 0;
    virtual void GetDrillLabel(bool up, const CChartStyle &style, QString &first,
                               QString &second) const = 0;
    virtual CDSize GetDottedLineAreaSize() const = 0;
    virtual double GetControlStringSize(bool symbolOnly) const = 0;
    virtual CDSize GetSymbolRectSize(int type) const = 0;

    // Content layouts and drawing
    /// The box's content layout's elements change (made, added or cleared): a box that knew
    /// what they show forgets it.
    virtual void NoteContentElementsChanged() {}
    virtual CZTBoxLayoutInfo *GetBoxLayoutInfo() const = 0;
    virtual CZTBoxLayoutInfo *GetMainLayoutInfo() const = 0;
    virtual CZTBoxLayoutInfo *GetAlternateLayoutInfo() const = 0;
    virtual void FieldsLayout(ILayoutInfo *info, CDSize &size, kvxl6::ILSBoxLayout *layout,
                              const std::vector<double> *peerWidths) = 0;
    virtual void SetEditLayout(IZTEditView *view, CZTField *field, const CDRect &editRect,
                               bool begin, kvxl6::ILSBoxLayout *layout) = 0;
    virtual const CZTBoxStyle &PaintStyle() const = 0;
};

} // namespace kvx
