#pragma once
// CSearchPanel: the Search panel inside the search palette window. It finds the boxes and
// people of the active chart's project that meet a criterion and lists them in its result grid
// (CSearchGrid). The criterion is typed into a criteria editor: one row in standard mode, four
// rows joined by "and" and "or" with "Match Case" and "Match Whole Word" in advanced mode (the
// two match flags are kept while the standard editor is shown). "Search What" chooses the
// scope: the entire chart, the active sub-chart (the branch under its top box), the orphan
// records with or without a manager, all orphans, or all records (the chart and the orphans).
// Boxes without a person are left out. The grid's columns come from the project's search
// definition (its search index); a project without one shows only "Click here to define
// Search results", which has the main program make a default definition in one step
// (ISearchPanelEdit). Each open document keeps its own search: when another document becomes
// active, or the document closes, the panel stores mode, scope, criterion and flags into the
// document it leaves (its ISearchDataHolder, found through ISearchDataHolders) and shows the
// other one's, repeating its search when it had results. Changes of the model queue one search again
// and one redraw, however many arrive at once; a hidden panel searches again once shown. The panel answers, as ISearchDragSource, which
// person a drag record names: only its own records, made since it was made.

#include "Panovex/Expressions/SearchPanelHost.h"
#include "Panovex/Notify/NotifyElement.h"
#include "Panovex/Search/SearchCfInfo.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class CExpression;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

namespace kvx {

class CDataSearchHolder;
class CExpressionCtrl;
class CPanelLink;
class CSearchGrid;
class CZTView;
class ISearchDataHolder;
class ISearchPanelEdit;
class XChart;
class XChartApp;
class XChIndex;
class XChPerson;
class XObj;
class XProject;

class CSearchPanel : public QWidget,
                     public INotifyElement,
                     public ISearchPanelHost,
                     public ISearchDragSource
{
public:
    using TPersonCfInfo = TSearchPersonCfInfo;

    /// The scope codes of "Search What" (the combo box's item data).
    enum EScope : int {
        scAllOrphans = 2,
        scEntireChart = 3,
        scAllRecords = 4,
        scActiveSubchart = 100,
        scOrphansWithManager = 101,
        scOrphansWithoutManager = 102,
    };
    /// The orphans of one person among the last results, and the head count of its branch.
    struct COrphanStruct
    {
        std::vector<XChPerson *> reports;
        std::int32_t headCount = 1;
    };
    CSearchPanel(XChartApp *app, QWidget *parent);
    ~CSearchPanel() override;

    // ---- searching ----
    /// Runs a search over the active view's chart: with `readEditors` the criterion is read
    /// from the editor of the mode (false, nothing searched, when it does not read); without,
    /// the current criterion is given to both editors and searched. False without an active
    /// view.
    bool DoSearchResults(bool readEditors);
    /// The Search button (and Enter in the criteria): the criterion checked first; a refused
    /// one changes nothing.
    void OnBnClickedBtnSearch();
    /// Empties the results, the orphan map and the scope list (and the grid's rows with
    /// `removeRows`).
    void ClearSearchResults(bool removeRows);
    /// The object of the 1-based `row`; false outside the results.
    bool getXObj(long row, XObj **out) const;
    /// The head count of an orphan's branch for column 1 of `row` (1-based); -1 otherwise.
    int getOrphanHeadCount(long row, long column) const;
    bool isAccessibleFieldDef(long fieldDefId) const;
    /// Whether `project` (null: the panel's) has a search definition.
    bool isPanelCreated(XProject *project = nullptr) const;
    /// A host that only reads charts (host kind 2 or 3 without the editing of definitions).
    bool isReadOnlyApp() const;
    bool needHiglight();
    std::int32_t getTimeStamp() const { return m_timeStamp; }
    CSearchGrid *getSearchGrid() const { return m_grid; }
    /// The chart view last reported active while it still is one of the application's.
    CZTView *getZTView() const;
    bool isInit() const { return m_initialised; }
    bool DragCreatesCopy() const { return m_dragCreatesCopy; }
    XProject *getXProject() const { return m_project.Get(); }
    /// The person a drag record names (ISearchDragSource's rule).
    bool findPersonByCfInfo(const TPersonCfInfo &info, XChPerson **out);
    /// The clipboard format's MIME type (registered once per process).
    static QString s_fnGetSearchClipboardFmt() { return TPersonCfInfo::MimeType(); }

    const std::vector<XPtr<XObj>> &Results() const { return m_results; }
    const std::map<XChPerson *, COrphanStruct *> &OrphanMap() const { return m_orphans; }
    /// Whether the panel paints "There are no results to display" (after the Search button).
    bool ShowsNoResultsMessage() const { return m_noResultsMessage && isPanelCreated(); }
    int SearchesRun() const { return m_searchesRun; }

    // ---- the person of a result, orphans ----
    /// The person a result shows: the person of a box, or the person itself.
    static XChPerson *PersonOfResult(XObj *result);
    /// Whether `person` has no box in `chart` (null: in no chart at all).
    static bool IsOrphanIn(XChPerson *person, XChart *chart);
    /// Whether `person` has a manager: a box in `chart` (its box reports to the one above);
    /// an entry in the staging area of `chart`: the entry above it; no place in `chart`: its
    /// own manager link (the staging parent).
    static bool HasManager(XChPerson *person, XChart *chart);
    /// As HasManager, the manager's person (when it is another person) into `out`.
    static bool ManagerOf(XChPerson *person, XChart *chart, XChPerson **out);
    /// Selects the box of `person` in the panel's view, when it has one in the view's chart.
    bool SelectBoxOf(XChPerson *person);

    // ---- modes, definition, commands ----
    bool IsStandardMode() const { return m_standardMode; }
    /// The mode link: standard and advanced mode swap, the criterion kept.
    void OnChangeSearchType();
    /// The define link's action: a default definition through the main program.
    bool OnDefineSearchPanel(bool postDefine);
    /// "Modify Search Settings": the definition changed through the main program.
    bool OnModifySearchPanel();
    bool CanRunCommand(std::uint32_t command) const;
    bool RunCommand(std::uint32_t command);
    /// Copies the results as text (the selected cells, or all when none is selected).
    bool copyForXL();
    /// Writes the results as a spreadsheet at `path` (empty: one the desktop opens).
    bool SendToSpreadsheet(const QString &path = QString());
    void setScope(int code);
    int Scope() const;
    /// The search menu at `globalPos`.
    QMenu *OnRButtonDown(const QPoint &globalPos);
    /// Shows or hides the Sub-charts panel below the Search panel.
    void doShowSubchartPanel();
    bool SubchartsShown() const { return m_subchartsShown; }
    /// What shows (true) or hides the Sub-charts panel below this one: the palette window's.
    void SetSubchartsShower(std::function<void(bool)> show) { m_showSubcharts = std::move(show); }
    /// Told whenever the panel lays itself out again (its commands may have changed).
    void SetStateListener(std::function<void()> listener) { m_stateListener = std::move(listener); }
    /// Tells the panel its host sends nothing to a spreadsheet or prints nothing.
    void SetSendToSpreadsheetDisabled(bool disabled) { m_noSpreadsheet = disabled; }
    void SetPrintDisabled(bool disabled) { m_noPrint = disabled; }
    bool SendToSpreadsheetDisabled() const { return m_noSpreadsheet; }
    bool PrintDisabled() const { return m_noPrint; }
    /// The Drag && Drop link's dialog (placed by the link).
    void ShowDragInfo();

    // ---- controls, as the palette window and tests reach them ----
    CExpressionCtrl *StandardEditor() const;
    CExpressionCtrl *AdvancedEditor() const;
    CExpressionCtrl *CurrentEditor() const;
    QComboBox *SearchWhat() const { return m_searchWhat; }
    QPushButton *SearchBtn() const { return m_searchButton; }
    CPanelLink *DefineLink() const { return m_defineLink; }
    CPanelLink *ModeLink() const { return m_modeLink; }
    CPanelLink *DragDropLink() const { return m_dragLink; }
    CPanelLink *SubchartsLink() const { return m_subchartsLink; }
    /// Lays the controls out in the panel's rectangle.
    void Relayout();

    // ---- ISearchPanelHost ----
    void Search() override { OnBnClickedBtnSearch(); }
    bool ShowResultMenu(const QPoint &globalPos) override;
    QWidget *SearchButton() const override;
    QWidget *SearchWhatBox() const override;

    /// Takes up the application's active view when it is not the one last reported (the
    /// palette shown again after it was hidden).
    void FollowActiveView();

    // ---- ISearchDragSource ----
    XChPerson *FindPersonBySearchInfo(const TSearchPersonCfInfo &info) override;
    void SearchAgainAfterDrop() override { postDelayedSearch(); }

    // ---- INotifyElement ----
    void OnItemsChanged(XUpdator *updator) override;
    void OnSelectionChanged(ISelectionChange *change, CZTView *view) override;
    void OnDocumentOpened(XProject *project) override;
    void OnDocumentClosed(XProject *project) override;
    EPanelKind PanelKind() const override { return pkSearchPanel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // SearchPanel.cpp
    void buildControls();
    void DoInit();
    void DoCheckPanelState(XProject *project);
    void makeEditors();
    void destroyEditors();
    void syncEditor(CExpressionCtrl *editor);
    void showExpression(CExpressionCtrl *editor, CExpression *criterion);
    void MakeCreateSearchPanelView(bool noDefinition);
    void DoSetDefaultSettings();
    void fillScopes();
    void DoChangeMode();
    void updateTooltips();
    void tearDown();
    ISearchPanelEdit *searchEdit() const;
    // SearchPanelFind.cpp
    void doRecreateControls(XProject *project);
    void FillFindResults();
    void addRecordsOutsideChart(XChart *chart);
    void doUpdateOrphanMap();
    void FillGrid();
    void postDelayedSearch();
    void postRedraw();
    // SearchPanelNotices.cpp
    void storeCurrentState();
    /// The store of the state that the document of `project` keeps; null for none.
    ISearchDataHolder *holderOf(XProject *project) const;
    bool readStoredState(XProject *project, CDataSearchHolder &out) const;
    void readEditorInto(bool saveFlags);

    XChartApp *m_app = nullptr;
    XPtr<CExpression> m_expression;
    // The editors close themselves (deleted on close): the pointers forget a closed one.
    QPointer<CExpressionCtrl> m_standard;
    QPointer<CExpressionCtrl> m_advanced;
    XPtr<XProject> m_project;
    CZTView *m_view = nullptr;
    XChart *m_viewChart = nullptr; ///< compared only: the chart the view showed
    bool m_standardMode = true;
    std::vector<int> m_columnFieldIds;
    std::vector<XPtr<XObj>> m_results;
    std::map<XChPerson *, COrphanStruct *> m_orphans;
    std::int32_t m_timeStamp = 0;
    CPanelLink *m_modeLink = nullptr;
    CPanelLink *m_subchartsLink = nullptr;
    CPanelLink *m_dragLink = nullptr;
    CPanelLink *m_defineLink = nullptr;
    QComboBox *m_searchWhat = nullptr;
    QLabel *m_searchWhatLabel = nullptr;
    QPushButton *m_searchButton = nullptr;
    CSearchGrid *m_grid = nullptr;
    bool m_initialised = false;
    bool m_documentActive = false;
    bool m_justDefined = false;
    bool m_searched = false;
    bool m_noResultsMessage = false;
    bool m_gridLines = true;
    bool m_dragCreatesCopy = true;
    bool m_highlight = true;
    bool m_savedMatchCase = false;
    bool m_savedWholeWord = false;
    bool m_subchartsShown = false;
    bool m_noSpreadsheet = false;
    bool m_noPrint = false;
    bool m_searchPending = false;
    bool m_redrawPending = false;
    bool m_searchDeferred = false; ///< changes arrived while hidden: search once shown
    int m_searchesRun = 0;
    std::function<void(bool)> m_showSubcharts;
    std::function<void()> m_stateListener;
};

} // namespace kvx
