#include "Panovex/Printing/FilePrint.h"

#include "Panovex/Grid/PrintingDialog.h"
#include "Panovex/Printing/PrintFileTarget.h"
#include "Panovex/Printing/PrintableView.h"
#include "Platform/Prompter/Prompter.h"
#include "Tessarin/Pages/PrintHelper.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace kvx {

namespace {

/// The job's title: the view's document's, else the text of the nearest window holding the
/// view that has one (its frame), else the program's name.
QString filePrintTitle(IPrintableView &view)
{
    QString title = view.PrintDocTitle();
    for (QWidget *window = view.PrintWindow(); title.isEmpty() && window;
         window = window->parentWidget())
        title = window->windowTitle();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

} // namespace

bool doMFCFilePrint(IPrintableView &view, bool direct)
{
    QPrinter printer(QPrinter::HighResolution);
    CPrintHelper().ResetDCW(printer);
    return doMFCFilePrint(view, printer, direct);
}

bool doMFCFilePrint(IPrintableView &view, QPrinter &printer, bool direct)
{
    CFilePrintInfo info;
    info.m_pPrinter = &printer;
    info.m_bDirect = direct;
    if (!view.OnPreparePrinting(info))
        return false;
    info.m_nMinPage = std::max(1u, info.m_nMinPage);
    info.m_nMaxPage = std::max(info.m_nMinPage, info.m_nMaxPage);
    QWidget *owner = view.PrintWindow();
    if (!direct) {
        QPrintDialog dialog(&printer, owner);
        dialog.setMinMax(int(info.m_nMinPage), int(info.m_nMaxPage));
        dialog.setOptions(QAbstractPrintDialog::PrintPageRange |
                          QAbstractPrintDialog::PrintToFile |
                          QAbstractPrintDialog::PrintShowPageSize);
        if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
            return false;
    }
    // The range the printer names, inside the view's pages; all of them without one.
    info.m_nFromPage = info.m_nMinPage;
    info.m_nToPage = info.m_nMaxPage;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        // A range that starts past the view's pages prints nothing.
        if (unsigned(printer.fromPage()) > info.m_nMaxPage)
            return false;
        info.m_nFromPage = std::max(unsigned(printer.fromPage()), info.m_nMinPage);
        info.m_nToPage = std::clamp(unsigned(std::max(printer.toPage(), printer.fromPage())),
                                    info.m_nFromPage, info.m_nMaxPage);
    }

    QString target;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        target = printer.outputFileName();
        if (target.isEmpty() && !CPrintFileTarget::AskFile(owner, target))
            return false;
    }
    CPrintFileTarget file(printer, target);
    const QString title = filePrintTitle(view);
    printer.setDocName(title);

    view.OnBeginPrinting(printer, info);
    QWidget *mainWindow = owner ? owner->window() : nullptr;
    if (mainWindow == owner)
        mainWindow = nullptr;
    const bool mainWasEnabled = mainWindow && mainWindow->isEnabled();
    CZTPrintingDialog progress(owner);
    progress.SetText(CZTPrintingDialog::idDocument, title);
    file.ShowOn(progress);
    QPainter painter;
    if (!painter.begin(&printer)) {
        view.OnEndPrinting(printer, info);
        file.Abandon();
        if (file.HasTarget())
            file.ReportWriteFailure(owner, title);
        else
            zt::platform::prompter().Message(owner, QStringLiteral("Could not start print job."),
                                             title, zt::platform::MB_OK,
                                             zt::platform::MB_ICONWARNING);
        return false;
    }
    if (mainWindow)
        mainWindow->setEnabled(false);
    progress.show();

    bool error = false;
    bool cancelled = false;
    bool first = true;
    // The last page may come down while the pages print; the run never passes it.
    for (unsigned page = info.m_nFromPage; page <= std::min(info.m_nToPage, info.m_nMaxPage);
         ++page) {
        info.m_nCurPage = page;
        if (!info.m_bContinuePrinting)
            break;
        progress.SetText(CZTPrintingDialog::idPage,
                         QStringLiteral("Page %1").arg(page).left(79));
        if (!first && !printer.newPage()) {
            error = true;
            break;
        }
        first = false;
        info.m_rectDraw = QRect(QPoint(0, 0), QSize(printer.width(), printer.height()));
        painter.save();
        view.OnPrint(painter, info);
        painter.restore();
        if (!CZTPrintingDialog::ContinuePrinting()) {
            error = cancelled = true;
            break;
        }
    }
    if (error)
        printer.abort();
    if (painter.isActive() && !painter.end())
        error = true;
    if (mainWindow && mainWasEnabled)
        mainWindow->setEnabled(true);
    view.OnEndPrinting(printer, info);
    progress.hide();
    const bool printed = file.Finish(!error);
    if (!printed && !cancelled && file.HasTarget())
        file.ReportWriteFailure(owner, title);
    return printed;
}

} // namespace kvx
