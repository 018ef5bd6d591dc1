// CTreeView's selection both ways, its levels and expansion, its keys and the cell entries
// handed to the tree-edit face.

#include "Panovex/Tree/TreeView.h"

#include "Panovex/Panels/ITreePanelEdit.h"
#include "Panovex/Tree/TreeFrame.h"
#include "Panovex/Tree/TreeTexts.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/Services/Comparer.h"
#include "TessarinEdit/View/SelChanger.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewUpdator.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QKeyEvent>

#include <algorithm>
#include <set>

namespace kvx {

// ---- the selection, tree to chart ----

void CTreeView::onSelectionChanged()
{
    if (m_synchronizing || m_building)
        return;
    m_synchronizing = true;
    const QModelIndex focused = currentIndex();
    XChPosition *position = GetTreeItemPosition(Model().ItemOf(focused));
    CZTView *view = activeView();
    if (position && view) {
        {
            CZTViewUpdator update(view);
            CZTSelChanger change(view, false);
            view->ClearSelection(true, true, true);
            view->DoSelectPosition(position, false, true);
        }
        setFocus(Qt::OtherFocusReason);
        if (focused.isValid())
            selectionModel()->setCurrentIndex(focused, QItemSelectionModel::NoUpdate);
    }
    m_synchronizing = false;
    if (m_frame)
        m_frame->UpdateCommandStates();
}

// ---- the selection, chart to tree ----

void CTreeView::selectRow(HTREEITEM row)
{
    const QModelIndex first = Model().IndexOf(row, 0);
    if (!first.isValid()) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex last = Model().IndexOf(row, std::max(Model().columnCount() - 1, 0));
    selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
    selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    scrollTo(first);
}

void CTreeView::synchronizeSelection(HTREEITEM row)
{
    if (m_pending)
        row = RowOfPosition(m_pending.Get());
    // The rows above it open, as the user's own opening would.
    for (HTREEITEM above = row ? GetParentItem(row) : 0; above && above != TVI_ROOT;
         above = GetParentItem(above))
        ItemExpand(above, expandExpand);
    if (!m_synchronizing) {
        m_synchronizing = true;
        if (row)
            selectRow(row);
        else
            selectionModel()->clearSelection();
        m_synchronizing = false;
    }
    if (m_pending) {
        if (CZTView *view = activeView()) {
            m_synchronizing = true;
            view->DoSelectPosition(m_pending.Get(), false, true);
            m_synchronizing = false;
        }
    }
    m_pending.Release();
    if (m_frame)
        m_frame->UpdateCommandStates();
}

void CTreeView::doSelectPositions(XChPosition *position)
{
    synchronizeSelection(RowOfPosition(position));
}

// ---- what is selected ----

bool CTreeView::getSelectedPosition(std::vector<XChPosition *> &positions) const
{
    QModelIndexList rows = selectionModel()->selectedRows(0);
    std::sort(rows.begin(), rows.end(), [this](const QModelIndex &a, const QModelIndex &b) {
        return visualRect(a).top() < visualRect(b).top();
    });
    for (const QModelIndex &row : rows)
        if (XChPosition *position = GetTreeItemPosition(Model().ItemOf(row)))
            positions.push_back(position);
    return !positions.empty();
}

int CTreeView::GetSelectedItemCount() const
{
    return static_cast<int>(selectionModel()->selectedRows(0).size());
}

bool CTreeView::addUpSiblingItem(std::vector<XChPosition *> &positions) const
{
    std::vector<XChPosition *> selected;
    if (!getSelectedPosition(selected) || selected.size() != 1)
        return false;
    XChPosition *sibling = GetTreeItemPosition(Model().Sibling(RowOfPosition(selected[0]), -1));
    if (!sibling)
        return false;
    positions = {selected[0], sibling};
    return true;
}

bool CTreeView::addDownSiblingItem(std::vector<XChPosition *> &positions) const
{
    std::vector<XChPosition *> selected;
    if (!getSelectedPosition(selected) || selected.size() != 1)
        return false;
    XChPosition *sibling = GetTreeItemPosition(Model().Sibling(RowOfPosition(selected[0]), 1));
    if (!sibling)
        return false;
    positions = {selected[0], sibling};
    return true;
}

bool CTreeView::updateMoveUp() const
{
    std::vector<XChPosition *> pair;
    return addUpSiblingItem(pair);
}

bool CTreeView::updateMoveDown() const
{
    std::vector<XChPosition *> pair;
    return addDownSiblingItem(pair);
}

// ---- levels and expansion ----

void CTreeView::ItemExpand(HTREEITEM row, unsigned action)
{
    Expand(row, action);
}

void CTreeView::onExpansion(const QModelIndex &index, bool expanded)
{
    const HTREEITEM row = Model().ItemOf(index);
    if (XChPosition *position = GetTreeItemPosition(row))
        if (std::map<int, bool> *map = expansionMap())
            (*map)[static_cast<int>(position->GetID())] = expanded;
    if (m_building)
        return;
    const int level = findExpandedLevel(TVI_ROOT);
    if (level != m_currentLevel) {
        m_currentLevel = level;
        if (m_frame)
            m_frame->SetCurrentLevel(m_currentLevel);
    }
}

int CTreeView::findExpandedLevel(HTREEITEM row) const
{
    int level = row == TVI_ROOT ? 0 : GetItemLevel(row);
    const std::vector<HTREEITEM> *children = Model().Children(row);
    if (!children)
        return level;
    for (HTREEITEM child : *children) {
        const bool open = row == TVI_ROOT || isExpanded(Model().IndexOf(row));
        if (!open)
            continue;
        level = std::max(level, isExpanded(Model().IndexOf(child)) ? findExpandedLevel(child)
                                                                    : GetItemLevel(child));
    }
    return level;
}

void CTreeView::collapseRow(HTREEITEM row)
{
    const std::vector<HTREEITEM> *children = Model().Children(row);
    if (!children || children->empty())
        return;
    for (HTREEITEM child : *children)
        collapseRow(child);
    const bool open = GetItemLevel(row) < m_currentLevel || IsCoManagersRow(row);
    Expand(row, open ? expandExpand : expandCollapse);
}

void CTreeView::CollapseToLevel(int level)
{
    CUpdateLocker lock(this);
    m_currentLevel = std::max(level, 0);
    const bool building = m_building;
    m_building = true;
    if (const std::vector<HTREEITEM> *top = Model().Children(TVI_ROOT))
        for (HTREEITEM row : *top)
            collapseRow(row);
    m_building = building;
    for (int column = 0; column < Model().columnCount(); ++column)
        resizeColumnToContents(column);
    OnSwDoRedraw();
}

void CTreeView::applyExpansion()
{
    m_building = true;
    std::map<int, bool> *map = expansionMap();
    if (map && !map->empty()) {
        for (const auto &[id, row] : m_rowOfId) {
            const auto saved = map->find(static_cast<int>(id));
            Expand(row, saved != map->end() && saved->second ? expandExpand : expandCollapse);
        }
        for (const auto &[row, entry] : m_rows)
            if (!entry.position)
                Expand(row, expandExpand);
        m_currentLevel = findExpandedLevel(TVI_ROOT);
    } else {
        // Nothing saved: the top rows open and the deeper ones closed.
        m_currentLevel = std::min(m_maxLevel, 1);
        if (const std::vector<HTREEITEM> *top = Model().Children(TVI_ROOT))
            for (HTREEITEM row : *top)
                collapseRow(row);
    }
    m_building = false;
}

// ---- keys ----

bool CTreeView::event(QEvent *event)
{
    // Tab and Shift+Tab walk the rows instead of leaving the outline.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            state() != QAbstractItemView::EditingState) {
            keyPressEvent(key);
            return true;
        }
    }
    // Copy, Cut and Paste are the outline's own while its rows have the focus, not the main
    // window's commands on the chart.
    if (event->type() == QEvent::ShortcutOverride && state() != QAbstractItemView::EditingState) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
            key->matches(QKeySequence::Paste)) {
            event->accept();
            return true;
        }
    }
    return TLockedGrid<CPrintableGridT<CZTTreeGridWnd>>::event(event);
}

void CTreeView::keyPressEvent(QKeyEvent *event)
{
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if ((tab || enter) && state() != QAbstractItemView::EditingState) {
        const bool back = event->key() == Qt::Key_Backtab ||
                          (tab && (event->modifiers() & Qt::ShiftModifier));
        // Column 0 of the next (previous) shown row, wrapping round.
        QModelIndex at = currentIndex().siblingAtColumn(0);
        QModelIndex next = back ? indexAbove(at) : indexBelow(at);
        if (!next.isValid()) {
            next = Model().index(0, 0);
            if (back)
                for (QModelIndex below = next; below.isValid(); below = indexBelow(below))
                    next = below;
        }
        if (next.isValid())
            selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState &&
        m_frame) {
        m_frame->RunCommand(nmTreeText::kDeletePositionCommand);
        event->accept();
        return;
    }
    if (state() != QAbstractItemView::EditingState && ClipboardKey(event)) {
        event->accept();
        return;
    }
    TLockedGrid<CPrintableGridT<CZTTreeGridWnd>>::keyPressEvent(event);
}

bool CTreeView::ClipboardKey(QKeyEvent *event)
{
    const bool copy = event->matches(QKeySequence::Copy);
    const bool cut = event->matches(QKeySequence::Cut);
    if (!event->matches(QKeySequence::Paste) && !copy && !cut)
        return false;
    std::vector<XChPosition *> positions;
    if (!m_edit || !getSelectedPosition(positions) || positions.empty())
        return true;
    if (copy)
        m_edit->CopyPositionsToClipboard(positions, activeView());
    else if (!isEditableXChart())
        return true;
    else if (cut)
        m_edit->CutPositions(positions, activeView());
    else if (positions.size() == 1)
        m_edit->PasteIntoChart(positions.front(), activeView());
    return true;
}

void CTreeView::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_frame)
        m_frame->ShowContextMenu(event->globalPos());
    event->accept();
}

// ---- cell entries ----

bool CTreeView::CommitCellText(const QModelIndex &cell, const QString &text)
{
    XChPosition *position = GetTreeItemPosition(Model().ItemOf(cell));
    const int column = cell.column();
    if (!position || !m_edit || !isEditableXChart() || column < 0 ||
        static_cast<std::size_t>(column) >= m_columns.size())
        return false;
    XChField *field = nullptr;
    if (!CComparer::GetFieldByIds(&field, position,
                                  {m_columns[static_cast<std::size_t>(column)].fieldDefId}) ||
        !field)
        return false;
    XPtr<XChField> held;
    held.Attach(field);
    XPtr<XChFieldVal> value;
    if (!field->GetFieldVal(&value) || !value)
        return false;
    QString before;
    Model().Text(Model().ItemOf(cell), column, before);
    if (before == text)
        return true;
    return m_edit->SetTreeCellValue(static_cast<XObj *>(value.Get()), text);
}

} // namespace kvx
