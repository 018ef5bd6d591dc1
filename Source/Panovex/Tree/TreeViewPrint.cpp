// CTreeView's pages: the rows the outline shows, drawn by the tree grid's pages
// (CTreeGridPages), link columns in the link look.

#include "Panovex/Tree/TreeView.h"

namespace kvx {

int CTreeView::PreparePrintPages(QPrinter &printer)
{
    if (m_rows.empty()) {
        m_printPages.Clear();
        return 0;
    }
    return m_printPages.Prepare(
        *this, printer, [this](const QModelIndex &row) { return rowHeight(row); },
        [this](int column) { return IsLinkColumn(column); });
}

bool CTreeView::PrintPreparedPage(QPainter &painter, QPrinter &printer, int index)
{
    return m_printPages.Play(painter, printer, index);
}

void CTreeView::EndPrinting()
{
    m_printPages.Clear();
}

} // namespace kvx
