#pragma once
// ITextReceiver: what the directory grid reports to its owner and asks of it: a label typed
// into a row, a change of the selection (heard once the grid has finished with the input that
// made it), the rows shown, the Format and "Use Original Label" commands of its menu, whether
// a cell is a label cell whose label can be reset, and the text style and row colour a cell is
// drawn with.

#include <QtCore/QString>

namespace kvx {

class CTextStyle;

class ITextReceiver
{
public:
    /// Stores `text` as the label of row `row`; false when there is no such row.
    virtual bool ReceiveText(int row, const QString &text) = 0;
    virtual void OnSelChange() = 0;
    virtual int GetRowsCount() = 0;
    virtual int GetColsCount() { return 2; }
    /// Opens the format sheet for the selected cells.
    virtual bool SetFormat() = 0;
    /// Whether (row, col) is a label cell of a shown row; when it is, the row is remembered as
    /// the target of the next ResetLabel.
    virtual bool CanResetLabel(int row, int col) = 0;
    /// Gives the remembered row its field's name back as its label.
    virtual void ResetLabel() = 0;
    /// The text style of cell (row, col) and, in `rowColour` when given, the fill of its row;
    /// null for a cell without a style.
    virtual CTextStyle *GetTextStyle(long row, long col, unsigned long *rowColour, bool) = 0;

protected:
    ~ITextReceiver() = default;
};

} // namespace kvx
