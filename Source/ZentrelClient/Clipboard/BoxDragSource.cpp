#include "ZentrelClient/Clipboard/BoxDragSource.h"

#include <QtGui/QPixmap>

namespace kvx {

namespace {

CBoxDragSource *&boxDragCurrent()
{
    static CBoxDragSource *current = nullptr;
    return current;
}

} // namespace

CBoxDragSource::CBoxDragSource()
{
    boxDragCurrent() = this;
}

CBoxDragSource::~CBoxDragSource()
{
    if (boxDragCurrent() == this)
        boxDragCurrent() = nullptr;
}

CBoxDragSource *CBoxDragSource::Current()
{
    return boxDragCurrent();
}

void CBoxDragSource::Started(QDrag &drag)
{
    m_pDrag = &drag;
}

void CBoxDragSource::ShowCursor(Qt::DropAction action, unsigned id)
{
    // Where nothing can be dropped the drag shows its no-drop picture whatever was named.
    const bool drops = action == Qt::MoveAction || action == Qt::CopyAction;
    m_shown = drops ? id : 0;
    if (!drops || !m_pDrag)
        return;
    const unsigned picture = id ? id : CursorFor(action);
    m_pDrag->setDragCursor(picture ? AppCursor(picture).pixmap() : QPixmap(), action);
}

} // namespace kvx
