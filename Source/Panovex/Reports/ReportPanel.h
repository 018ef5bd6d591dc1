#pragma once
// CReportPanel: the docked Reports panel (id 102) of the main window. It shows one report of
// the project of the active chart view at a time as a read-only grid (CReportCtrl) over that
// view's chart: a strip at the top lists the chart's reports (hidden ones left out, predefined
// ones as "[Zentrel] name") and holds the display-mode button (dynamic, selection only,
// orphans, entire chart, all records; limit to sub-chart); a toolbar prints, previews, sets up
// the page, copies and sends the report to a spreadsheet, and asks the report manager to
// manage the reports or edit the current one. Without a visible report a link offers to
// create one ("No reports defined" in a reading host).
//
// The panel follows the application as an observer: the active view's selection tells which
// project, chart and boxes to show; a model change refills the list or the grid only when it
// concerns them; a closed document clears everything. Choosing a report makes it the chart's
// current report: one "Select report" step of the document, through the report manager
// (which runs it as a named step of the document's model); without a manager the step is the
// project's own edit step. Showing or hiding the grid after a burst of notices is posted and
// done once, with the last request.

#include "Panovex/Notify/NotifyElement.h"
#include "Panovex/Panels/IReportManager.h"
#include "Panovex/Panels/ZTPalette.h"
#include "Panovex/Panels/ZTPanelBaseWnd.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QPoint>

#include <cstdint>

class QComboBox;
class QMenu;

namespace Report {
class CReportCtrl;
}

namespace kvx {

namespace nmZTUI::ToolBar {
class CZTStaticToolBar;
}

class CCommandLink;
class CRepComboDlg;
class CXARObjList;
class CZTView;
class XChart;
class IMapedFieldsEdit;
class XChartApp;
class XChReport;
class XChSubChart;
class XCommand;
class XProject;

class CReportPanel final : public CZTPanelBaseWnd,
                           public INotifyElement,
                           public CZTPalette,
                           public IReportPanel
{
public:
    static constexpr unsigned kPaletteId = 102;
    static constexpr int kHelpTopic = 177;
    static constexpr int kPageSetupHelp = 247;
    static constexpr int kLinkId = 13027;
    /// The panel's commands.
    enum ECommand : std::uint32_t {
        cmdPrint = 12179,
        cmdCopy = 12180,
        cmdSendToExcel = 12181,
        cmdPrintPreview = 12597,
        cmdModeDynamic = 12707,
        cmdModeOrphans = 12709,
        cmdModeEntireChart = 12710,
        cmdModeAllRecords = 12711,
        cmdLimitToSubChart = 12712,
        cmdModeSelectionOnly = 12713,
        cmdManageReports = 12826,
        cmdSelectAll = 12829,
        cmdPageSetup = 12830,
        cmdEditReport = 12888,
        cmdCreateReport = 13027,
        cmdIdentifyFields = 13255,
        cmdHelp = 140,
    };
    /// The command groups whose enabling CanDoAction decides.
    enum EAction : int {
        eaPrint = 0,
        eaPrintPreview = 1,
        eaPageSetup = 2,
        eaIdentifyFields = 3,
        eaEditReport = 4,
        eaManageReports = 5,
        eaCopy = 6,
        eaSendToExcel = 7,
    };

    /// `reports` the main program's report manager (may be null: the panel then makes its
    /// step on the project itself); the panel holds a reference on it.
    CReportPanel(IPaletteManager *manager, IReportManager *reports);
    ~CReportPanel() override;

    /// Makes the panel's windows inside `parent` and joins `app`'s observers.
    bool doCreate(XChartApp *app, QWidget *parent);

    QComboBox *GetCombo() const;
    bool ContainsReports() const;
    XProject *GetXProject() const { return m_project; }
    XChart *GetChart() override { return m_chart.Get(); }
    QWidget *PanelWindow() override { return this; }
    QWidget *GetReportCtrl() const;
    Report::CReportCtrl *Grid() const { return m_grid; }
    CRepComboDlg *Strip() const { return m_strip; }
    CCommandLink *Link() const { return m_link; }
    nmZTUI::ToolBar::CZTStaticToolBar *ToolBar() const { return m_toolBar; }
    /// The toolbar resource whose pictures the buttons and the context menu show.
    static constexpr std::uint32_t kToolbarId = 12194;
    /// The picture of `command` on the toolbar; none for a command without one.
    static QIcon ToolbarIcon(std::uint32_t command);
    XChartApp *getXChartApp() const { return m_pApp; }
    CXARObjList *Objects() const { return m_objects.Get(); }

    /// Lets a fill run while hidden as `show` asks, posts the shown-grid request (grid shown
    /// with `show`, link without) and lays the panel out.
    void ShowGrid(bool show);
    /// Posts the shown-grid request; a burst of them is handled once, with the last request.
    void PostShowGrid(bool grid, bool link);
    /// How often the posted shown-grid request ran.
    int ShowGridRuns() const { return m_showGridRuns; }
    /// How many steps of the project filled the grid again.
    int UpdateFills() const { return m_updateFills; }
    /// Lists the project's visible reports again and selects `keep` (else the one selected,
    /// else the first).
    void RefillCombo(XChReport *keep);
    /// Shows the report selected in the list and makes it the chart's current report.
    void DoSelChangeCombo();
    /// Shows `chart` of `project` (its view showing `subChart`, `selected` the boxes selected
    /// there, may be null): what the selection notice of a view gives the panel.
    void ShowChart(XProject *project, XChart *chart, XChSubChart *subChart,
                   CXARObjList *selected);
    /// Runs `command` on the panel's project as one step named `undoName`.
    void DoCommand(const XCommand &command, const QString &undoName);

    void handleContextMenu(QWidget *window, const QPoint &globalPoint);
    /// Opens the display-mode menu below the strip's button; answers it (closes by itself).
    QMenu *handleDisplayModeMenu();
    bool isLimitToSubchart() const;
    /// The display-mode button's text for the grid's mode.
    QString DisplayModeText() const;
    static unsigned s_fnGetTbID() { return 12194; }

    /// Runs one of the panel's commands; false when it did nothing.
    bool RunCommand(std::uint32_t command);
    bool IsCommandEnabled(std::uint32_t command) const;
    /// The radio or check mark of a display-mode command.
    bool IsCommandChecked(std::uint32_t command) const;
    void UpdateCommandStates();
    bool IsViewerHost() const;
    /// Whether the report manager can define reports (its wizard and manage dialog): without
    /// them Manage Reports, Edit Current Report and the create link stay disabled.
    void SetDefinitionsAvailable(bool available);
    /// Whether the report manager has its manage dialog: without it Manage Reports stays
    /// disabled.
    void SetManageAvailable(bool available);

    // ---- CZTPalette ----
    unsigned GetID() const override { return kPaletteId; }
    QIcon GetIcon() const override;
    QString GetCaption() const override;
    QWidget *GetPaletteWnd() override { return this; }
    bool IsAutoDeleted() const override { return true; }
    void OnAfterHideShow(bool shown) override;
    void DisableSendToExcel() override;
    void DisablePrint() override;

    // ---- INotifyElement ----
    void OnItemsChanged(XUpdator *updator) override;
    void OnSelectionChanged(ISelectionChange *change, CZTView *view) override;
    void OnDocumentOpened(XProject *project) override;
    void OnDocumentClosed(XProject *project) override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void clearBackground(QPainter &painter) override;

private:
    bool CanDoAction(EAction action) const;
    void layOut();
    void removeButton(std::uint32_t command);
    void onShowGrid();
    void followView(CZTView *view);
    void forgetView();
    void updateDisplayModeText();
    void selectInCombo(XChReport *report);
    void setMode(int mode);
    XChReport *currentReportOf(XChart *chart) const;
    /// Whether `updator` changed boxes of the sub-charts the grid shows (their fields or their
    /// positions); never in the orphans mode.
    bool CheckFieldUpdate(XUpdator *updator) const;
    /// Whether the grid is to be filled again after `updator`'s step: what its rows read
    /// changed (boxes, records, persons, field definitions, report items, the chart's
    /// structure), not only looks, drawings, the summary or other panels' definitions.
    bool NeedsRefill(XUpdator *updator) const;
    CZTView *activeView() const;
    bool printReport(bool preview);
    bool sendToExcel();
    void askManager(int action);
    /// The host's field mapping; none in a host without one.
    IMapedFieldsEdit *mapedFieldsEdit() const;

    XChartApp *m_pApp = nullptr;
    XPtr<IReportManager> m_manager;
    Report::CReportCtrl *m_grid = nullptr;
    CRepComboDlg *m_strip = nullptr;
    nmZTUI::ToolBar::CZTStaticToolBar *m_toolBar = nullptr;
    XPtr<XChart> m_chart;
    XPtr<CXARObjList> m_objects;
    XPtr<XChSubChart> m_subChart;
    XProject *m_project = nullptr;
    CCommandLink *m_link = nullptr;
    bool m_linkShown = false;
    bool m_definitionsAvailable = true;
    bool m_manageAvailable = true;
    bool m_showPosted = false;
    bool m_postedGrid = false;
    bool m_postedLink = false;
    int m_showGridRuns = 0;
    int m_updateFills = 0;
};

} // namespace kvx
