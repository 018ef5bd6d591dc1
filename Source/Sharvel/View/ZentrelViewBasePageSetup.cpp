// CZentrelViewBase's page setup: the dialog over the view's page settings, the printer it
// worked on handed whole to the application, the settings stored into the chart's main
// sub-chart, and the print or the preview the dialog asked for.

#include "Sharvel/View/ZentrelViewBase.h"

#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/App/ChartFileCheck.h"
#include "Panovex/PageSetup/PageSetupDlg.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Pages/PrintDataHolder.h"
#include "Tessarin/Pages/PrinterDevice.h"

#include <QtCore/QMetaObject>
#include <QtGui/QGuiApplication>

namespace kvx {

namespace {

/// The wait cursor while the settings are stored.
class CPageSetupWaitCursor
{
public:
    CPageSetupWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CPageSetupWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    CPageSetupWaitCursor(const CPageSetupWaitCursor &) = delete;
    CPageSetupWaitCursor &operator=(const CPageSetupWaitCursor &) = delete;
};

/// The main sub-chart of the view's chart; none without one.
XPtr<XChSubChart> pageSetupMainSubChart(XChart *chart)
{
    XPtr<XChSubChart> main;
    if (!chart || !chart->GetChartSubChart(&main))
        main.Release();
    return main;
}

} // namespace

void CZentrelViewBase::OnFilePrintSetup()
{
    if (QWidget *main = myAfxGetMainWnd())
        main->update();
    const unsigned result = DoFilePageSetup(true);
    if (result != unsigned(CPageSetupDlg::kPrintResult) &&
        result != unsigned(CPageSetupDlg::kPreviewResult))
        return;
    // The print or the preview runs once the command that showed the dialog has ended.
    // A view gone meanwhile drops the call with it.
    QMetaObject::invokeMethod(
        this,
        [this, result] {
            if (result == unsigned(CPageSetupDlg::kPrintResult))
                DoPrint(false);
            else
                DoFilePrintPreview();
        },
        Qt::QueuedConnection);
}

unsigned CZentrelViewBase::DoFilePageSetup(bool full)
{
    CPageSettings settings;
    GetPageSettings(&settings);
    XChartApp *app = getXChartApp();
    const int pageSet = GetHostKind(app) == 3 ? kReaderPageSet : kPageSet;
    QWidget *main = myAfxGetMainWnd();
    CPageSetupDlg dialog(&settings, pageSet, main);
    if (!full)
        dialog.ShowButtons(kReducedButtons);
    const int result = dialog.DoModal();
    if (main)
        main->update();
    if (result != 1 && result != CPageSetupDlg::kPrintResult &&
        result != CPageSetupDlg::kPreviewResult)
        return 0; // the dialog's printer copy goes with the dialog
    CPageSetupWaitCursor wait;
    // The application takes the whole printer the dialog worked on, its name with its
    // settings; the printer it had goes.
    if (IPrintDataHolder *holder = app ? app->getIPrintDataHolder() : nullptr)
        if (std::unique_ptr<IPrinterDevice> device = dialog.TakeDevice())
            holder->SetPrintData(std::move(device));
    if (GetTessarin()) {
        XPtr<XChSubChart> subChart = pageSetupMainSubChart(GetXChart());
        if (CSubChart *own = CSubChart::Of(subChart.Get())) {
            XPropAuto<CSubChartStyleProp> style(CPageSettings::StyleMembers);
            own->GetSubChartStyle(style);
            CPageSettings *edited = dialog.getPageSettings();
            edited->UpdateMargins();
            edited->WriteToSubChartStyle(style);
            ChangePageSettings(subChart.Get(), &style, dialog.IsApplyToProject());
        }
    }
    if (result == 1)
        DoUpdatePrintPreview();
    return unsigned(result);
}

void CZentrelViewBase::DoUpdatePageSetupFromDevmode()
{
    if (!GetTessarin())
        return;
    XPtr<XChSubChart> subChart = pageSetupMainSubChart(GetXChart());
    CSubChart *own = CSubChart::Of(subChart.Get());
    if (!own)
        return;
    XPropAuto<CSubChartStyleProp> style(CPageSettings::StyleMembers);
    own->GetSubChartStyle(style);
    // Read with the printer's facts and written back: the settings as this printer takes them.
    CPageSettings settings;
    settings.ReadFromSubChartStyle(style, false, nullptr);
    settings.WriteToSubChartStyle(style);
    ChangePageSettings(subChart.Get(), &style, false);
}

} // namespace kvx
