// The Sub-charts palette's tree printed as text: the print dialog through the prompter, the
// pages cut by the page of the printer the user chose, one line a node, a print to a file
// written beside the file and put in its place when whole. Every failure answers false.

#include "Panovex/SubCharts/ChartsViewCtrl.h"

#include "Panovex/Grid/GridPrintDialogPort.h"
#include "Panovex/Printing/PrintFileTarget.h"
#include "Panovex/SubCharts/SubChartTexts.h"
#include "Panovex/SubCharts/TreePrintPage.h"
#include "Platform/Prompter/Prompter.h"
#include "Tessarin/Pages/PrintDataHolder.h"
#include "Tessarin/Pages/PrintHelper.h"

#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>

namespace kvx {
namespace {

namespace st = nmSubChartText;

} // namespace

bool CChartsViewCtrl::DoPrint(const QString &documentName)
{
    const QString text = TreeText();
    if (text.isEmpty())
        return false;
    // Without a printer the print dialog prints to a PDF file; a host without the print
    // dialog cannot print at all, and says so.
    IGridPrintDialog *dialog = IGridPrintDialog::Installed();
    if (!dialog) {
        zt::platform::numberedMessage(st::kNoPrinter, this, subChartString(st::kNoPrinter),
                                      subChartString(st::kCaption), zt::platform::MB_OK,
                                      zt::platform::MB_ICONERROR);
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    CPrintDataHolder *holder = CPrintDataHolder::Application();
    IGridPrintDialog::CRequest request;
    request.device = CPrintHelper::GetPrintCopy(holder ? holder->GetPrintData() : nullptr);
    request.parent = window();
    const IGridPrintDialog::EAnswer answer = dialog->Run(request, printer);
    if (answer == IGridPrintDialog::EAnswer::Cancel)
        return true;
    if (holder && request.device)
        holder->SetPrintData(std::move(request.device));
    if (answer == IGridPrintDialog::EAnswer::CloseOnly)
        return true;

    const QStringList lines = CTreePrintPage::LinesOf(text);
    if (lines.isEmpty())
        return false;
    // The page of the printer that prints, in screen pixels.
    const int resolution = std::max(printer.resolution(), 1);
    const QRect page = printer.pageLayout().paintRectPixels(resolution);
    const int screen = GetDesctopResX() > 0 ? GetDesctopResX() : 96;
    const int height = int(page.height() / (double(resolution) / screen));
    const auto cuts = CTreePrintPage::CutPages(int(lines.size()), height);
    if (cuts.empty() || cuts.back().second != int(lines.size()) - 1)
        return false; // a page that holds no line: nothing printed, and no success claimed

    printer.setDocName(documentName.isEmpty() ? subChartString(st::kTreeDocument) : documentName);
    printer.setCopyCount(std::max(1, request.settings.m_copies));
    CPrintFileTarget target(printer, printer.outputFormat() == QPrinter::PdfFormat
                                         ? printer.outputFileName()
                                         : QString());
    QPainter painter;
    if (!painter.begin(&printer)) {
        target.Abandon();
        return false;
    }
    bool printed = true;
    for (std::size_t at = 0; at < cuts.size() && printed; ++at) {
        if (at > 0 && !printer.newPage()) {
            printed = false;
            break;
        }
        CTreePrintPage sheet(&lines, cuts[at].first, cuts[at].second, screen);
        printed = sheet.Print(painter, resolution, page.width());
    }
    if (!printed)
        printer.abort();
    painter.end();
    if (!target.Finish(printed)) {
        if (printed && target.HasTarget())
            target.ReportWriteFailure(this, subChartString(st::kCaption));
        return false;
    }
    return printed;
}

} // namespace kvx
