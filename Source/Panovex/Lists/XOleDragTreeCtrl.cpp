#include "Panovex/Lists/XOleDragTreeCtrl.h"

#include "Panovex/Lists/TreeDragController.h"
#include "Panovex/Transfer/ClipboardRegistry.h"
#include "Panovex/Transfer/DragInfoRecord.h"
#include "Panovex/Transfer/OleDataSourceEx.h"
#include "Panovex/Transfer/XDropSource.h"
#include "Panovex/Transfer/XDropTarget.h"

#include <QtCore/QMimeData>
#include <QtCore/QtEndian>

namespace kvx {
namespace {

/// Blocks a second drag start while one is being handled, over every drag tree.
bool g_treeDragStarting = false;

} // namespace

CXOleDragTreeCtrl::CDragInfo::CDragInfo(CXOleDragTreeCtrl &owner, HTREEITEM item, QPoint point)
    : tree(&owner)
    , start(point)
    , startItem(item)
    , startData(CEditTreeCtrl::GetItemData(item))
{
    owner.SetDragInfo(this);
    owner.SetItemSelected(item, true);
    for (HTREEITEM selected = owner.GetFirstSelectedItem(); selected;
         selected = owner.GetNextSelectedItem(selected))
        data.push_back(owner.getDWordInfoForDrag(selected));
    single = data.size() == 1;
}

CXOleDragTreeCtrl::CDragInfo::CDragInfo() = default;

CXOleDragTreeCtrl::CDragInfo::~CDragInfo()
{
    if (tree && tree->GetDragInfo() == this)
        tree->SetDragInfo(nullptr);
}

QByteArray CXOleDragTreeCtrl::CDragInfo::Serialize() const
{
    CDragInfoRecord record;
    record.first = std::int32_t(tree ? tree->getTimeStamp() : timeStamp);
    record.startData = startData;
    record.start = start;
    record.data = data;
    return record.Write();
}

bool CXOleDragTreeCtrl::CDragInfo::Load(const QByteArray &block)
{
    CDragInfoRecord record;
    const bool read = CDragInfoRecord::Read(block, record) == CDragInfoRecord::ERead::Read;
    timeStamp = record.first == -1 && !read ? 0 : record.first;
    startData = record.startData;
    start = record.start;
    data = std::move(record.data);
    single = data.size() == 1;
    return read;
}

CXOleDragTreeCtrl::CXOleDragTreeCtrl(QWidget *parent)
    : CEditTreeCtrlEx(parent)
    , m_dropTarget(std::make_unique<CXDropTarget>())
{
    getClipboardFormat();
}

CXOleDragTreeCtrl::~CXOleDragTreeCtrl()
{
    m_dropTarget.reset();
    if (m_controller)
        m_controller->release();
}

QString CXOleDragTreeCtrl::getClipboardFormat()
{
    static const QString format = RegisterClipboardFormat(QStringLiteral("CXOleDragTreeCtrl format"));
    return format;
}

bool CXOleDragTreeCtrl::CanEditLabel(HTREEITEM) { return false; }
bool CXOleDragTreeCtrl::CanDeleteItem(HTREEITEM) { return false; }
bool CXOleDragTreeCtrl::CanInsertItem(HTREEITEM) { return false; }
bool CXOleDragTreeCtrl::CanSortLevel(HTREEITEM) { return false; }
void CXOleDragTreeCtrl::DisplayContextMenu(QPoint) {}
void CXOleDragTreeCtrl::createImageList() { setIconSize(QSize(16, 16)); }
void CXOleDragTreeCtrl::onEscapeDrag() {}
std::uint32_t CXOleDragTreeCtrl::getDWordInfoForDrag(HTREEITEM item) { return GetItemData(item); }
long CXOleDragTreeCtrl::getTimeStamp() { return 0; }
bool CXOleDragTreeCtrl::canBeginDrag() { return true; }

void CXOleDragTreeCtrl::setDragController(IDragController *controller)
{
    if (controller == m_controller)
        return;
    if (m_controller)
        m_controller->release();
    m_controller = controller;
}

void CXOleDragTreeCtrl::doInitController(IDragController *controller)
{
    createImageList();
    RegisterDragDrop();
    EnableMultiSelect(true);
    setDragController(controller ? controller : new CTreeDragController(this, false));
}

bool CXOleDragTreeCtrl::RegisterDragDrop()
{
    if (!m_registered)
        m_registered = m_dropTarget->Register(this);
    return m_registered;
}

void CXOleDragTreeCtrl::selectDropItem(const QPoint *point)
{
    ClearSelection(nullptr);
    m_dropItem = point ? itemAt(*point) : nullptr;
    SetDropHilight(m_dropItem);
}

QPixmap CXOleDragTreeCtrl::createDragImageEx(QPoint *hotSpot)
{
    if (!isMyDrag())
        return QPixmap();
    if (hotSpot)
        *hotSpot = m_dragInfo->hotSpot;
    return CreateDragImageEx();
}

void CXOleDragTreeCtrl::OnBeginDrag(HTREEITEM item, bool rightButton)
{
    if (rightButton) {
        CEditTreeCtrlEx::OnBeginDrag(item, true);
        return;
    }
    if (g_treeDragStarting || !item)
        return;
    g_treeDragStarting = true;
    if (m_controller && !isMyDrag() && canBeginDrag()) {
        if (!Modifiers().testFlag(Qt::ControlModifier) && !Modifiers().testFlag(Qt::ShiftModifier))
            ClearSelection(item);
        CDragInfo info(*this, item, CursorPos());
        DoDrag(info);
    }
    g_treeDragStarting = false;
}

DROPEFFECT CXOleDragTreeCtrl::DoDrag(CDragInfo &info)
{
    const QByteArray block = info.Serialize();
    CXDropSource source(createDragImageEx(nullptr), info.start, info.hotSpot);
    auto *data = new COleDataSourceEx;
    data->CacheGlobalData(getClipboardFormat(), block);
    source.SetDragImage(*data);
    const DROPEFFECT effect = source.DoDragDrop(this, data,
        nsDropEffect::kCopy | nsDropEffect::kMove | nsDropEffect::kLink);
    if (effect == nsDropEffect::kNone && m_controller) {
        m_controller->onDragNone();
        if (source.IsCancelled())
            onEscapeDrag();
    }
    return effect;
}

CXOleDragTreeCtrl::HTREEITEM CXOleDragTreeCtrl::findBelow(std::uint32_t data, HTREEITEM parent) const
{
    for (int i = 0; i < parent->childCount(); ++i) {
        HTREEITEM child = parent->child(i);
        if (GetItemData(child) == data)
            return child;
        if (HTREEITEM found = findBelow(data, child))
            return found;
    }
    return nullptr;
}

CXOleDragTreeCtrl::HTREEITEM CXOleDragTreeCtrl::FindData(std::uint32_t data, HTREEITEM parent) const
{
    if (!parent)
        parent = GetFirstItem();
    return parent ? findBelow(data, parent) : nullptr;
}

void CXOleDragTreeCtrl::maxLevel(HTREEITEM parent, int level)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        m_deepest = std::max(m_deepest, level + 1);
        maxLevel(parent->child(i), level + 1);
    }
}

int CXOleDragTreeCtrl::GetMaxLevel(HTREEITEM parent, int level)
{
    if (!parent) {
        m_deepest = 0;
        maxLevel(invisibleRootItem(), level);
        return m_deepest;
    }
    maxLevel(parent, level);
    return m_deepest;
}

bool CXOleDragTreeCtrl::isOleDragTreeInfoAvailable(const QMimeData *data, long &timeStamp)
{
    timeStamp = 0;
    if (!data || !data->hasFormat(getClipboardFormat()))
        return false;
    const QByteArray block = data->data(getClipboardFormat());
    if (block.size() >= 4)
        timeStamp = qFromLittleEndian<std::int32_t>(block.constData());
    return true;
}

} // namespace kvx
