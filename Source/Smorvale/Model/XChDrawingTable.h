#pragma once

// XChDrawingTable and XChDrawingTableItem: a grid of text cells that a box drawing can show,
// as the chart library reads it and moves its rows and columns.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CDrawingTableItemStyle;
class CDrawingTableStyle;
class CLineStyle;
class CShadowStyle;
class CTextStyle;
class XVariant;

class XChDrawingTableItem : public virtual XObj
{
public:
    /// The cell's content type, text, field definition and background (members asked for).
    virtual bool GetStyle(CDrawingTableItemStyle &style) = 0;
    /// The cell's text; with `resolve`, references to the chart's constants are replaced by
    /// their values.
    virtual void GetText(XVariant &out, bool resolve) = 0;
    virtual bool GetShadowStyle(CShadowStyle &style) = 0;
    virtual bool GetTextStyle(CTextStyle &style) = 0;
};

class XChDrawingTable : public virtual XObj
{
public:
    /// Counts and sizes of the grid (members asked for).
    virtual bool GetStyle(CDrawingTableStyle &style) = 0;
    /// The grid lines.
    virtual bool GetLineStyle(CLineStyle &style) = 0;
    /// The cell at that row and column.
    virtual bool GetCell(int row, int column, XPtr<XChDrawingTableItem> *out) = 0;
    /// Moves a column (a row) to another index; the others in between shift by one.
    virtual void MoveColumn(int from, int to) = 0;
    virtual void MoveRow(int from, int to) = 0;
};

} // namespace kvx
