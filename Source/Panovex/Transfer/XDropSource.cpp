#include "Panovex/Transfer/XDropSource.h"

#include "Panovex/Transfer/OleDataSourceEx.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QDrag>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>

namespace kvx {

CXDropSource::CXDropSource(const QPixmap &image, QPoint, QPoint)
    : m_image(image)
{}

CXDropSource::~CXDropSource() = default;

bool CXDropSource::SetDragImage(COleDataSourceEx &)
{
    m_hasImage = !m_image.isNull() && m_image.width() > 0 && m_image.height() > 0;
    return m_hasImage;
}

CXDropSource::EContinue CXDropSource::QueryContinueDrag(bool escape, Qt::MouseButtons buttons,
                                                        Qt::MouseButton dragButton)
{
    const Qt::MouseButtons others =
        buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton) & ~Qt::MouseButtons(dragButton);
    if (escape || others) {
        m_cancelled = true;
        return EContinue::Cancel;
    }
    if (!(buttons & dragButton))
        return EContinue::Drop;
    return EContinue::Continue;
}

bool CXDropSource::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        QueryContinueDrag(true, Qt::NoButton, m_dragButton);
    } else if (event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        if (QueryContinueDrag(false, press->buttons(), m_dragButton) == EContinue::Cancel) {
            QDrag::cancel();
            return true;
        }
    }
    return false;
}

DROPEFFECT CXDropSource::DoDragDrop(QObject *source, COleDataSourceEx *data, DROPEFFECT allowed,
                                    Qt::MouseButton dragButton)
{
    m_cancelled = false;
    m_dragButton = dragButton;
    SetDragImage(*data);
    auto *drag = new QDrag(source);
    drag->setMimeData(data);
    if (m_hasImage) {
        drag->setPixmap(m_image);
        drag->setHotSpot(CursorOffset());
    }
    Qt::DropActions actions;
    if (allowed & nsDropEffect::kCopy)
        actions |= Qt::CopyAction;
    if (allowed & nsDropEffect::kMove)
        actions |= Qt::MoveAction;
    if (allowed & nsDropEffect::kLink)
        actions |= Qt::LinkAction;
    // The drag's own event filter is installed as the drag starts; ours, installed once the
    // drag runs, sees the keys and buttons before it.
    QPointer<CXDropSource> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            QCoreApplication::instance()->installEventFilter(self);
    });
    const Qt::DropAction done = drag->exec(actions, Qt::CopyAction);
    QCoreApplication::instance()->removeEventFilter(this);
    // The drag stays: the target may still ask for its data after the drop, and Qt deletes it
    // once it is done with it (with its source at the latest).
    switch (done) {
    case Qt::CopyAction:
        return nsDropEffect::kCopy;
    case Qt::MoveAction:
    case Qt::TargetMoveAction:
        return nsDropEffect::kMove;
    case Qt::LinkAction:
        return nsDropEffect::kLink;
    default:
        return nsDropEffect::kNone;
    }
}

} // namespace kvx
