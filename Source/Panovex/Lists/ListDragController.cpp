#include "Panovex/Lists/ListDragController.h"

#include <QtCore/QMimeData>

namespace kvx {

CDragController::CDragController(CXOleDragListCtrl *list, bool onlySource)
    : m_list(list)
    , m_format(CXOleDragListCtrl::getClipboardFormat())
    , m_onlySource(onlySource)
{}

CDragController::~CDragController() = default;

bool CDragController::canDrop(const QMimeData *data, DROPEFFECT *effect)
{
    if (m_onlySource || !m_list)
        return false;
    if (m_list->isMyDrag()) {
        if (effect)
            *effect = nsDropEffect::kMove;
        return true;
    }
    if (data && data->hasFormat(m_format)) {
        if (effect)
            *effect = nsDropEffect::kCopy;
        return true;
    }
    return false;
}

DROPEFFECT CDragController::doDragEnter(const QMimeData *data, CDragKeys keys, QPoint point)
{
    return canDrop(data, nullptr) ? doDragOver(data, keys, point) : nsDropEffect::kNone;
}

DROPEFFECT CDragController::doDragOver(const QMimeData *data, CDragKeys, QPoint point)
{
    DROPEFFECT effect = nsDropEffect::kNone;
    if (!canDrop(data, &effect))
        return nsDropEffect::kNone;
    const QModelIndex at = m_list->indexAt(point);
    m_list->SelectDropTarget(at.isValid() ? at.row() : -1);
    return effect;
}

bool CDragController::doDrop(const QMimeData *data, DROPEFFECT effect, QPoint point)
{
    if (m_list)
        m_list->SelectDropTarget(-1);
    if (!canDrop(data, nullptr))
        return false;
    if (m_list->isMyDrag())
        return moveItems(m_list->GetDragInfo(), point);
    if (!data || !data->hasFormat(m_format))
        return foreignDataDrop(data, effect, point);
    const QByteArray block = data->data(m_format);
    if (block.isEmpty())
        return false;
    CXOleDragListCtrl::CDragInfo info;
    if (!info.Load(block))
        return false;
    return addItems(&info, point);
}

DROPEFFECT CDragController::doDropEx(const QMimeData *data, DROPEFFECT dropDefault, DROPEFFECT,
                                     QPoint point)
{
    return doDrop(data, dropDefault, point) ? nsDropEffect::kCopy : nsDropEffect::kNone;
}

void CDragController::doDragLeave()
{
    if (m_list)
        m_list->SelectDropTarget(-1);
}

DROPEFFECT CDragController::doDragScroll(CDragKeys, QPoint)
{
    return nsDropEffect::kCopy;
}

void CDragController::release()
{
    delete this;
}

void CDragController::onDragNone() {}

bool CDragController::onScroll(unsigned, unsigned, bool)
{
    return false;
}

bool CDragController::moveItems(CXOleDragListCtrl::CDragInfo *, QPoint) { return false; }
bool CDragController::addItems(CXOleDragListCtrl::CDragInfo *, QPoint) { return false; }
bool CDragController::foreignDataDrop(const QMimeData *, DROPEFFECT, QPoint) { return false; }

} // namespace kvx
