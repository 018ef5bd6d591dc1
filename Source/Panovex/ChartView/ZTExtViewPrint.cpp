// CZTExtView's print road: the print settings of each kind of printing, the print job that
// prints the render list page by page with its copies (collated or not) under the printing
// dialog, the page set-up of each printable element, the printing of a list of sub-charts, and
// the linked documents that follow.

#include "Panovex/ChartView/ZTExtView.h"

#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "ImageHelper/ZtImgMgr.h"
#include "Panovex/ChartView/Selection.h"
#include "Panovex/Grid/PrintingDialog.h"
#include "Panovex/Printing/LinkDocumentPrinter.h"
#include "Panovex/Printing/PrintDlgEx.h"
#include "Panovex/Printing/PrintFileTarget.h"
#include "Panovex/Printing/PrintLinks.h"
#include "Panovex/Services/ImageDownloadWait.h"
#include "Platform/DateTime/OleDate.h"
#include "Smorvale/Model/XVersion.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Pages/PrintHelper.h"
#include "Tessarin/Pages/PrintSettings.h"
#include "Tessarin/Pages/ZTPrintElem.h"
#include "Tessarin/Views/ViewInfo.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "TessarinEdit/View/ZTPrintPaper.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtPrintSupport/QPrinter>

#include <algorithm>
#include <array>

namespace kvx {

namespace {

/// The three print settings (the print command, a list of sub-charts, publishing), made on
/// first use and shared by every view for the process.
CPrintSettings &extPrintSettingsOf(int kind)
{
    static std::array<CPrintSettings, 3> settings;
    return settings[std::size_t(kind >= 0 && kind < 3 ? kind : 0)];
}
} // namespace

std::unique_ptr<CZTExtView> CZTExtView::CreatePrintView(QWidget *parent)
{
    std::unique_ptr<CZTExtView> view(CreateObject(parent));
    view->setAttribute(Qt::WA_DontShowOnScreen, true);
    view->setGeometry(0, 0, 1, 1);
    view->SetOwnerChart(true);
    view->hide();
    return view;
}

CPrintSettings *CZTExtView::GetPrintSettings(EPrintSettings kind)
{
    return &extPrintSettingsOf(kind == psSubchartList || kind == psPublish ? int(kind) : 0);
}

bool CZTExtView::GetPrintFile(QString &path)
{
    return CPrintFileTarget::AskFile(myAfxGetMainWnd(), path);
}

std::vector<int> CZTExtView::PrintedPages(const CPrintSettings &settings, int pageCount)
{
    std::vector<int> out;
    if (pageCount <= 0)
        return out;
    const int run = settings.m_allPages ? pageCount : settings.GetRealCountPages(pageCount);
    const int copies = std::max(1, settings.m_copies);
    const int outer = settings.m_collate ? copies : run;
    const int inner = settings.m_collate ? run : copies;
    for (int o = 0; o < outer; ++o)
        for (int i = 0; i < inner; ++i) {
            const int j = settings.m_collate ? i + 1 : o + 1;
            const int page = settings.m_allPages ? j : settings.GetRealPageNum(pageCount, j);
            if (page >= 1 && page <= pageCount)
                out.push_back(page);
        }
    return out;
}

void CZTExtView::OnStartPage(QPrinter &printer, int page)
{
    if (IsPublishMode())
        return;
    CZTPrintElem *element = GetRenderElement(page - 1);
    if (!element || element == m_pLastStartedPage)
        return;
    element->GetZTPrintInfo(true);
    if (!CPrintHelper().ResetDCW(printer))
        CZTPrintPaper::PlaceOnLayoutPaper(printer, element);
    m_pLastStartedPage = element;
}

bool CZTExtView::DoPrinting(QPrinter &printer, EPrintSettings kind)
{
    const CPrintSettings &settings = *GetPrintSettings(kind);
    QString target;
    if (settings.m_printToFile || printer.outputFormat() == QPrinter::PdfFormat) {
        target = printer.outputFileName();
        if (target.isEmpty() && !GetPrintFile(target))
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
    }
    FreeZTPrintInfo();
    const int pageCount = GetCountPages();
    const std::vector<int> pages = PrintedPages(settings, pageCount);
    if (pages.empty())
        return false;
    PutLastPrintedTime();
    CPrintFileTarget file(printer, target);
    printer.setCopyCount(1); // the copies are printed here
    const QString title = windowTitle().isEmpty() ? QCoreApplication::applicationName()
                                                  : windowTitle();
    printer.setDocName(title);

    QWidget *mainWindow = myAfxGetMainWnd();
    const bool mainWasEnabled = mainWindow && mainWindow->isEnabled();
    CZTPrintingDialog progress(this);
    progress.SetText(CZTPrintingDialog::idDocument, title);
    file.ShowOn(progress);
    m_pLastStartedPage = nullptr;
    OnStartPage(printer, pages.front());
    QPainter painter;
    if (!painter.begin(&printer)) {
        file.Abandon();
        if (file.HasTarget())
            file.ReportWriteFailure(this, title);
        else
            zt::platform::prompter().Message(this, QStringLiteral("Could not start print job."),
                                             title, zt::platform::MB_OK,
                                             zt::platform::MB_ICONWARNING);
        return false;
    }
    if (mainWindow && mainWindow != this && !isAncestorOf(mainWindow))
        mainWindow->setEnabled(false);
    progress.show();
    bool error = false;
    bool cancelled = false;
    bool first = true;
    for (int page : pages) {
        if (!CZTPrintingDialog::ContinuePrinting()) {
            error = cancelled = true;
            break;
        }
        OnStartPage(printer, page);
        progress.SetText(CZTPrintingDialog::idPage, QStringLiteral("Page %1").arg(page).left(79));
        if (!first && !printer.newPage()) {
            error = true;
            break;
        }
        first = false;
        CPrintInfo info;
        info.m_nCurPage = unsigned(page);
        painter.save();
        OnPrepareDC(painter, &info);
        OnPrint(painter, &info);
        painter.restore();
    }
    if (!error && !CZTPrintingDialog::ContinuePrinting())
        error = cancelled = true;
    if (error)
        printer.abort();
    if (painter.isActive() && !painter.end())
        error = true;
    CZTPrintPaper::Reset87();
    m_pLastStartedPage = nullptr;
    progress.hide();
    if (mainWindow && mainWasEnabled)
        mainWindow->setEnabled(true);
    // The file is written whole or not at all: a cancel or an error leaves the file that was
    // there before as it was. A file that could not be written is never taken for printed.
    const bool printed = file.Finish(!error);
    if (!printed && !cancelled && file.HasTarget())
        file.ReportWriteFailure(this, title);
    return printed;
}

std::vector<XChSubChart *> CZTExtView::PrintedSubCharts() const
{
    std::vector<XChSubChart *> out;
    for (CZTPrintElem *element : RenderElements())
        if (auto *chart = dynamic_cast<CTessarin *>(element))
            if (XChSubChart *subChart = chart->GetXSubChart())
                out.push_back(subChart);
    return out;
}

QString CZTExtView::ChartFolderOf(XChSubChart *subChart)
{
    CDataUnknown *data = subChart ? static_cast<XObj *>(subChart)->AsDataUnknown() : nullptr;
    XProject *project = data ? data->GetProject() : nullptr;
    CDataUnknown *projectData = project ? static_cast<XObj *>(project)->AsDataUnknown() : nullptr;
    auto *own = projectData ? dynamic_cast<CProject *>(projectData) : nullptr;
    QString path;
    if (!own || !own->GetVersion() || !own->GetVersion()->GetVersionText1(path))
        return {};
    // The file the project was opened from or saved as; a title of an unsaved chart is none.
    const QFileInfo file(path);
    return file.isAbsolute() && file.isFile() ? file.absolutePath() : QString();
}

void CZTExtView::DoPrintLinks(const QString &printerName)
{
    const std::vector<XChSubChart *> subCharts = PrintedSubCharts();
    if (subCharts.empty())
        return;
    nmPrintLinks::CLinkDocumentPrinter printer(ChartFolderOf(subCharts.front()), printerName);
    nmPrintLinks::SPrintLinksRun run;
    run.printer = &printer;
    run.parent = myAfxGetMainWnd();
    nmPrintLinks::CollectPrintLinks(subCharts, run);
}

bool CZTExtView::DoPrint(bool direct)
{
    CTessarin *shown = GetTessarin();
    XChart *chart = GetXChart();
    if (!shown || !chart)
        return false;
    CPrintSettings &settings = *GetPrintSettings(psPrint);
    CDataUnknown *data = chart->AsDataUnknown();
    XProject *project = data ? data->GetProject() : nullptr;
    settings.m_linkedDocsAvailable = nmPrintLinks::HasPrintableLinks(project);
    const bool several = !IsOneSubchartChart(chart);
    QPrinter printer(QPrinter::HighResolution);
    if (direct) {
        // The application's printer, not merely the system's default.
        const CPrintHelper helper;
        helper.NamePrinter(printer);
        helper.ResetDCW(printer);
    } else {
        CPrintDlgInfo info;
        CPageSettings page;
        const bool onePage = GetPageSettings(&page) && page.m_fitToPages &&
                             page.m_pagesAcross == 1 && page.m_pagesDown == 1;
        info.Set(CPrintDlgInfo::kFewCharts, IsOneSubchartProject(project) || !several);
        info.Set(CPrintDlgInfo::kFewSubCharts, !several);
        info.Set(CPrintDlgInfo::kOnePage, onePage);
        CPrintDlgEx dialog(&printer, &settings, false, HasPrintableSelection(), true,
                           myAfxGetMainWnd());
        dialog.m_bIncludeNavArrows = false;
        dialog.m_bNavArrowsAllowed = several;
        dialog.SetPrintDlgInfo(info);
        if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
            return false;
        m_bIncludeNavArrows = dialog.m_bIncludeNavArrows;
        settings = dialog.GetPrintSettings();
    }
    return DoPrintEx(printer);
}

bool CZTExtView::DoPrintEx(QPrinter &printer)
{
    const CPrintSettings &settings = *GetPrintSettings(psPrint);
    XChart *chart = GetXChart();
    XChSubChart *subChart = GetXSubChart();
    CDataUnknown *data = chart ? chart->AsDataUnknown() : nullptr;
    XProject *project = data ? data->GetProject() : nullptr;
    XPtr<XProject> selectionCopy; // released after the print view
    std::unique_ptr<CZTExtView> print = CreatePrintView(myAfxGetMainWnd());
    print->m_bIncludeNavArrows = m_bIncludeNavArrows;
    print->m_strSavedTitle = windowTitle();
    print->setWindowTitle(windowTitle());
    std::vector<XChart *> uniform;
    switch (settings.m_printWhat) {
    case CPrintSettings::pwProject:
        print->AddProjectToPrint(project);
        for (XChSubChart *printed : print->PrintedSubCharts()) {
            CSubChart *own = CSubChart::Of(printed);
            XChart *of = own ? own->OwnerChart() : nullptr;
            if (of && IsUniformScaleEnabled(of) &&
                std::find(uniform.begin(), uniform.end(), of) == uniform.end())
                uniform.push_back(of);
        }
        break;
    case CPrintSettings::pwChart:
        print->AddChartToPrint(chart);
        if (IsUniformScaleEnabled(chart))
            uniform.push_back(chart);
        break;
    case CPrintSettings::pwSelection:
        // A copy of the selected objects, in a project of its own, printed whole; no uniform
        // sizing.
        selectionCopy = CopySelectionToPrint();
        if (!selectionCopy)
            return false;
        print->AddProjectToPrint(selectionCopy.Get());
        break;
    default: {
        CTessarin *shown = GetTessarin();
        print->AddSubChartToPrint(subChart, shown && shown->IsBranchMode()
                                                ? shown->GetRootBranchPosition()
                                                : nullptr);
        if (IsUniformScaleEnabled(chart))
            uniform.push_back(chart);
        break;
    }
    }
    for (XChart *sized : uniform) {
        print->AddChartToUniformList(sized);
        print->AdjustChartUniformSizes(sized);
    }
    const bool printed = print->DoPrinting(printer, psPrint);
    if (printed && selectionCopy)
        PutLastPrintedTime(); // the copy has it; the project it was taken from too
    print->ClearUniformList();
    if (printed && settings.m_linkedDocsAvailable && settings.m_printAllLinkedDocs)
        print->DoPrintLinks(printer.outputFormat() == QPrinter::NativeFormat
                                ? printer.printerName()
                                : QString());
    return printed;
}

bool CZTExtView::HasPrintableSelection() const
{
    const CZTSelection *selection = GetSelection();
    return selection && !selection->IsEmpty();
}

XPtr<XProject> CZTExtView::CopySelectionToPrint()
{
    XPtr<XProject> copy;
    if (!HasPrintableSelection())
        return copy;
    CSelection selection(this, nullptr, false);
    XObj *made = nullptr;
    const int result = XCopySelection(&made, &selection);
    CDataUnknown *data = made ? made->AsDataUnknown() : nullptr;
    CProject *project = data ? dynamic_cast<CProject *>(data) : nullptr;
    if (result < 0 || result > 9 || !project) {
        if (made)
            made->Release();
        return copy;
    }
    copy.Attach(project);
    if (zt::IZtImgMgr *images = project->GetImageMgr())
        g_fnWaitForAllImgDownloading(images, nullptr);
    return copy;
}

void CZTExtView::PutLastPrintedTime()
{
    // The project the view shows; a print view, which shows none, the projects it prints.
    std::vector<XProject *> projects;
    auto add = [&projects](XObj *object) {
        CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
        XProject *project = data ? data->GetProject() : nullptr;
        if (project && std::find(projects.begin(), projects.end(), project) == projects.end())
            projects.push_back(project);
    };
    add(GetXChart());
    if (projects.empty())
        for (XChSubChart *subChart : PrintedSubCharts())
            add(subChart);
    const double now = zt::platform::oleDateNow();
    for (XProject *project : projects) {
        CZTEditStep step(project, EZTEditAction::PrintDate, this);
        step.SetPrintDate(now);
    }
}

bool CZTExtView::DoPrintPublish(bool direct)
{
    CPrintSettings &settings = *GetPrintSettings(psPublish);
    QPrinter printer(QPrinter::HighResolution);
    if (direct) {
        const CPrintHelper helper;
        helper.NamePrinter(printer);
        helper.ResetDCW(printer);
    } else {
        QWidget *parent = QApplication::activeWindow();
        CPrintDlgEx dialog(&printer, &settings, true, false, true, parent ? parent : myAfxGetMainWnd());
        dialog.DisableChanges();
        if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
            return false;
        settings = dialog.GetPrintSettings();
    }
    return DoPrinting(printer, psPublish);
}

bool CZTExtView::DoPrintSubcharts(std::vector<XChSubChart *> &subCharts, int direct)
{
    if (subCharts.empty())
        return false;
    for (XChSubChart *subChart : subCharts)
        AddSubChartToPrint(subChart, nullptr);
    CPrintSettings &settings = *GetPrintSettings(psSubchartList);
    QPrinter printer(QPrinter::HighResolution);
    if (!direct) {
        CPrintDlgEx dialog(&printer, &settings, true, false, true, myAfxGetMainWnd());
        if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
            return false;
        settings = dialog.GetPrintSettings();
    }
    CSubChart *first = CSubChart::Of(subCharts.front());
    XChart *chart = first ? first->OwnerChart() : nullptr;
    if (chart && IsUniformScaleEnabled(chart) && !IsOneSubchartChart(chart)) {
        AddChartToUniformList(chart);
        AdjustChartUniformSizes(chart);
        ClearUniformList();
    }
    return DoPrinting(printer, psSubchartList);
}

} // namespace kvx
