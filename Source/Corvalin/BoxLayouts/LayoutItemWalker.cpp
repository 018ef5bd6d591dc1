#include "Corvalin/BoxLayouts/LayoutItemWalker.h"

#include "Smorvale/Model/XBoxLayouts.h"

namespace kvxutils {

namespace layout_item_walker {
/// The first column of the rows above the box and of the rows below it.
constexpr int firstAboveColumn = -4;
constexpr int firstBelowColumn = -2;
} // namespace layout_item_walker

void CLayoutItemWalker::Start(nsLayoutBox::IForm *form)
{
    namespace w = layout_item_walker;
    m_form = form;
    m_row = 0;
    m_index = 0;
    m_column = overColumn;
    m_lastColumn = overColumn;
    if (!form)
        return;
    m_columnCount = form->GetCount(0, false);
    if (form->GetCount(w::firstAboveColumn, true) > 0)
        m_column = w::firstAboveColumn;
    else if (form->GetCount(w::firstBelowColumn, true) > 0)
        m_column = w::firstBelowColumn;
    else if (form->GetCount(0, true) > 0 && m_columnCount > 0)
        m_column = 0;
    else
        return;
    skipFree();
}

int CLayoutItemWalker::rowsOf(int column) const
{
    return m_form->GetCount(column < 0 ? column : 0, true);
}

nsLayoutBox::ICell *CLayoutItemWalker::currentCell() const
{
    return m_form->GetCell(m_row, m_column);
}

bool CLayoutItemWalker::currentIsFree() const
{
    nsLayoutBox::ICell *cell = currentCell();
    return !cell || cell->IsFree() || cell->GetItemCount() <= 0;
}

bool CLayoutItemWalker::advance()
{
    if (IsOver())
        return false;
    ++m_row;
    while (m_row >= rowsOf(m_column)) {
        ++m_column;
        if (m_column >= m_columnCount && m_column >= 0) {
            m_column = overColumn;
            return false;
        }
        m_row = 0;
    }
    m_index = 0;
    return true;
}

void CLayoutItemWalker::skipFree()
{
    while (!IsOver() && currentIsFree())
        advance();
}

kvxl6::ILSItem *CLayoutItemWalker::Next()
{
    // A cell that hands out no item at an index is passed over there: the walk never ends
    // early on it.
    while (!IsOver()) {
        nsLayoutBox::ICell *cell = currentCell();
        nsLayoutBox::ITerm *term = cell ? cell->GetTermAt(m_index) : nullptr;
        const int row = m_row;
        const int column = m_column;
        const int index = m_index;
        ++m_index;
        if (!cell || m_index >= cell->GetItemCount()) {
            advance();
            skipFree();
        }
        if (kvxl6::ILSItem *item = term ? term->GetLSItem() : nullptr) {
            m_lastRow = row;
            m_lastColumn = column;
            m_lastIndex = index;
            return item;
        }
    }
    return nullptr;
}

void CLayoutItemWalker::ResumeIn(nsLayoutBox::IForm *form)
{
    m_form = form;
    m_column = overColumn;
    if (!form || m_lastColumn == overColumn)
        return;
    m_columnCount = form->GetCount(0, false);
    m_row = m_lastRow;
    m_column = m_lastColumn;
    m_index = m_lastIndex;
    m_lastColumn = overColumn;
}

} // namespace kvxutils
