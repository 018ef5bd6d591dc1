#pragma once

// CLayoutItemWalker: the items of a version 6 layout in the order the drawing, the conditions
// and the criteria sweeps agree on: the two columns of the rows above the box (-4, -3), the two
// of the rows below it (-2, -1), then the inner columns from 0; in each column the rows top to
// bottom, in each cell its items in order. Cells that hold no item are passed over. The walker
// holds no reference: the layout must outlive the walk and keep its grid while it runs.

namespace kvxl6 {
class ILSItem;
} // namespace kvxl6

namespace nsLayoutBox {
class ICell;
class IForm;
} // namespace nsLayoutBox

namespace kvxutils {

class CLayoutItemWalker
{
public:
    /// The column that marks a finished walk.
    static constexpr int overColumn = -5;

    CLayoutItemWalker() = default;
    /// Starts on `form` (null: a walk that is over at once).
    explicit CLayoutItemWalker(nsLayoutBox::IForm *form) { Start(form); }

    /// Starts again from the first item of `form`.
    void Start(nsLayoutBox::IForm *form);
    /// The next item, null once the walk is over.
    kvxl6::ILSItem *Next();
    /// Goes on in `form`, a copy of the form walked so far (the same grid, the same items in
    /// each cell): the next Next() hands out the copy's item at the place of the item handed
    /// out last, then the walk goes on from there. Over at once when none was handed out.
    void ResumeIn(nsLayoutBox::IForm *form);
    bool IsOver() const { return m_column == overColumn; }

    int Row() const { return m_row; }
    int Column() const { return m_column; }
    int Index() const { return m_index; }

private:
    int rowsOf(int column) const;
    nsLayoutBox::ICell *currentCell() const;
    bool currentIsFree() const;
    /// To the next cell; false (and over) past the last column.
    bool advance();
    void skipFree();

    nsLayoutBox::IForm *m_form = nullptr;
    int m_row = 0;
    int m_column = overColumn;
    int m_index = 0;
    int m_columnCount = 0;
    /// The place of the item handed out last; column overColumn before the first.
    int m_lastRow = 0;
    int m_lastColumn = overColumn;
    int m_lastIndex = 0;
};

} // namespace kvxutils
