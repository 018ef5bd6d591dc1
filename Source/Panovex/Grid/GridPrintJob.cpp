#include "Panovex/Grid/GridPrintJob.h"

#include "Panovex/Grid/GridPrintDialogPort.h"
#include "Panovex/Grid/PrintingDialog.h"
#include "Platform/Prompter/Prompter.h"
#include "Tessarin/Pages/PrintDataHolder.h"
#include "Tessarin/Pages/PrintHelper.h"
#include "Tessarin/Pages/PrinterDevice.h"
#include "Tessarin/Pages/PrintSettings.h"

#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace kvx {

namespace {

IGridPrintDialog *gridPrintDialogInstalled = nullptr;

/// Enables the window disabled while printing again when the run ends, however it ends.
struct CGridPrintDisabled
{
    QWidget *window;
    explicit CGridPrintDisabled(QWidget *w)
        : window(w && w->isEnabled() ? w : nullptr)
    {
        if (window)
            window->setEnabled(false);
    }
    ~CGridPrintDisabled()
    {
        if (window)
            window->setEnabled(true);
    }
};

} // namespace

IGridPrintDialog *IGridPrintDialog::Install(IGridPrintDialog *dialog)
{
    IGridPrintDialog *before = gridPrintDialogInstalled;
    gridPrintDialogInstalled = dialog;
    return before;
}

IGridPrintDialog *IGridPrintDialog::Installed()
{
    return gridPrintDialogInstalled;
}

int CGridPrintJob::DoPrintDoc(IGridPrintable &grid, CPrintSettings &settings, bool showDialog,
                              QPrinter &printer)
{
    const QString title = grid.PrintTitle();
    if (showDialog) {
        IGridPrintDialog *dialog = IGridPrintDialog::Installed();
        if (!dialog)
            return 0;
        CPrintDataHolder *holder = CPrintDataHolder::Application();
        IGridPrintDialog::CRequest request;
        request.settings = settings;
        request.device = CPrintHelper::GetPrintCopy(holder ? holder->GetPrintData() : nullptr);
        request.parent = grid.PrintWindow() ? grid.PrintWindow()->window() : nullptr;
        const IGridPrintDialog::EAnswer answer = dialog->Run(request, printer);
        if (answer == IGridPrintDialog::EAnswer::Cancel)
            return 0;
        settings = request.settings;
        if (holder && request.device)
            holder->SetPrintData(std::move(request.device));
        if (answer == IGridPrintDialog::EAnswer::CloseOnly)
            return 0;
    }
    // The copies are drawn here, so the printer itself makes one.
    printer.setCopyCount(1);
    printer.setDocName(title);

    const int pageCount = grid.PreparePrintPages(printer);
    if (pageCount < 1)
        return 0;

    int result = 1;
    {
        CGridPrintDisabled disabled(grid.PrintWindow());
        CZTPrintingDialog progress(grid.PrintWindow());
        progress.SetText(CZTPrintingDialog::idDocument, title);
        progress.SetText(CZTPrintingDialog::idPrinter, printer.printerName());
        progress.SetText(CZTPrintingDialog::idPort,
                         QObject::tr("on %1")
                             .arg(printer.outputFileName().isEmpty() ? printer.printerName()
                                                                     : printer.outputFileName()));
        progress.show();

        QPainter painter;
        if (!painter.begin(&printer)) {
            progress.hide();
            grid.EndPrinting();
            zt::platform::prompter().Message(grid.PrintWindow(),
                                             QObject::tr("Failed to start printing."), title,
                                             zt::platform::MB_OK, zt::platform::MB_ICONERROR);
            return 0;
        }

        const int copies = std::max(1, settings.m_copies);
        const int pages = settings.GetRealCountPages(pageCount);
        // Collated: the range once per copy; uncollated: each page its copies in turn.
        const int outer = settings.m_collate ? copies : pages;
        const int inner = settings.m_collate ? pages : copies;
        bool error = false;
        bool first = true;
        for (int o = 0; o < outer && !error; ++o) {
            for (int i = 0; i < inner && !error; ++i) {
                const int j = settings.m_collate ? i + 1 : o + 1;
                const int index = settings.GetRealPageNum(pageCount, j) - 1;
                if (index < 0)
                    continue;
                progress.SetText(CZTPrintingDialog::idPage,
                                 QObject::tr("Page %1").arg(index + 1).left(79));
                if (!first && !printer.newPage()) {
                    error = true;
                    break;
                }
                first = false;
                // A page the printer refuses ends the job; a print queue that restarts a job
                // is the queue's own business here, so no page is retried.
                if (!grid.PrintPreparedPage(painter, printer, index))
                    error = true;
                else if (!CZTPrintingDialog::ContinuePrinting())
                    error = true;
            }
        }
        if (error) {
            printer.abort();
            result = 0;
        }
        painter.end();
        progress.hide();
        grid.EndPrinting();
    }
    return result;
}

} // namespace kvx
