#pragma once
// CZTExtView: the chart view of the applications. On the interactive chart view it adds the
// entry points of find, replace and find-by-photo with their shortcuts (Ctrl+F, Ctrl+G,
// Shift+Ctrl+G, Ctrl+E), the comment tooltip of a box, the list of a box's other managers that
// a click on its dotted-line symbol shows, the unit of measure of the user's region, and what
// printing and print preview keep (filled by the printing of the view), and the print preview
// of its sub-chart in the main window (ZTExtViewPreview.cpp). The application's
// view base derives from it; it is also made without a document, hidden, for printing.

#include "Panovex/ChartView/XObjList.h"
#include "Panovex/Preview/MFC6PreviewView.h"
#include "Panovex/Preview/PreviewPrintView.h"
#include "OfficeHelpers/Sheetrin/AdvExportExcelInfo.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class QPrinter;

namespace nsFind {
class IFindCallback;
class IFindHolder;
} // namespace nsFind

namespace kvx {

namespace nmZTUI::View {
class CZTTabPageContainer;
}

class CPrintSettings;
struct CPrintPreviewState;
class CZTTooltipManager;
class XChartApp;

class CZTExtView : public CZTView, public IPreviewPrintView
{
public:
    /// The kinds of printing whose settings are remembered.
    enum EPrintSettings : int { psPrint = 0, psSubchartList = 1, psPublish = 2 };
    /// The private messages of the view, as derived views know them.
    static constexpr unsigned kSelectFieldMessage = 0x93E;
    static constexpr unsigned kRefreshStateMessage = 0x93F;
    /// The texts of the find dialog's title.
    static constexpr std::uint32_t kFindReplaceTitle = 13014;
    static constexpr std::uint32_t kFindTitle = 12993;

    explicit CZTExtView(QWidget *parent = nullptr);
    ~CZTExtView() override;
    CZTExtView(const CZTExtView &) = delete;
    CZTExtView &operator=(const CZTExtView &) = delete;

    /// Makes a new view (the creator of views that printing and the frames use).
    static CZTExtView *CreateObject(QWidget *parent);
    /// The hidden print view: a child of `parent` at (0, 0, 1, 1), never shown, that owns the
    /// chart objects it prints (what the application object's print-view factory makes).
    static std::unique_ptr<CZTExtView> CreatePrintView(QWidget *parent);

    // Application access
    /// The application of the project of the view's chart; none without chart or project.
    XChartApp *getXChartApp() const;
    /// The application's main window, else the active window.
    QWidget *myAfxGetMainWnd() const;
    /// The first tab page container among the parents of `window`; none without one.
    static nmZTUI::View::CZTTabPageContainer *GetParentZTTabWnd(const QWidget *window);
    /// Whether the user's region measures in inches ("iMeasure" not 0), read once a process.
    bool IsInchUnit() const override;
    /// What the first IsInchUnit found: -1 until then, 1 inches, 0 metric.
    static int UnitInchState() { return m_iStUnitInch; }

    // Added operations
    /// Prints a list of sub-charts (the printing of the view fills it; nothing here).
    /// Prints a list of sub-charts with this view: without `direct` the print dialog comes
    /// first; a chart with uniform scaling sizes them to its largest sub-chart. False when
    /// nothing was printed.
    virtual bool DoPrintSubcharts(std::vector<XChSubChart *> &subCharts, int direct);
    /// Throws the tooltip window away and makes a new, window-less manager.
    virtual void ClearTooltip();
    virtual void HideTooltip();
    /// Selects a field (private message 0x93E); answers 0 here, derived views replace it.
    virtual std::intptr_t OnUmSelectField(std::uintptr_t wParam, std::intptr_t lParam);
    /// Refreshes the view's state (private message 0x93F); answers 0.
    virtual std::intptr_t OnRefreshState(std::uintptr_t wParam, std::intptr_t lParam);
    /// The find callback of the view's chart; none here, derived views make one.
    virtual std::shared_ptr<nsFind::IFindCallback> GenerateFindCallback();
    /// Asks for the output file of a print to a file ("Output.pdf"); false when cancelled.
    virtual bool GetPrintFile(QString &path);
    virtual bool DoPreparePrinting(CPrintInfo *info);
    virtual CPrintSettings *GetPrintSettings(EPrintSettings kind);
    virtual CTessarin *CreateTessarinForPrint(XChSubChart *subChart, XChPosition *position);

    // Print lists and uniform sub-chart sizes (ZTExtViewPrintLists.cpp)
    /// Puts a chart object made for printing `subChart` (from `root` when given) into the
    /// render list.
    void AddSubChartToPrint(XChSubChart *subChart, XChPosition *root);
    /// Every sub-chart of the chart, in the chart's order.
    void AddChartToPrint(XChart *chart);
    /// Every chart of every hierarchy of the project.
    void AddProjectToPrint(XProject *project);
    /// Moves the view's own render objects aside while copies for printing take their place.
    void SaveRenderList();
    /// Deletes the copies in the render list and puts the view's own objects back, in order.
    void ClearCopyList();
    void ClearUniformList();
    /// Every element of the render list frees its print information.
    void FreeZTPrintInfo();
    /// Measuring objects for the sub-charts of the chart that no object of the render list
    /// shows.
    void AddChartToUniformList(XChart *chart);
    void AddSubchartToUniformList(XChSubChart *subChart);
    /// The widest width and the tallest height without view margins among the chart's
    /// objects of the render list and of the measuring list.
    CDSize GetChartUniformSize(XChart *chart);
    /// Lays the chart's objects of the render list out at the uniform size.
    void AdjustChartUniformSizes(XChart *chart);
    /// Lays the chart's objects out again after a page setup change (the measuring ones too
    /// unless `renderListOnly`).
    void PostPageSetupLayout(XChart *chart, bool renderListOnly);
    /// Whether the chart's page setup fits to pages with uniform scaling of its sub-charts.
    static bool IsUniformScaleEnabled(XChart *chart);
    static bool IsOneSubchartChart(XChart *chart);
    static bool IsOneSubchartProject(XProject *project);
    // The print road (ZTExtViewPrint.cpp)
    /// The print command: the print dialog unless `direct` (then the last confirmed settings
    /// onto the application's printer), then DoPrintEx onto the printer chosen. False when
    /// nothing was printed.
    virtual bool DoPrint(bool direct);
    /// Prints what the print command's settings name (the project, the current chart or the
    /// current sub-chart) with a hidden print view onto `printer`, the uniform charts sized,
    /// then the linked documents when asked for.
    bool DoPrintEx(QPrinter &printer);
    /// The pages printed, in order, for a book of `pageCount` pages: the page run of the
    /// settings repeated per copy when collated, each page its copies in a row otherwise;
    /// pages beyond the book are left out.
    static std::vector<int> PrintedPages(const CPrintSettings &settings, int pageCount);
    /// Prints the render list (as publishing prepared it) with the publishing settings: onto
    /// the application's printer when `direct`, else onto the printer of the print dialog,
    /// whose printer choice is locked. False when nothing was printed.
    virtual bool DoPrintPublish(bool direct);
    /// Whether the view's selection holds something to print.
    bool HasPrintableSelection() const;
    /// The engine's copy of the view's selection as a project of its own, its pictures'
    /// downloads awaited; none without a selection or when the engine refuses the copy.
    XPtr<XProject> CopySelectionToPrint();
    /// The project the view shows records now as the time it was last printed.
    void PutLastPrintedTime();
    /// Prints the render list onto `printer` with the settings of `kind`, under the printing
    /// dialog; a print to a file goes to the file GetPrintFile names, written whole or not
    /// at all. False when nothing was printed (no page, cancelled, an error).
    bool DoPrinting(QPrinter &printer, EPrintSettings kind);
    /// Before page `page` (from 1): when it belongs to another printable element than the
    /// page before, the element's print information is built afresh and the printer takes
    /// the application's printer's page.
    void OnStartPage(QPrinter &printer, int page);
    /// Prints the documents the printed sub-charts link to, when there are any, on the
    /// printer `printerName` (empty: the print system's default).
    void DoPrintLinks(const QString &printerName = {});
    /// The folder of the chart file the sub-chart's project was opened from or saved as, for
    /// links relative to it; empty for a chart not saved yet.
    static QString ChartFolderOf(XChSubChart *subChart);
    /// The sub-charts the render list prints, in order.
    std::vector<XChSubChart *> PrintedSubCharts() const;
    const CZTPrintElementList &UniformList() const { return m_uniformList; }
    const CZTPrintElementList &SavedList() const { return m_savedList; }
    void SetIncludeNavArrows(bool on) { m_bIncludeNavArrows = on; }
    bool IsIncludeNavArrows() const { return m_bIncludeNavArrows; }

    // Print preview (ZTExtViewPreview.cpp)
    /// The text that follows the frame's title while the preview is open.
    static constexpr std::uint32_t kPreviewTitleMark = 12819;
    /// The status bar's text once the preview has gone.
    static constexpr std::uint32_t kIdleMessage = 0xE001;
    /// What makes the preview's window.
    using PreviewClass = CMFC6PreviewView *(*)(QWidget *parent);
    /// The preview command: the current sub-chart (laid out at its chart's uniform size when
    /// the chart asks for one) previewed in the main window. A start that fails puts the
    /// view's own chart objects and its selection back. False when no preview opened.
    virtual bool DoFilePrintPreview();
    /// Opens the preview over whatever the render list holds; "Command failed." and false
    /// when it cannot.
    bool DoFilePrintPreviewSimple();
    /// Opens a preview of `printView` made by `previewClass` in the main window, with the bar
    /// of `barTemplate` above it; the preview owns `state` from then on. False, everything
    /// given back (the title, the frame's mode), when the window, the preview or its bar
    /// cannot be made; `state` then stays the caller's.
    bool DoPrintPreview(std::uint32_t barTemplate, CZTView *printView, PreviewClass previewClass,
                        CPrintPreviewState *state);
    /// The preview closes: the view's own chart objects, its selection, the frame's title and
    /// mode come back, and the preview's window goes.
    void OnEndPrintPreview(CMFC6PreviewView *previewView) override;
    /// Builds the previewed chart objects again after a page setup change: uniform scaling
    /// switched on or off while the preview is open changes the kind of preview.
    virtual void DoUpdatePrintPreview();
    /// The page setup; none here (2, cancelled): the application's view base shows its dialog.
    unsigned DoFilePageSetup(bool fromPrint) override;
    /// Whether the view has a page setup; not here.
    bool IsPageSetupAvailable() const override;
    void CreatePreview();
    void CreateUniformPreview();
    void StoreSelectionBeforePreview();
    void RestoreSelectionAfterPreview();
    /// The preview open for this view; none while closed.
    CMFC6PreviewView *GetPreviewView() const { return m_previewView.data(); }
    bool IsUniformPreview() const { return m_bUniformPreview; }
    // The preview's questions
    CZTView *PreviewChartView() override { return this; }
    bool OnPreparePreview(QPrinter &printer, CPreviewInfo &info) override;
    void OnPreviewPage(QPrinter &printer, unsigned page) override;
    void DrawPreviewPage(QPainter &painter, unsigned page) override;

    // Table export (ZTExtViewExport.cpp)
    /// The immediate export takes every field without showing the field choice.
    enum EExportMode : int { exportNormal = 0, exportImmediate = 1 };
    /// The export command: the field choice, then the boxes of the scope the user chose,
    /// sorted, as a table to `target` (the clipboard, a spreadsheet opened for the user, or a
    /// file whose format the save dialog chooses). True when the table went there.
    bool ExportTable(int target, EExportMode mode);
    /// Sends a finished table text to `target`: a workbook, or a file of comma- or
    /// tab-separated values in UTF-16 with a byte-order mark (`unicode`) or the system's code
    /// page, written whole or not at all. False (with a warning for a file that cannot be
    /// written) when it did not go there.
    static bool ExportTableByTarget(int target, const QString &path,
                                    std::list<CAdvExportExcelInfo> &records, QString &text,
                                    bool unicode, bool keepOpen);
    /// Sends a finished table text where the user chose: the clipboard, a workbook opened for
    /// the user (`target` TARGET_EXCEL), or (TARGET_FILE) the file chosen in a save dialog of
    /// `owner` titled `title` offering `filter`'s types: a workbook, or separated values in the
    /// encoding chosen. False when it did not go there (cancelled, or not written).
    static bool SendTable(QWidget *owner, int target, std::list<CAdvExportExcelInfo> &records,
                          QString &text, const QString &title, const QString &filter);
    /// Appends the boxes of `top`'s branch to `list` (each held once more), depth first in the
    /// model's order, leaving out co-boxes, sub-chart roots, groups and boxes flagged 0x4;
    /// with `intoSubCharts` a box that continues in a linked sub-chart goes on there.
    static void GetPositionTree(XChPosition *top, CXPositionList &list, bool intoSubCharts);

    // Overridden
    /// No tool edits in this view: no property agent.
    IXPropAgent *getPropAgent() override { return nullptr; }
    void DoInit() override;
    int GetCalloutOrder(CZTBox *box) override;
    bool ActivateCommentTooltip(CZTBox *box) override;
    /// Prepares the profile balloon of the hot spot `hit` names; it opens once the mouse has
    /// rested on it (ZTExtViewTooltips.cpp). True while it waits or is shown.
    bool ActivateProfileTooltip(const CBoxHitTestInfo *hit) override;
    /// The viewport's mouse events for the tooltips: a move over a profile hot spot prepares
    /// its balloon, and every event is relayed to the tooltip manager.
    void OnTooltipMouseEvent(QEvent *event);
    void ClearRenderObjects() override;

    // Find entry points (each does nothing without project, application or find holder)
    void ShowFindDialog(bool withReplaceTitle);
    void ShowReplaceDialog();
    void ShowFindByFace();
    void FindNext();
    void FindPrev();
    bool isEnableNext();
    bool isEnablePrev();
    virtual void ClearParentForFind() {}

    CZTTooltipManager *GetTooltipManager() const { return m_pTooltipManager; }
    const std::shared_ptr<nsFind::IFindCallback> &GetFindCallback() const { return m_findCallback; }
    nmZTUI::View::CXObjList &GetStoredSelection() { return m_storedSelection; }
    bool IsPreviewActive() const { return m_bPreviewActive; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    /// The find holder of the view's application; none without project or application.
    nsFind::IFindHolder *findHolder() const;

private:
    nmZTUI::View::CXObjList m_storedSelection;
    CZTPrintElem *m_pLastStartedPage = nullptr;
    CZTPrintElementList m_uniformList;
    CZTPrintElementList m_savedList;
    bool m_bPreviewActive = false;
    bool m_bUniformPreview = false;
    bool m_bIncludeNavArrows = false;
    QString m_strSavedTitle;
    QPointer<CMFC6PreviewView> m_previewView;
    CZTTooltipManager *m_pTooltipManager = nullptr;
    /// Hands the viewport's mouse events to OnTooltipMouseEvent.
    QObject *m_pTooltipRelay = nullptr;
    std::shared_ptr<nsFind::IFindCallback> m_findCallback;

    static int m_iStUnitInch;
};

} // namespace kvx
