#include "Panovex/Grid/GridPrintPreview.h"

#include "Panovex/Grid/GridPrintJob.h"
#include "Platform/Prompter/Prompter.h"

#include <QtGui/QPainter>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QWidget>

namespace kvx {

int CGridPrintPreview::PaintPages(IGridPrintable &grid, QPrinter &printer)
{
    const int pages = grid.PreparePrintPages(printer);
    if (pages < 1)
        return 0;
    QPainter painter;
    if (!painter.begin(&printer)) {
        grid.EndPrinting();
        return 0;
    }
    int drawn = 0;
    for (int index = 0; index < pages; ++index) {
        if (index > 0 && !printer.newPage())
            break;
        if (!grid.PrintPreparedPage(painter, printer, index))
            break;
        ++drawn;
    }
    painter.end();
    grid.EndPrinting();
    return drawn;
}

bool CGridPrintPreview::Run(IGridPrintable &grid, QPrinter &printer)
{
    // Nothing to show: no window (the grid's pages are let go again).
    const int pages = grid.PreparePrintPages(printer);
    grid.EndPrinting();
    if (pages < 1)
        return false;
    printer.setDocName(grid.PrintTitle());
    QWidget *parent = grid.PrintWindow() ? grid.PrintWindow()->window() : nullptr;
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QLatin1String(kObjectName));
    preview.setWindowTitle(grid.PrintTitle());
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&grid](QPrinter *target) {
                         if (target)
                             PaintPages(grid, *target);
                     });
    zt::platform::prompter().RunModal(&preview);
    return true;
}

} // namespace kvx
