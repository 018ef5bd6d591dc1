// CStagingAreaView's drags: the selected rows leave as "CXStagingArea format"; boxes selected
// in a chart view of the shown chart, the tree panel's rows (boxes of the sub-chart the active
// view shows), the person a Search panel result names and the staging area's own entries come
// in and go to the staging edit, one undoable step a drop. Where a drop goes: before the
// hit row's entry less than 3 pixels below its top (never on the first row), else below it (at
// the top level for an entry that takes none, or without a row).

#include "Panovex/Staging/StagingAreaView.h"

#include "Panovex/Search/SearchCfInfo.h"
#include "Panovex/Staging/IStagingAreaEdit.h"
#include "Panovex/Staging/ItemBase.h"
#include "Panovex/Staging/StagingAreaFormat.h"
#include "Panovex/Tree/TreeRowsFormat.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XObject.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QMimeData>
#include <QtGui/QDrag>
#include <QtGui/QDragMoveEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

namespace kvx {
namespace {

/// The box with the id in the branch of `at`; none.
XPtr<XChPosition> positionWithId(XChPosition *at, long id)
{
    if (!at)
        return {};
    if (at->GetID() == id)
        return XPtr<XChPosition>(at);
    for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(at))
        if (XPtr<XChPosition> found = positionWithId(child.Get(), id); found)
            return found;
    return {};
}

XProject *projectOfObject(XObj *object)
{
    auto *element = object ? dynamic_cast<XObject *>(object) : nullptr;
    return element && !element->IsDeleted() ? element->GetProject() : nullptr;
}

} // namespace

QMimeData *CStagingAreaView::MimeForSelectedRows() const
{
    std::vector<SAWrap::ItemBase *> nodes;
    if (!GetSelectedItems(nodes))
        return nullptr;
    std::vector<std::int32_t> ids;
    for (SAWrap::ItemBase *node : nodes)
        ids.push_back(static_cast<std::int32_t>(node->GetStagingAreaItemId()));
    auto *data = new QMimeData;
    data->setData(CStagingAreaFormat::MimeType(), CStagingAreaFormat::Write(ids));
    return data;
}

void CStagingAreaView::startDrag(Qt::DropActions supportedActions)
{
    (void)supportedActions;
    QMimeData *data = MimeForSelectedRows();
    if (!data)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction | Qt::CopyAction | Qt::LinkAction, Qt::MoveAction);
}

void CStagingAreaView::mousePressEvent(QMouseEvent *event)
{
    CZTTreeGridWnd::mousePressEvent(event);
    m_pressOnRow = event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid();
    m_pressPoint = event->position().toPoint();
}

void CStagingAreaView::mouseMoveEvent(QMouseEvent *event)
{
    // The grid's rows carry no drag flag of their own: the drag of the selected rows starts
    // here once the pressed button moved past the desktop's drag distance.
    if (m_pressOnRow && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - m_pressPoint).manhattanLength() >=
            QApplication::startDragDistance()) {
        m_pressOnRow = false;
        startDrag(Qt::MoveAction | Qt::CopyAction);
        return;
    }
    CZTTreeGridWnd::mouseMoveEvent(event);
}

void CStagingAreaView::clearDragged()
{
    m_draggedBoxes.clear();
    m_draggedNodes.clear();
    m_draggedPeople.clear();
}

bool CStagingAreaView::ReadDragged(const QMimeData *data)
{
    m_skipRefresh = false;
    clearDragged();
    auto *view = m_app ? static_cast<CZTView *>(m_app->getActiveZTView()) : nullptr;
    if (!data || !view || !m_holder)
        return false;
    if (data->hasFormat(CStagingAreaFormat::MimeType())) {
        std::vector<std::int32_t> ids;
        if (CStagingAreaFormat::Read(data->data(CStagingAreaFormat::MimeType()), ids))
            for (std::int32_t id : ids)
                if (SAWrap::ItemBase *node = GetTreeItemByID(id))
                    m_draggedNodes.push_back(node);
        return !m_draggedNodes.empty();
    }
    if (m_edit && m_edit->IsChartSelection(data)) {
        // The boxes the active view has selected, when it shows this chart.
        CZTSelection *selection = view->GetSelection();
            if (selection && view->GetXChart() == m_chart.Get())
            for (CZTElement *element : selection->GetSelectionList()) {
                auto *box = element && element->GetType() == zteBox
                                ? dynamic_cast<CZTGroupBox *>(element)
                                : nullptr;
                if (XChPosition *position = box ? box->GetXPosition() : nullptr)
                    m_draggedBoxes.emplace_back(position);
            }
        return !m_draggedBoxes.empty();
    }
    if (data->hasFormat(CTreeRowsFormat::MimeType())) {
        // The tree panel's rows name boxes of the sub-chart the active view shows.
        std::vector<std::int32_t> ids;
        XChSubChart *subChart = view->GetXChart() == m_chart.Get() ? view->GetXSubChart() : nullptr;
        XPtr<XChPosition> top;
        if (subChart && subChart->GetTopPosition(&top) && top &&
            CTreeRowsFormat::Read(data->data(CTreeRowsFormat::MimeType()), ids))
            for (std::int32_t id : ids)
                if (XPtr<XChPosition> box = positionWithId(top.Get(), id); box)
                    m_draggedBoxes.push_back(box);
        return !m_draggedBoxes.empty();
    }
    if (data->hasFormat(TSearchPersonCfInfo::MimeType())) {
        // A result of the Search panel names its person through the panel that made it; a
        // person of another document than the one shown is not taken.
        TSearchPersonCfInfo info;
        auto *source = m_app->Services().Find<ISearchDragSource>();
        XChPerson *person = source && TSearchPersonCfInfo::FromMimeData(data, info)
                                ? source->FindPersonBySearchInfo(info)
                                : nullptr;
        if (person && projectOfObject(static_cast<XObj *>(person)) ==
                          projectOfObject(static_cast<XObj *>(m_chart.Get())))
            m_draggedPeople.emplace_back(person);
        return !m_draggedPeople.empty();
    }
    return false;
}

bool CStagingAreaView::IsInsertPoint(const QPoint &point) const
{
    const QModelIndex hit = indexAt(point);
    if (!hit.isValid())
        return false;
    const HTREEITEM row = Model().ItemOf(hit);
    // Not on the first row: nothing stands before it to insert between.
    if (row == GetChildItem(TVI_ROOT))
        return false;
    const int below = point.y() - visualRect(hit).top();
    return below >= 0 && below < kInsertPixels;
}

void CStagingAreaView::HoverRow(HTREEITEM row, bool spaceHeld)
{
    const qint64 now = m_clock();
    if (row != m_hoverRow) {
        m_hoverRow = row;
        m_hoverSince = now;
    }
    if (!row || isExpanded(Model().IndexOf(row)) || !ItemHasChildren(row))
        return;
    // The hover time to the nearest whole second.
    const qint64 seconds = (now - m_hoverSince + 500) / 1000;
    if (spaceHeld || seconds * 1000 >= kHoverOpenMs)
        Expand(row, expandExpand);
}

int CStagingAreaView::MarksOf(const QModelIndex &cell) const
{
    const auto found = m_marks.find(Model().ItemOf(cell));
    if (found == m_marks.end())
        return 0;
    int marks = found->second;
    if ((marks & markRight) && cell.column() != Model().columnCount() - 1)
        marks &= ~markRight;
    return marks;
}

void CStagingAreaView::markRow(HTREEITEM row, int marks)
{
    if (row)
        m_marks[row] |= marks;
}

void CStagingAreaView::ClearBorderFlags(HTREEITEM row)
{
    if (row == TVI_ROOT) {
        m_marks.clear();
    } else {
        m_marks.erase(row);
        for (HTREEITEM child = GetChildItem(row); child; child = GetNextSiblingItem(child))
            ClearBorderFlags(child);
    }
    viewport()->update();
}

void CStagingAreaView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!ReadDragged(event->mimeData()) || !IsEditable()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CStagingAreaView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!IsEditable() ||
        (m_draggedBoxes.empty() && m_draggedNodes.empty() && m_draggedPeople.empty())) {
        selectionModel()->clearSelection();
        event->ignore();
        return;
    }
    const QPoint point = event->position().toPoint();
    ClearBorderFlags();
    for (SAWrap::ItemBase *node : m_draggedNodes)
        markRow(RowOfId(node->GetStagingAreaItemId()), markDragged);
    const QModelIndex hit = indexAt(point);
    const HTREEITEM row = hit.isValid() ? Model().ItemOf(hit) : 0;
    HoverRow(row, m_spaceHeld);
    SAWrap::ItemBase *node = GetTreeItem(row);
    if (!row) {
        selectionModel()->clearSelection();
    } else if (!node || !node->CanConnectChild()) {
        selectionModel()->clearSelection();
    } else if (IsInsertPoint(point)) {
        markRow(row, markTop | markRight);
        selectionModel()->clearSelection();
    } else {
        selectionModel()->select(Model().IndexOf(row),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CStagingAreaView::dragLeaveEvent(QDragLeaveEvent *event)
{
    ClearBorderFlags();
    CZTTreeGridWnd::dragLeaveEvent(event);
}

bool CStagingAreaView::DropAt(const QPoint &point)
{
    const bool insert = IsInsertPoint(point);
    const QModelIndex hit = indexAt(point);
    SAWrap::ItemBase *target = hit.isValid() ? GetTreeItem(Model().ItemOf(hit)) : nullptr;
    if (target && !insert && !target->CanConnectChild())
        target = nullptr; // an orphan takes nothing: the top level
    if (target && insert && !target->CanConnectBefore())
        target = nullptr;
    bool done = false;
    const bool asked = m_edit && m_holder && IsEditable() &&
                       (!m_draggedBoxes.empty() || !m_draggedNodes.empty() ||
                        !m_draggedPeople.empty());
    if (asked) {
        if (!m_draggedBoxes.empty()) {
            std::vector<XChPosition *> boxes;
            for (const XPtr<XChPosition> &box : m_draggedBoxes)
                boxes.push_back(box.Get());
            done = m_edit->BoxesIntoStaging(*m_holder, target, boxes, insert && target);
        } else if (!m_draggedNodes.empty()) {
            std::vector<SAWrap::ItemBase *> nodes = m_draggedNodes;
            done = m_edit->EntriesInsideStaging(*m_holder, target, nodes, insert && target);
        } else if (!m_draggedPeople.empty()) {
            done = m_edit->PeopleIntoStaging(*m_holder, target, m_draggedPeople, insert && target);
        }
    }
    clearDragged();
    ClearBorderFlags();
    // The operation may have destroyed entries the rows stood for (a step rolled back too):
    // the rows are read again at once, before anything reads them.
    if (asked)
        doUpdateTree();
    return done;
}

void CStagingAreaView::dropEvent(QDropEvent *event)
{
    if (m_draggedBoxes.empty() && m_draggedNodes.empty() && m_draggedPeople.empty())
        ReadDragged(event->mimeData());
    // The drop is the staging area's own step; the source keeps nothing to remove.
    if (!DropAt(event->position().toPoint())) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace kvx
