#pragma once
// CChartsViewCtrl: the docked Sub-charts palette (palette 101). It shows the sub-charts of the
// chart the active chart view shows as a tree, the chart's top sub-chart at the root, and
// marks the sub-chart the view shows. A click on a node shows its sub-chart (through the
// application's navigation); a label edited in place renames the sub-chart (one undoable step
// of the main program, ISubchartsEdit), and the node then shows the sub-chart's name as the
// chart has it, so a rename the chart refuses leaves the old name in view. Ticked sub-charts
// are printed, exported as a table of their boxes, or sent to a workbook; the tree itself is
// copied, saved or printed as indented text; a person dragged out of the Search panel's results
// and dropped on a node goes below that sub-chart's top box. It follows the application's observer hub: a
// selection names the chart, a step that changed sub-charts or charts refills the tree (the
// ticks kept for the same chart), and while it is hidden a refill waits until it is shown. It
// changes no model object itself.

#include "Panovex/Notify/NotifyElement.h"
#include "Panovex/PanelOutput/SimpleTextPrinter.h"
#include "Panovex/Panels/PaletteBaseFrame.h"
#include "Panovex/Panels/ZTPalette.h"

#include <QtCore/QRect>
#include <QtCore/Qt>
#include <QtCore/QStringList>

#include <cstdint>
#include <vector>

class QLabel;
class QMimeData;
class QMenu;
class QTreeWidgetItem;

namespace kvx {

namespace nmZTUI::ToolBar {
class CZTStaticToolBar;
}

class INavigation;
class ISubchartsEdit;
class SECTreeCtrlEnter;
class XChart;
class XChHierarchy;
class XChSubChart;
class XChartApp;
class XProject;
class CZTSelection;
class XChPosition;
template <class T> class CXObjectListT;
using CXPositionList = CXObjectListT<XChPosition>;

class CChartsViewCtrl : public CPaletteBaseFrame,
                        public INotifyElement,
                        public CSimpleTextPrinter,
                        public CZTPalette
{
public:
    static constexpr unsigned kPaletteId = 101;
    static constexpr unsigned kIconId = 12817;
    /// The palette's commands.
    static constexpr std::uint32_t kCheckAll = 12187;
    static constexpr std::uint32_t kUncheckAll = 12538;
    static constexpr std::uint32_t kPrintSubCharts = 12188;
    /// The context menu's print of the caret node's sub-chart alone, without a dialog.
    static constexpr std::uint32_t kPrintSubChart = 81600;
    static constexpr std::uint32_t kExportData = 12815;
    static constexpr std::uint32_t kSendToSpreadsheet = 12190;
    static constexpr std::uint32_t kNewChart = 12622;
    static constexpr std::uint32_t kCreateSubCharts = 12500;
    static constexpr std::uint32_t kCreateSubChartsForced = 12881;
    static constexpr std::uint32_t kReconnect = 12501;
    static constexpr std::uint32_t kOrgUnitChart = 13023;
    static constexpr std::uint32_t kTreeInfo = 12623;
    static constexpr std::uint32_t kCopyTree = 12625;
    static constexpr std::uint32_t kExportTree = 12626;
    static constexpr std::uint32_t kPrintTree = 12624;
    static constexpr std::uint32_t kHelp = 140;
    /// The project parameter that lets a read-only host send sub-charts to a workbook.
    static constexpr int kSendParameter = 1132;

    CChartsViewCtrl(IPaletteManager *manager, bool toolbar, bool checkBoxes);
    ~CChartsViewCtrl() override;

    /// Makes the palette's parts as a child of `parent` at `area` and joins the application's
    /// hub; false when the frame could not be made.
    bool Create(XChartApp *app, const QRect &area, QWidget *parent);

    // ---- the tree ----
    SECTreeCtrlEnter *Tree() const { return m_tree; }
    QLabel *Label() const { return m_label; }
    nmZTUI::ToolBar::CZTStaticToolBar *ToolBar() const { return m_toolbar; }
    XProject *GetProject() const;
    XChart *GetChart() const { return m_chart; }
    XChart *GetTreeChart() const;
    XChSubChart *GetSubchart(QTreeWidgetItem *item) const;
    XChSubChart *GetSelectedSubchart() const;
    int LevelCount() const { return m_levelCount; }
    int HostKind() const { return m_hostKind; }
    bool RefillPending() const { return m_refillPending; }
    /// How many times the tree was filled.
    int Refills() const { return m_refills; }

    /// The hierarchy and sub-chart the active view shows: a new chart refills.
    void setHierarchy(XChHierarchy *hierarchy, XChSubChart *subChart);
    void releaseHierarchy(XChHierarchy *hierarchy);
    /// Marks `subChart` as the current one (no refill, no navigation).
    void SetSelection(XChSubChart *subChart);
    bool SelectTreeItem(XChSubChart *subChart);
    void SelectTreeItem(QTreeWidgetItem *item);
    /// The refill rule: now when shown, later when hidden, never while busy.
    void populateCharts();
    /// The ticked sub-charts, else the selected one; their count.
    int GetSelectedSubchartIDs(std::vector<std::int64_t> &ids);
    /// The ticked sub-charts in tree order; their count.
    int GetCheckedItemIDs(std::vector<std::int64_t> &ids);
    /// The ticked sub-charts of the tree's chart, ids naming none left out.
    std::vector<XChSubChart *> CheckedSubCharts();
    bool moreThenOneSubCharts() const;
    /// Shows the node's sub-chart (none: the caret node's) unless it is shown already.
    void Navigate(QTreeWidgetItem *item);
    void Navigate();
    /// Renames the node's sub-chart through the host; its answer.
    bool ChangeLabel(QTreeWidgetItem *item, const QString &text);
    /// The node's text as the tree shows it: the name with its auto-text expanded, on one
    /// line; "Sub-chart" for none.
    static QString NodeText(XChSubChart *subChart);
    /// The tree from `item` as indented text (a tab per level), a line each.
    void getTextForClipboard(QString &text, QTreeWidgetItem *item, int depth) const;
    QString TreeText() const;
    INavigation *getINavigation() const;
    ISubchartsEdit *getISubchartsEdit() const;

    // ---- commands (ChartsViewCommands.cpp) ----
    bool IsCommandEnabled(std::uint32_t command);
    /// Runs a command of the palette; false when it is unknown or disabled.
    bool RunCommand(std::uint32_t command);
    /// The tree's context menu at `globalPoint`; none when nothing is left in it.
    QMenu *ShowContextMenu(const QPoint &globalPoint);
    bool IsNewChartPossible() const;
    bool IsReconnectSubchartPossible();
    bool IsSplitWizardPossible();
    /// Enables the toolbar only; the palette keeps its state.
    void EnablePalette(bool enable);
    /// Saves the tree text into `path`, written whole or not at all; false when not written.
    static bool WriteTreeText(const QString &path, const QString &text);

    // ---- printing (ChartsViewPrint.cpp) ----
    bool DoPrint(const QString &documentName) override;

    // ---- table export (ChartsViewExport.cpp) ----
    bool ExportSubcharts(bool toSpreadsheet);
    bool ExportSubcharts(std::vector<XChSubChart *> &subCharts, bool toSpreadsheet);
    /// Narrows `names` to the fields the active view's selected boxes show (none selected: the
    /// first-level boxes of its sub-chart); the static form takes them given.
    void CorrectFieldArrayBySelectedBoxes(QStringList &names);
    static void CorrectFieldArrayBySelectedBoxes(QStringList &names, XChSubChart *subChart,
                                                 CZTSelection *selection);
    /// The boxes the sub-charts show, in their order, each box (each record) once and no
    /// co-manager group; each listed box holds a reference.
    static void CollectBoxes(const std::vector<XChSubChart *> &subCharts, CXPositionList &positions);

    // ---- search results dropped (ChartsViewDrop.cpp) ----
    /// Remembers the node's sub-chart under `point` (tree coordinates) and marks its node;
    /// false, and none remembered, off every node.
    bool FindDropTarget(const QPoint &point);
    /// A drag of search results over a node: move, copy with Ctrl; anything else nothing.
    Qt::DropAction OnDragOver(const QMimeData *data, const QPoint &point, Qt::KeyboardModifiers keys);
    /// The dragged person placed below the top box of the node's sub-chart; false when not.
    bool OnDrop(const QMimeData *data, const QPoint &point, Qt::KeyboardModifiers keys);
    /// The box heading `subChart`'s boxes: the highest, a box before an assistant.
    static XChPosition *TopBoxOf(XChSubChart *subChart);

    // ---- CZTPalette ----
    unsigned GetID() const override { return kPaletteId; }
    /// Icon 12817 of the panel library: a box with two sub-charts below it.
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
    void OnDocumentClosed(XProject *project) override;

protected:
    /// F1 anywhere in the palette (the tree passes it on) is the palette's help, not the
    /// window's.
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool DoOnCreate(XChartApp *app, const QRect &area);
    void DoResize();
    void followActiveView();
    void UpdateForSelectedChart();
    void UpdateTree();
    void UpdateTree(XChart *chart);
    void StoreChecked();
    void UpdateLevelCount();
    void removeButton(std::uint32_t command);
    void updateToolBar();
    void copyTree();
    bool exportTree();
    bool printChecked();
    void reconnect();
    void orgUnitChart();
    QTreeWidgetItem *findNode(XChSubChart *subChart) const;

    nmZTUI::ToolBar::CZTStaticToolBar *m_toolbar = nullptr;
    SECTreeCtrlEnter *m_tree = nullptr;
    QLabel *m_label = nullptr;
    XChHierarchy *m_hierarchy = nullptr;
    XProject *m_project = nullptr;
    XChart *m_chart = nullptr;
    XChart *m_treeChart = nullptr; ///< the chart the tree was filled from
    bool m_checkBoxes;
    bool m_toolbarFlag;
    int m_hostKind = 0;
    bool m_defaultPrinter = false;
    bool m_spreadsheet = true;
    std::vector<std::int64_t> m_storedChecks;
    XChart *m_storedChecksChart = nullptr;
    int m_levelCount = -1;
    bool m_busy = false;
    XChSubChart *m_lastSelected = nullptr;
    bool m_forced = false;
    bool m_refillPending = false;
    int m_refills = 0;
    XChSubChart *m_dropSubChart = nullptr;
};

} // namespace kvx
