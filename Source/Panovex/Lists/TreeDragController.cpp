#include "Panovex/Lists/TreeDragController.h"

#include <QtCore/QMimeData>
#include <QtWidgets/QScrollBar>

namespace kvx {

CTreeDragController::CTreeDragController(CXOleDragTreeCtrl *tree, bool onlySource)
    : m_tree(tree)
    , m_format(CXOleDragTreeCtrl::getClipboardFormat())
    , m_onlySource(onlySource)
{}

CTreeDragController::~CTreeDragController() = default;

bool CTreeDragController::canDrop(const QMimeData *data, DROPEFFECT *effect)
{
    if (m_onlySource || !m_tree)
        return false;
    if (m_tree->isMyDrag()) {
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

DROPEFFECT CTreeDragController::doDragEnter(const QMimeData *data, CDragKeys keys, QPoint point)
{
    return canDrop(data, nullptr) ? doDragOver(data, keys, point) : nsDropEffect::kNone;
}

DROPEFFECT CTreeDragController::doDragOver(const QMimeData *data, CDragKeys, QPoint point)
{
    DROPEFFECT effect = nsDropEffect::kNone;
    if (!canDrop(data, &effect))
        return nsDropEffect::kNone;
    m_tree->selectDropItem(&point);
    return effect;
}

bool CTreeDragController::doDrop(const QMimeData *data, DROPEFFECT effect, QPoint point)
{
    if (!m_tree)
        return false;
    QTreeWidgetItem *dropItem = m_tree->GetDropItem();
    m_tree->selectDropItem(nullptr);
    if (!canDrop(data, nullptr))
        return false;
    if (m_tree->isMyDrag()) {
        m_tree->GetDragInfo()->dropItem = dropItem;
        return moveItems(m_tree->GetDragInfo(), point);
    }
    if (!data || !data->hasFormat(m_format))
        return foreignDataDrop(data, effect, point, dropItem);
    const QByteArray block = data->data(m_format);
    if (block.isEmpty())
        return false;
    CXOleDragTreeCtrl::CDragInfo info;
    if (!info.Load(block))
        return false;
    info.dropItem = dropItem;
    return addItems(&info, point);
}

DROPEFFECT CTreeDragController::doDropEx(const QMimeData *data, DROPEFFECT dropDefault,
                                         DROPEFFECT, QPoint point)
{
    return doDrop(data, dropDefault, point) ? nsDropEffect::kCopy : nsDropEffect::kNone;
}

void CTreeDragController::doDragLeave()
{
    if (m_tree)
        m_tree->selectDropItem(nullptr);
}

DROPEFFECT CTreeDragController::doDragScroll(CDragKeys, QPoint)
{
    return nsDropEffect::kCopy;
}

void CTreeDragController::release()
{
    delete this;
}

void CTreeDragController::onDragNone() {}

bool CTreeDragController::onScroll(unsigned code, unsigned, bool doScroll)
{
    if (!doScroll || !m_tree)
        return false;
    auto step = [](QScrollBar *bar, unsigned request) {
        if (request == 0)
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        else if (request == 1)
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    };
    step(m_tree->horizontalScrollBar(), code & 0xFF);
    step(m_tree->verticalScrollBar(), (code >> 8) & 0xFF);
    return false;
}

bool CTreeDragController::moveItems(CXOleDragTreeCtrl::CDragInfo *, QPoint) { return false; }
bool CTreeDragController::addItems(CXOleDragTreeCtrl::CDragInfo *, QPoint) { return false; }
bool CTreeDragController::foreignDataDrop(const QMimeData *, DROPEFFECT, QPoint, QTreeWidgetItem *)
{
    return false;
}

} // namespace kvx
