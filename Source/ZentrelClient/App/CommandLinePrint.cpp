#include "ZentrelClient/App/CommandLinePrint.h"

#include "Panovex/ChartView/ZTExtView.h"
#include "Platform/Prompter/Prompter.h"
#include "Tessarin/Pages/PrintHelper.h"
#include "Tessarin/Pages/QtPrinterDevice.h"
#include "ZentrelClient/App/ZentrelApp.h"
#include "ZentrelClient/Document/ZTDocTemplate.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/BatchStrings.h"
#include "ZentrelClient/Texts/ClientStrings.h"

#include <QtCore/QFileInfo>
#include <QtPrintSupport/QPrinter>

#include <memory>

namespace kvx {
namespace {

/// The chart view of the document's first frame that has one; null for none.
CZTExtView *commandLinePrintView(CZentrelDoc &document)
{
    for (CChildFrame *frame : document.CollectChildFrames()) {
        if (auto *view = frame ? dynamic_cast<CZTExtView *>(frame->GetActiveView()) : nullptr)
            return view;
    }
    return nullptr;
}

} // namespace

CCommandLinePrint::CCommandLinePrint(CZentrelApp &app)
    : m_app(app)
{}

CCommandLinePrint::EPrinted CCommandLinePrint::Print(const QString &path, const QString &printer,
                                                     const QString &port, bool replace)
{
    if (!m_app.GetDocTemplate())
        return EPrinted::Failed;
    if (path.isEmpty()) {
        Report(nmClientText::kNoFileToPrint, clientString(nmClientText::kNoFileToPrint));
        return EPrinted::Failed;
    }
    if (printer == QLatin1String(kPdfPrinter))
        return PrintToPdf(path, port, replace);
    return PrintOnPrinter(path, printer);
}

CCommandLinePrint::EPrinted CCommandLinePrint::PrintOnPrinter(const QString &path,
                                                              const QString &printer)
{
    // The printer first: without one the file is not even opened.
    std::unique_ptr<IPrinterDevice> former;
    if (!printer.isEmpty()) {
        auto named = std::make_unique<CQtPrinterDevice>(printer);
        if (!named->IsAvailable()) {
            Report(nmClientText::kPrinterNotFound, clientString(nmClientText::kPrinterNotFound).arg(printer, path));
            return EPrinted::Failed;
        }
        former = CPrintHelper::GetAppPrintCopy();
        m_app.SetPrintData(std::move(named));
    } else {
        const auto *own = dynamic_cast<const CQtPrinterDevice *>(m_app.GetPrintData());
        if (!own || !own->IsAvailable()) {
            Report(nmClientText::kNoPrinter, clientString(nmClientText::kNoPrinter).arg(path));
            return EPrinted::Failed;
        }
    }
    const bool printed = PrintOpened(path, [](CZTExtView &view) { return view.DoPrint(true); });
    if (former)
        m_app.SetPrintData(std::move(former));
    return printed ? EPrinted::Printed : EPrinted::Failed;
}

CCommandLinePrint::EPrinted CCommandLinePrint::PrintToPdf(const QString &path, const QString &pdf,
                                                          bool replace)
{
    if (pdf.isEmpty()) {
        Report(nmBatchText::kPdfWithoutFile, nmBatchText::batchString(nmBatchText::kPdfWithoutFile).arg(path));
        return EPrinted::Failed;
    }
    const QString target = QFileInfo(pdf).absoluteFilePath();
    if (QFileInfo::exists(target) && !replace) {
        Report(nmBatchText::kPrintFileKept, nmBatchText::batchString(nmBatchText::kPrintFileKept).arg(target));
        return EPrinted::FileKept;
    }
    const QFileInfo folder(QFileInfo(target).absolutePath());
    if (!folder.isDir() || !folder.isWritable()) {
        Report(nmBatchText::kPrintFileNotWritable, nmBatchText::batchString(nmBatchText::kPrintFileNotWritable).arg(target, path));
        return EPrinted::NotWritable;
    }
    const bool printed = PrintOpened(path, [&target](CZTExtView &view) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        return view.DoPrintEx(printer);
    });
    return printed ? EPrinted::Printed : EPrinted::Failed;
}

bool CCommandLinePrint::PrintOpened(const QString &path,
                                    const std::function<bool(CZTExtView &)> &print)
{
    CZTDocTemplate *documents = m_app.GetDocTemplate();
    const bool wasOpen = documents->FindDocument(path) != nullptr;
    auto *document = dynamic_cast<CZentrelDoc *>(m_app.OpenDocumentFile(path));
    if (!document)
        return false; // the document said why
    bool printed = false;
    if (CZTExtView *view = commandLinePrintView(*document)) {
        // As the print command: a layout change made while printing is one step.
        CZTTransaction step(&document->GetModel(), QStringLiteral(" "));
        printed = print(*view);
    }
    if (!printed)
        Report(nmClientText::kPrintFailed, clientString(nmClientText::kPrintFailed).arg(path));
    if (!wasOpen)
        documents->CloseDocument(document);
    return printed;
}

void CCommandLinePrint::Report(std::uint32_t number, const QString &text) const
{
    zt::platform::numberedMessage(number, m_app.GetMainWnd(), text,
                                  clientString(nmClientText::kAppTitle), zt::platform::MB_OK,
                                  zt::platform::MB_ICONERROR);
}

} // namespace kvx
