// CTreeView's pages: the rows the outline shows, drawn by the tree grid's pages
// (CTreeGridPages), each column and its header cell in its field's fonts, colours and
// alignments (link columns in the link look), the rows and the header row as high as on
// screen. While the pages are prepared a progress
// window shows the page being made; its Cancel stops the preparation, which then counts as
// cancelled: no page is kept, nothing is printed or previewed.

#include "Panovex/Tree/TreeView.h"

#include "Panovex/Grid/PrintingDialog.h"
#include "Panovex/Tree/TreeTexts.h"

#include <QtGui/QGuiApplication>

namespace kvx {

int CTreeView::PreparePrintPages(QPrinter &printer)
{
    // The progress window lets events through: a preparation asked for meanwhile (a preview
    // repainting) makes no pages of its own.
    if (m_preparing)
        return 0;
    m_printPages.Clear();
    if (m_rows.empty())
        return 0;
    m_preparing = true;
    CZTPrintingDialog progress(this);
    progress.setObjectName(QLatin1String(kPreparingObjectName));
    progress.SetText(CZTPrintingDialog::idDocument, nmTreeText::treeString(nmTreeText::kCaption));
    progress.show();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const int pages = m_printPages.Prepare(
        *this, printer, [this](const QModelIndex &row) { return rowHeight(row); },
        [this](int column, bool header, QFont &font, QColor &colour, Qt::Alignment &alignment) {
            alignment = ColumnAlignment(column, header);
            return header ? HeaderLook(column, font, colour) : ColumnLook(column, font, colour);
        },
        [&progress](int page, int count) {
            progress.SetText(CZTPrintingDialog::idPage,
                             nmTreeText::treeString(nmTreeText::kPreparingPage)
                                 .arg(page + 1)
                                 .arg(count));
            return CZTPrintingDialog::ContinuePrinting();
        });
    QGuiApplication::restoreOverrideCursor();
    progress.hide();
    m_preparing = false;
    return pages;
}

bool CTreeView::PreparationCancelled() const
{
    return m_printPages.Cancelled();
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
