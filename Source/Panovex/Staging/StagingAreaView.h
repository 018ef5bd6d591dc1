#pragma once
// CStagingAreaView: the staging tree of the active chart's hierarchy as a tree grid inside the
// staging-area panel: one row per entry (staging-area items first, then the people without a
// box, each with those who report to it), one column per field of the staging index. Every
// refresh reads the tree anew (SAWrap::HierarchyHolder) and replaces all rows. A cell typed into,
// entries, boxes and people dropped, and the panel's commands change the chart only through the
// application's staging edit (IStagingAreaEdit), one undoable step each.
//
// Drags: the selected rows leave as "CXStagingArea format" (their entries' identifiers); boxes
// selected in a chart view of the shown chart, the tree panel's rows and staging entries come
// in. A drop less than 3 pixels below the top of a row (not the first) goes before its entry;
// elsewhere on a row it goes below the entry (the top level for an entry that takes none).
// Hovering a closed row for 3 seconds during a drag opens it; the space bar opens it at once.
// An identifier two entries share (their ids differ by a multiple of 65536) names none: a drag
// of it moves nothing rather than the wrong entry. It prints the rows it shows, page by page,
// as the tree panel's outline prints (CTreeGridPages).

#include "Panovex/Grid/PrintableGrid.h"
#include "Panovex/Lists/TreeGridWnd.h"
#include "Panovex/Staging/HierarchyHolder.h"
#include "Panovex/Tree/TreeGridPages.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QMimeData;

namespace kvx {

class IStagingAreaEdit;
class XChartApp;

namespace SAWrap {
class ItemBase;
}

class CStagingAreaView : public CPrintableGridT<CZTTreeGridWnd>
{
    Q_OBJECT

public:
    /// The drop marks of a cell.
    enum EMark : int { markTop = 0x1, markRight = 0x2, markDragged = 0x4 };
    /// The hover time after which a closed row opens during a drag.
    static constexpr qint64 kHoverOpenMs = 3000;
    /// How far below a row's top edge a drop still goes before the row's entry.
    static constexpr int kInsertPixels = 3;

    CStagingAreaView(XChartApp *app, QWidget *parent);
    ~CStagingAreaView() override;

    void SetStagingEdit(IStagingAreaEdit *edit) { m_edit = edit; }
    IStagingAreaEdit *StagingEdit() const { return m_edit; }
    /// The clock the hover expansion reads (milliseconds); the wall clock unless a test sets one.
    void SetClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

    /// Shows `chart` (null: none); rebuilt when it differs from the one shown or with `force`.
    void doUpdateChart(XChart *chart, bool force);
    /// Reads the staging tree anew and replaces every row; skipped once after a blank entry
    /// was given a person for the cell about to be edited.
    void doUpdateTree();
    XChart *GetXChart() const { return m_chart.Get(); }
    bool IsEmpty() const { return m_empty; }
    /// Whether the chart shown takes changes: an editable chart, a staging edit, and the main
    /// program (not the read-only reader host).
    bool IsEditable() const;
    /// Whether `app` is the read-only reader host.
    static bool IsReaderHost(XChartApp *app);
    int RowCount() const { return static_cast<int>(m_nodeOfRow.size()); }
    const std::shared_ptr<SAWrap::HierarchyHolder> &GetHierarchyHolderPtr() const { return m_holder; }
    /// The directory whose fields are the columns: the staging area's own built-in directory
    /// when it shows fields, else the first other built-in one that does, else the staging
    /// area's own; false (none) without a chart.
    bool GetChIndex(XPtr<XChIndex> *out) const;
    /// The staging area's own built-in directory, which its settings design; false (none)
    /// without a chart.
    bool GetStagingIndex(XPtr<XChIndex> *out) const;

    /// A row for `node` below `parent`, with rows for its children when `recursive`.
    HTREEITEM InsertStagingAreaItem(SAWrap::ItemBase *node, HTREEITEM parent, bool recursive);
    /// The selected rows' entries from top to bottom; false when none.
    bool GetSelectedItems(std::vector<SAWrap::ItemBase *> &nodes) const;
    SAWrap::ItemBase *GetTreeItem(HTREEITEM row) const;
    /// The entry of the identifier; null for none and for one two entries share.
    SAWrap::ItemBase *GetTreeItemByID(long id) const;
    HTREEITEM RowOfId(long id) const;
    /// The selected rows' drag data; null without a selection.
    QMimeData *MimeForSelectedRows() const;

    /// The text sent to a spreadsheet: a line per row with a person, a tab per level below the
    /// first, the values joined by ", " (tabs made no-break spaces, line breaks spaces).
    QString LoadXlsExportString() const;

    /// Hands the text typed into `cell` to the staging edit; false (the cell keeps its former
    /// text) when nothing was stored.
    bool CommitCellText(const QModelIndex &cell, const QString &text);
    /// Clears the flag that skips the next refresh.
    void ClearSkipRefresh() { m_skipRefresh = false; }
    bool SkipsRefresh() const { return m_skipRefresh; }

    // Drop marks and the drop's place
    int MarksOf(const QModelIndex &cell) const;
    /// Clears the marks of `row` and every row below it (the root: all).
    void ClearBorderFlags(HTREEITEM row = TVI_ROOT);
    /// Whether a drop at the point goes before the hit row's entry.
    bool IsInsertPoint(const QPoint &point) const;
    /// The hover step of a drag over `row`: opens it after 3 seconds or with the space bar.
    void HoverRow(HTREEITEM row, bool spaceHeld);
    /// Reads what a drag carries into the lists of dragged boxes, entries and people; false
    /// when it carries nothing the view takes.
    bool ReadDragged(const QMimeData *data);
    /// The drop of what ReadDragged read at the point; false when nothing changed.
    bool DropAt(const QPoint &point);

    // Printing (IGridPrintable): the rows the view shows, page by page
    int PreparePrintPages(QPrinter &printer) override;
    bool PrintPreparedPage(QPainter &painter, QPrinter &printer, int index) override;
    void EndPrinting() override;

signals:
    void Rebuilt();

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    struct SColumn
    {
        long fieldDefId = 0;
        QString title;
        bool editable = false;
    };

    void clearRows();
    void buildColumns();
    QString cellText(XChPerson *person, long fieldDefId) const;
    void exportRow(HTREEITEM row, int level, QString &out) const;
    void markRow(HTREEITEM row, int marks);
    void clearDragged();

    XChartApp *m_app;
    IStagingAreaEdit *m_edit = nullptr;
    XPtr<XChart> m_chart;
    std::shared_ptr<SAWrap::HierarchyHolder> m_holder;
    std::vector<SColumn> m_columns;
    std::unordered_map<HTREEITEM, SAWrap::ItemBase *> m_nodeOfRow;
    std::unordered_map<long, HTREEITEM> m_rowOfId;
    std::unordered_set<long> m_sharedIds;
    std::unordered_map<HTREEITEM, int> m_marks;
    std::vector<XPtr<XChPosition>> m_draggedBoxes;
    std::vector<SAWrap::ItemBase *> m_draggedNodes;
    std::vector<XPtr<XChPerson>> m_draggedPeople;
    HTREEITEM m_hoverRow = 0;
    qint64 m_hoverSince = 0;
    std::function<qint64()> m_clock;
    CTreeGridPages m_printPages;
    bool m_empty = true;
    bool m_skipRefresh = false;
    bool m_editable = false;
    bool m_building = false;
    bool m_spaceHeld = false;
    /// Where the left button went down on a row; a move past the drag distance drags.
    QPoint m_pressPoint;
    bool m_pressOnRow = false;
};

} // namespace kvx
