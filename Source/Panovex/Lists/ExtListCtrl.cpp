#include "Panovex/Lists/ExtListCtrl.h"

#include "Panovex/Grid/GridModel.h"
#include "Panovex/Grid/GridSelectionModel.h"
#include "Panovex/Lists/ExtListDelegate.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace kvx {

using namespace nsListView;

CZTExtListCtrl::CZTExtListCtrl(QWidget *parent)
    : CZTGridWnd(parent)
{
    qRegisterMetaType<CListNotify>();
    setItemDelegate(new CExtListDelegate(*this));
    const auto stale = [this] { selectionDirty(); };
    connect(&Model(), &QAbstractItemModel::rowsInserted, this, stale);
    connect(&Model(), &QAbstractItemModel::rowsRemoved, this, stale);
    connect(&Model(), &QAbstractItemModel::modelReset, this, stale);
    connect(&Model(), &QAbstractItemModel::layoutChanged, this, stale);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CZTExtListCtrl::onSelectionChanged);
}

CZTExtListCtrl::~CZTExtListCtrl()
{
    disconnect(&Model(), nullptr, this, nullptr);
    disconnect(selectionModel(), nullptr, this, nullptr);
}

void CZTExtListCtrl::send(const CListNotify &notice, bool *stop)
{
    if (SpareOwner(notice))
        return;
    emit notify(notice, stop);
}

void CZTExtListCtrl::PostSubclassWindow(unsigned styles, unsigned extendedStyles)
{
    m_style = styles;
    const Qt::ScrollBarPolicy bars =
        (styles & kNoScroll) ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    setHorizontalScrollBarPolicy(bars);
    setVerticalScrollBarPolicy(bars);
    if (styles & kNoColumnHeader)
        SetHeaderHeight(0);
    setSelectionMode((styles & kSingleSelection) ? QAbstractItemView::SingleSelection
                                                 : QAbstractItemView::ExtendedSelection);
    // The selection stays visible while the list has no focus.
    QPalette colours = palette();
    if (styles & kShowSelectionAlways) {
        colours.setColor(QPalette::Inactive, QPalette::Highlight,
                         colours.color(QPalette::Active, QPalette::Highlight));
        colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         colours.color(QPalette::Active, QPalette::HighlightedText));
    }
    setPalette(colours);
    // The sort styles: a header click sorts by that column, in the style's order first and
    // the other way at the next click on the same column; no arrow until the items are sorted.
    const bool sortable = (styles & (kSortAscending | kSortDescending)) != 0;
    const Qt::SortOrder firstOrder =
        (styles & kSortAscending) || !sortable ? Qt::AscendingOrder : Qt::DescendingOrder;
    Model().SetInitialSortOrder(firstOrder);
    horizontalHeader()->setSortIndicator(-1, firstOrder);
    setSortingEnabled(sortable);
    horizontalHeader()->setSectionsClickable(sortable);
    horizontalHeader()->setSortIndicatorShown(sortable);
    setEditTriggers((styles & kEditLabels)
                        ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                        : QAbstractItemView::NoEditTriggers);
    SetExtendedStyle(extendedStyles);
    if (!IsLocked())
        Redraw();
    m_style |= kNoColumnHeader;
}

void CZTExtListCtrl::SetExtendedStyle(unsigned styles)
{
    m_extendedStyle = styles;
    setSelectionBehavior((styles & kExFullRowSelect) ? QAbstractItemView::SelectRows
                                                     : QAbstractItemView::SelectItems);
    setShowGrid((styles & kExGridLines) != 0);
    const bool checkBoxes = (styles & kExCheckBoxes) != 0;
    if (checkBoxes != m_checkBoxes) {
        m_checkBoxes = checkBoxes;
        for (int row = 0; row < GetItemCount(); ++row)
            giveCheckBox(row, checkBoxes);
    }
}

void CZTExtListCtrl::giveCheckBox(int row, bool give)
{
    CZTGridCell *cell = Model().TakeCell(0, row);
    if (!cell)
        return;
    if (give && cell->checkState < 0)
        cell->checkState = Qt::Unchecked;
    else if (!give)
        cell->checkState = -1;
    Model().CellChanged(0, row);
}

int CZTExtListCtrl::InsertColumn(int column, const QString &heading, int /*format*/, int width,
                                 int /*subItem*/)
{
    if (heading.isNull() || column < 0)
        return -1;
    const int at = std::min(column, GetColumnCount());
    if (!Model().InsertColumnsAt(at, 1))
        return -1;
    SetHeaderText(at, heading);
    if (width != -1) {
        horizontalHeader()->setDefaultSectionSize(width);
        SetColWidth(at, at, width);
    }
    if (!IsLocked())
        Redraw();
    return column;
}

bool CZTExtListCtrl::SetColumnWidth(int column, int width)
{
    if (width == kAutoSizeUseHeader) {
        if (column < 0 || column >= GetColumnCount())
            return false;
        FitColumn(column);
        return true;
    }
    return SetColWidth(column, column, width) != 0;
}

void CZTExtListCtrl::FitColumn(int column)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    resizeColumnToContents(column);
    SetColWidth(column, column, columnWidth(column));
}

bool CZTExtListCtrl::DeleteColumn(int column)
{
    const bool removed = Model().RemoveColumnsAt(column, 1);
    if (removed && !IsLocked())
        Redraw();
    return removed;
}

int CZTExtListCtrl::InsertItem(int index, const QString &text)
{
    if (text.isNull() || index < 0)
        return -1;
    const int at = std::min(index, GetItemCount());
    if (GetColumnCount() < 1)
        Model().SetColCount(1);
    if (!Model().InsertRowsAt(at, 1))
        return -1;
    if (m_checkBoxes)
        giveCheckBox(at, true);
    SetInnerText(0, at, text);
    if (!IsLocked())
        Redraw();
    return at;
}

bool CZTExtListCtrl::InsertItem(const CListItem *item)
{
    if (!item)
        return false;
    if (InsertItem(item->iItem, QString(QLatin1String(""))) < 0)
        return false;
    return SetItem(item);
}

bool CZTExtListCtrl::SetItem(const CListItem *item)
{
    if (!item)
        return false;
    if (item->mask & kItemText) {
        QString text;
        if (item->pszText && item->cchTextMax > 0)
            text = QString::fromUtf16(item->pszText);
        SetItemText(item->iItem, item->iSubItem, text);
    }
    if (item->mask & kItemState)
        SetItemState(item->iItem, item->state, item->stateMask);
    if (item->mask & kItemData)
        SetItemData(item->iItem, item->lParam);
    return true;
}

bool CZTExtListCtrl::GetItem(CListItem *item)
{
    if (!item)
        return false;
    if ((item->mask & kItemText) && item->pszText && item->cchTextMax > 0) {
        const QString text = GetItemText(item->iItem, std::max(item->iSubItem, 0));
        const int length = std::min<int>(static_cast<int>(text.size()), item->cchTextMax - 1);
        std::copy_n(text.utf16(), length, item->pszText);
        item->pszText[length] = u'\0';
    }
    if (item->mask & kItemState)
        item->state = GetItemState(item->iItem, item->stateMask);
    if (item->mask & kItemData)
        item->lParam = GetItemData(item->iItem);
    return true;
}

QString CZTExtListCtrl::GetItemText(int item, int subItem) const
{
    const CZTGridCell *cell = std::as_const(Model()).Cell(subItem, item);
    return cell ? cell->text : QString();
}

bool CZTExtListCtrl::SetItemText(int item, int subItem, const QString &text)
{
    return SetInnerText(subItem, item, text);
}

bool CZTExtListCtrl::SetItemData(int item, long data)
{
    if (item < 0 || item >= GetItemCount())
        return false;
    Model().TakeCell(0, item);
    SetRowData(item, data);
    return true;
}

bool CZTExtListCtrl::DeleteItem(int item)
{
    if (item < 0 || item >= GetItemCount())
        return false;
    CListNotify notice;
    notice.code = kDeleteItem;
    notice.iItem = item;
    notice.lParam = GetItemData(item);
    send(notice);
    const bool removed = Model().RemoveRowsAt(item, 1);
    if (removed && !IsLocked())
        Redraw();
    return removed;
}

bool CZTExtListCtrl::DeleteAllItems()
{
    const int rows = GetItemCount();
    for (int row = 0; row < rows; ++row) {
        CListNotify notice;
        notice.code = kDeleteItem;
        notice.iItem = row;
        notice.lParam = GetItemData(row);
        send(notice);
    }
    Model().SetRowCount(0);
    if (!IsLocked())
        Redraw();
    return true;
}

const std::unordered_set<int> &CZTExtListCtrl::selectedRows() const
{
    if (m_selectedStale) {
        m_selectedRows.clear();
        const int rows = GetItemCount();
        // The view's ranges are current already while the selection-changed signal runs.
        for (const QItemSelectionRange &range : selectionModel()->selection()) {
            for (int row = std::max(range.top(), 0); row <= range.bottom() && row < rows; ++row)
                m_selectedRows.insert(row);
        }
        m_selectedStale = false;
    }
    return m_selectedRows;
}

int CZTExtListCtrl::GetSelectedCount() const
{
    return static_cast<int>(selectedRows().size());
}

CZTGridCell *CZTExtListCtrl::GetCell(int item) const
{
    return Model().Cell(0, item);
}

int CZTExtListCtrl::GetNextItem(int start, unsigned flags) const
{
    if (!(flags & kNextSelected) || GetItemCount() < 1)
        return -1;
    const std::unordered_set<int> &selected = selectedRows();
    if (selected.empty())
        return -1;
    for (int row = std::max(start + 1, 0); row < GetItemCount(); ++row) {
        if (selected.count(row))
            return row;
    }
    return -1;
}

bool CZTExtListCtrl::EnsureVisible(int item, bool /*partial*/)
{
    if (item < 0 || item >= GetItemCount() || GetColumnCount() < 1)
        return false;
    scrollTo(Model().index(item, 0));
    if (!IsLocked())
        Redraw();
    return true;
}

bool CZTExtListCtrl::GetItemRect(int item, QRect *rect, unsigned /*code*/) const
{
    if (!rect)
        return false;
    const int columns = GetColumnCount();
    if (columns < 1) {
        *rect = QRect();
        return true;
    }
    const QRect first = visualRect(Model().index(item, 0));
    const QRect last = visualRect(Model().index(item, columns - 1));
    *rect = QRect(QPoint(first.left(), first.top()), QPoint(last.right(), first.bottom()));
    return true;
}

int CZTExtListCtrl::SubItemHitTest(CListHitTest *hit) const
{
    if (!hit)
        return -1;
    const QModelIndex at = indexAt(hit->pt);
    hit->iItem = at.isValid() ? at.row() : -1;
    hit->iSubItem = at.isValid() ? at.column() : -1;
    return hit->iItem;
}

QWidget *CZTExtListCtrl::EditLabel(int item)
{
    const QModelIndex at = Model().index(item, 0);
    if (!at.isValid())
        return nullptr;
    Model().TakeCell(0, item);
    edit(at);
    return GetEditControl();
}

QWidget *CZTExtListCtrl::GetEditControl() const
{
    return state() == QAbstractItemView::EditingState ? m_editor.data() : nullptr;
}

unsigned CZTExtListCtrl::GetItemState(int item, unsigned mask) const
{
    unsigned result = 0;
    if ((mask & kStateSelected) && selectedRows().count(item))
        result |= kStateSelected;
    const CZTGridCell *cell = Model().TakeCell(0, item);
    if (!cell)
        return result;
    if ((mask & kStateCheckBits) && m_checkBoxes && cell->checkState == Qt::Checked)
        result |= kStateCheckBits;
    if ((mask & kStateCut) && (cell->extraStyle & kCutMarkStyle))
        result |= kStateCut;
    return result;
}

bool CZTExtListCtrl::SetItemState(int item, unsigned state, unsigned mask)
{
    if (item < 0 || item >= GetItemCount())
        return false;
    const unsigned previous = GetItemState(item, mask);
    unsigned now = previous;
    if (mask & kStateSelected) {
        if (GetColumnCount() < 1)
            Model().SetColCount(1);
        const QModelIndex at = Model().index(item, 0);
        if (state & kStateSelected) {
            const bool several = selectionMode() != QAbstractItemView::SingleSelection;
            selectionModel()->select(at, several ? QItemSelectionModel::Select
                                                 : QItemSelectionModel::ClearAndSelect);
            now |= kStateSelected;
        } else {
            // Every cell of the row leaves the selection, so the row no longer reads as
            // selected whichever areas covered it.
            selectionModel()->select(QItemSelection(at, Model().index(item, GetColumnCount() - 1)),
                                     QItemSelectionModel::Deselect);
            now &= ~kStateSelected;
        }
        if (!IsLocked())
            Redraw();
    }
    if ((mask & kStateCheckBits) && m_checkBoxes) {
        const bool checked = (state & 0xFFFF) >= 0x1000;
        if (CZTGridCell *cell = Model().TakeCell(0, item)) {
            cell->checkState = checked ? Qt::Checked : Qt::Unchecked;
            Model().CellChanged(0, item);
        }
        now = checked ? (now | kStateCheckBits) : (now & ~kStateCheckBits);
    }
    if (mask & kStateCut) {
        if (CZTGridCell *cell = Model().TakeCell(0, item)) {
            if (state & kStateCut)
                cell->extraStyle |= kCutMarkStyle;
            else
                cell->extraStyle &= ~kCutMarkStyle;
            Model().CellChanged(0, item);
        }
    }
    if (now == previous)
        return false;
    CListNotify notice;
    notice.code = kItemChanged;
    notice.iItem = item;
    notice.iSubItem = -1;
    notice.uNewState = notice.uOldState = previous | now;
    notice.uChanged = kItemState;
    send(notice);
    return true;
}

bool CZTExtListCtrl::SetCheck(int item, bool check)
{
    return SetItemState(item, check ? kStateCheckBits : 0, kStateCheckBits);
}

bool CZTExtListCtrl::GetCheck(int item) const
{
    return (GetItemState(item, kStateCheckBits) & kStateCheckBits) != 0;
}

void CZTExtListCtrl::NotifyCheckToggle(int row, int column)
{
    CListNotify notice;
    notice.code = kItemChanged;
    notice.iItem = row;
    notice.iSubItem = column;
    notice.uNewState = notice.uOldState = kStateCheckBits;
    notice.uChanged = kItemState;
    send(notice);
}

bool CZTExtListCtrl::NotifyBeginLabelEdit(int row, int column)
{
    CListNotify notice;
    notice.code = kBeginLabelEdit;
    notice.iItem = row;
    notice.iSubItem = column;
    bool stop = false;
    send(notice, &stop);
    return !stop;
}

bool CZTExtListCtrl::NotifyEndLabelEdit(int row, int column, const QString &text)
{
    CListNotify notice;
    notice.code = kEndLabelEdit;
    notice.iItem = row;
    notice.iSubItem = column;
    notice.text = text;
    bool keepOwn = false;
    send(notice, &keepOwn);
    return !keepOwn;
}

void CZTExtListCtrl::onSelectionChanged()
{
    selectionDirty();
    CListNotify notice;
    notice.code = kItemChanged;
    int first = -1;
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        if (range.isValid() && (first < 0 || range.top() < first))
            first = range.top();
    }
    notice.iItem = first;
    notice.iSubItem = 0;
    notice.lParam = first >= 0 ? GetItemData(first) : 0;
    send(notice);
}

void CZTExtListCtrl::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        event->accept();
        return;
    }
    CZTGridWnd::keyPressEvent(event);
}

} // namespace kvx
