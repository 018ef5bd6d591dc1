#pragma once
// IGridTextStyleHolder: what the owner of a grid tells the HTML writer of its cells: the text
// style of a cell, whether a cell holds text a spreadsheet must not read as a number or a
// date, a cell's own background colour, and the release of each style the writer asked for.

namespace kvx {

class CTextStyle;

class IGridTextStyleHolder
{
public:
    virtual ~IGridTextStyleHolder() = default;
    /// The cell's text style, or null.
    virtual CTextStyle *GetCellTextStyle(long row, long column) = 0;
    virtual bool IsTextCell(long row, long column, bool withHeader) = 0;
    /// The cell's own background colour (0x00BBGGRR); false when it has none.
    virtual bool GetCellBkColor(long row, long column, unsigned long &colour) = 0;
    /// Called once for each distinct style at the end of every row.
    virtual void ReleaseTextStyle(CTextStyle *style) = 0;
};

} // namespace kvx
