#pragma once
// CTreeView: the outline of the shown sub-chart inside the tree panel. One row per box,
// nested under the row of its manager (assistants first, then the subordinates in the chart's
// order; a "Co-Managers" row gathers the co-managers of a group), one column per field of the
// person index (picture fields left out, link fields italic, underlined and blue). The view
// follows the chart view's selection and drives it; a cell typed into, rows dragged onto a row
// and the panel's commands change the chart only through the application's tree-edit face
// (ITreePanelEdit), one undoable step each. The rows' expansion is kept with the chart view
// (ITreeDataHolder), so that it lasts as long as the view. It prints the rows it shows, page
// by page (TreeViewPrint.cpp).

#include "Panovex/Grid/LockedGrid.h"
#include "Panovex/Grid/PrintableGrid.h"
#include "Panovex/Lists/TreeGridWnd.h"
#include "Panovex/Tree/TreeGridPages.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

class QMimeData;

namespace kvx {

class CDataUnknown;
class CFieldDef;
class CTreeFrame;
class CZTView;
class ITreePanelEdit;
class XChart;
class XChartApp;
class XChPosition;
class XChSubChart;

class CTreeView : public TLockedGrid<CPrintableGridT<CZTTreeGridWnd>>
{
    Q_OBJECT

public:
    CTreeView(XChartApp *app, CTreeFrame *frame, QWidget *parent);
    ~CTreeView() override;

    void SetTreeEdit(ITreePanelEdit *edit) { m_edit = edit; }
    ITreePanelEdit *TreeEdit() const { return m_edit; }

    /// Shows `chart` (null: none) as the active view shows it; rebuilt when it differs from
    /// the one shown or with `force`.
    void doUpdateChart(XChart *chart, bool force);
    /// Builds the rows again from the chart shown; dropped while a cell's entry is verified
    /// or while the selection is being synchronised.
    void doUpdateTree();
    XChart *GetXChart() const { return m_chart.Get(); }
    /// The sub-chart the rows were built from; null for none.
    XChSubChart *BuiltSubChart() const { return m_subChart.Get(); }
    bool isEditableXChart() const;
    bool IsSynchronizing() const { return m_synchronizing; }

    // Rows and positions
    XChPosition *GetPositionByID(long id) const;
    XChPosition *GetTreeItemPosition(HTREEITEM row) const;
    HTREEITEM RowOfPosition(XChPosition *position) const;
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    /// The row's level: 0 for a top row; a "Co-Managers" row's rows share its level.
    int GetItemLevel(HTREEITEM row) const;
    int MaxLevel() const { return m_maxLevel; }
    bool IsCoManagersRow(HTREEITEM row) const;

    // The selection
    /// The positions of the selected rows in their order; false when there is none.
    bool getSelectedPosition(std::vector<XChPosition *> &positions) const;
    int GetSelectedItemCount() const;
    /// Exactly one position selected and the previous (next) row of its parent has one.
    bool updateMoveUp() const;
    bool updateMoveDown() const;
    /// The selected position followed by the position of its previous (next) sibling row.
    bool addUpSiblingItem(std::vector<XChPosition *> &positions) const;
    bool addDownSiblingItem(std::vector<XChPosition *> &positions) const;
    /// Selects the row of `position` (none: no row), opening the rows above it, without
    /// telling the chart.
    void doSelectPositions(XChPosition *position);
    /// The next synchronisation selects `position` in the tree and in the chart.
    void SetPendingPosition(XChPosition *position) { m_pending = XPtr<XChPosition>(position); }
    void ClearPendingPosition() { m_pending.Release(); }

    // Levels and expansion
    /// Opens, closes (action 1, 2 or 3 as the tree view's expand actions) the row and keeps
    /// that in the chart view's map.
    void ItemExpand(HTREEITEM row, unsigned action);
    /// The deepest level an opened row shows below `row` (the root: the whole outline).
    int findExpandedLevel(HTREEITEM row) const;
    int CurrentLevel() const { return m_currentLevel; }
    /// Shows the outline down to `level` (0 the top rows only): rows above it open, the others
    /// closed; "Co-Managers" rows stay open.
    void CollapseToLevel(int level);

    // Editing (the cell delegate calls this when an entry ends)
    /// Hands the text typed into the cell to the tree-edit face; false, and the cell keeps the
    /// text it had, when there is no field behind it or the face refuses it.
    bool CommitCellText(const QModelIndex &cell, const QString &text);
    bool IsLinkColumn(int column) const;
    /// The font and text colour of a column's cells: its field definition's text style (its
    /// height in points made pixels of the screen), a link column italic, underlined and blue;
    /// false (nothing given) for a column whose field has no style.
    bool ColumnLook(int column, QFont &font, QColor &colour) const;
    /// The font and text colour of a column's header cell: its field definition's title text
    /// style, made pixels the same way (no link look); false for a field without one.
    bool HeaderLook(int column, QFont &font, QColor &colour) const;
    /// The alignment of a column's cells (`header`: its header cell) from the style's
    /// alignment; left and centred vertically for a style without one.
    Qt::Alignment ColumnAlignment(int column, bool header) const;
    /// The height of every data row and of the header row, in pixels: the default row height
    /// raised by the tallest font of the cells' (the headers') styles.
    int DataRowHeight() const { return m_dataRowHeight; }
    int HeaderRowHeight() const { return m_headerRowHeight; }
    // The export to a spreadsheet
    /// Builds the outline's text: a header of "LEVEL n" columns, then a line per box, in the
    /// outline's order, as many tabs before it as its level and its cells joined by ", ".
    void LoadXlsExportString();
    const QString &ExportText() const { return m_exportText; }
    /// Whether the export text is that of the rows shown (every rebuild makes it stale).
    bool IsExportCurrent() const { return m_exportCurrent; }
    void SetExportCurrent() { m_exportCurrent = true; }

    // Printing (IGridPrintable): the rows the outline shows, page by page
    /// The progress window shown while the pages are prepared (its object name).
    static constexpr const char *kPreparingObjectName = "TreePagesProgress";
    /// Prepares the pages under a progress window whose Cancel stops it: 0 pages then.
    int PreparePrintPages(QPrinter &printer) override;
    /// Whether the last preparation was stopped from its progress window.
    bool PreparationCancelled() const;
    bool PrintPreparedPage(QPainter &painter, QPrinter &printer, int index) override;
    void EndPrinting() override;

    /// The data of a drag of the selected rows; null without positions.
    QMimeData *MimeForSelectedRows() const;
    /// Lets the positions of a drag over the outline go (a document closed keeps none).
    void ForgetDragged() { m_dragged.clear(); }

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    /// Ctrl+C, Ctrl+X and Ctrl+V on the selected rows through the tree-edit face (a paste
    /// below the one selected row); false for any other key.
    bool ClipboardKey(QKeyEvent *event);
    void contextMenuEvent(QContextMenuEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;

private:
    /// A text style as the grid shows it.
    struct SLook
    {
        bool styled = false; ///< a font and colour of the definition's text style
        QFont font;
        QColor colour;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };
    struct SColumn
    {
        long fieldDefId = 0;
        QString title;
        bool link = false;
        SLook cell;   ///< the definition's text style
        SLook header; ///< the definition's title text style
    };
    struct SRow
    {
        XPtr<XChPosition> position; ///< null for a "Co-Managers" row
        int level = 0;
    };

    void clearTree();
    void buildColumns();
    /// The column's looks from the text styles of the directory's `item` or, where it has
    /// none of its own, of `definition` (none: left as they are).
    static void readColumnLook(CDataUnknown *item, CFieldDef &definition, SColumn &column);
    /// The row heights from the view's font and the columns' styles.
    void measureRowHeights();
    HTREEITEM insertRow(XChPosition *position, HTREEITEM parent);
    HTREEITEM insertCoManagersRow(HTREEITEM parent);
    HTREEITEM enumeratePosition(XChPosition *position, HTREEITEM parent);
    void applyExpansion();
    void collapseRow(HTREEITEM row);
    void onSelectionChanged();
    void onExpansion(const QModelIndex &index, bool expanded);
    void selectRow(HTREEITEM row);
    void synchronizeSelection(HTREEITEM row);
    /// The active chart view when it shows the chart of this tree.
    CZTView *activeView() const;
    std::map<int, bool> *expansionMap() const;
    /// The row a drop at `point` lands on: none on a row of a dragged branch without `copy`.
    HTREEITEM dropTarget(const QPoint &point, bool copy) const;
    void readDragged(const QMimeData *data);
    /// The row under `point` that takes the staging area's or the Search panel's data.
    HTREEITEM entryTarget(const QPoint &point) const;
    void exportRow(HTREEITEM row, QString &out) const;

    XChartApp *m_app;
    CTreeFrame *m_frame;
    ITreePanelEdit *m_edit = nullptr;
    XPtr<XChart> m_chart;
    XPtr<XChSubChart> m_subChart;
    std::vector<SColumn> m_columns;
    std::unordered_map<HTREEITEM, SRow> m_rows;
    std::unordered_map<long, HTREEITEM> m_rowOfId;
    XPtr<XChPosition> m_pending;
    std::vector<XPtr<XChPosition>> m_dragged;
    QString m_exportText;
    CTreeGridPages m_printPages;
    bool m_exportCurrent = false;
    int m_dataRowHeight = 0;
    int m_headerRowHeight = 0;
    int m_currentLevel = -1;
    int m_maxLevel = -1;
    bool m_synchronizing = false;
    bool m_building = false;
    bool m_editPending = false;
    bool m_preparing = false;
    bool m_entriesDragged = false;
};

} // namespace kvx
