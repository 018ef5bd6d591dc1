#include "Widgora/ReportWizard/RepSelectList.h"

#include "Panovex/Grid/GridModel.h"
#include "Panovex/Transfer/ClipboardRegistry.h"
#include "Widgora/ReportWizard/ReportListNotices.h"

#include <QtCore/QDataStream>
#include <QtCore/QMimeData>
#include <QtGui/QDrag>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

namespace kvx {
namespace {

bool offersFormat(const QMimeData *data)
{
    return data && data->hasFormat(CRepSelectList::MimeType());
}

} // namespace

CRepSelectList::CRepSelectList(unsigned id, IDragInfoController *, INotifiedDlg *notified,
                               QWidget *parent)
    : CRepAvailList(id, notified, parent)
{
    SetInputCompleteType(false);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(true);
}

CRepSelectList::~CRepSelectList() = default;

QString CRepSelectList::MimeType()
{
    static const QString type = RegisterClipboardFormat(QString::fromLatin1(kFormatName));
    return type;
}

QMimeData *CRepSelectList::DragData(long row) const
{
    if (row < 0 || row >= GetRowCount())
        return nullptr;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << qint32(row);
    auto *data = new QMimeData;
    data->setData(MimeType(), bytes);
    return data;
}

long CRepSelectList::DropTarget(const QPoint &point) const
{
    const QModelIndex at = indexAt(point);
    if (at.isValid())
        return at.row();
    const long count = GetRowCount();
    if (count <= 1)
        return -1;
    const QRect last = visualRect(Model().index(int(count - 1), 0));
    return point.y() > last.bottom() ? count : -1;
}

bool CRepSelectList::DropAt(const QMimeData *data, const QPoint &point)
{
    if (!offersFormat(data))
        return false;
    QByteArray bytes = data->data(MimeType());
    if (bytes.size() != 4)
        return false;
    QDataStream in(&bytes, QIODevice::ReadOnly);
    in.setByteOrder(QDataStream::LittleEndian);
    qint32 source = -1;
    in >> source;
    if (source < 0 || source >= GetRowCount())
        return false;
    const long target = DropTarget(point);
    if (target < 0)
        return false;
    if (m_notified)
        m_notified->OnListRowMoved(Id(), source, target);
    return true;
}

void CRepSelectList::OnCellInputComplete(CTextChanges *changes)
{
    if (changes && m_notified) {
        QString text = changes->newText;
        m_notified->OnListCellEdited(Id(), changes->column, changes->row, text);
        changes->newText = text;
    }
    CRepAvailList::OnCellInputComplete(changes);
}

void CRepSelectList::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    m_pressedRow = at.isValid() && event->button() == Qt::LeftButton ? at.row() : -1;
    m_pressedAt = event->position().toPoint();
    CRepAvailList::mousePressEvent(event);
}

void CRepSelectList::mouseMoveEvent(QMouseEvent *event)
{
    // The grid's cells are not drag items of the item view, so the drag of a pressed row
    // starts here once the mouse went the drag distance with the button held.
    if (m_pressedRow >= 0 && (event->buttons() & Qt::LeftButton) && state() != EditingState &&
        (event->position().toPoint() - m_pressedAt).manhattanLength() >=
            QApplication::startDragDistance()) {
        startDrag(Qt::MoveAction);
        m_pressedRow = -1;
        return;
    }
    CRepAvailList::mouseMoveEvent(event);
}

void CRepSelectList::startDrag(Qt::DropActions)
{
    QMimeData *data = DragData(m_pressedRow);
    if (!data)
        return;
    SelectRows({std::uint32_t(m_pressedRow)});
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
}

void CRepSelectList::dragEnterEvent(QDragEnterEvent *event)
{
    if (offersFormat(event->mimeData())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CRepSelectList::dragMoveEvent(QDragMoveEvent *event)
{
    if (offersFormat(event->mimeData())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CRepSelectList::dropEvent(QDropEvent *event)
{
    if (DropAt(event->mimeData(), event->position().toPoint())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace kvx
