#include "Panovex/Lists/XOleDragListCtrl.h"

#include "Panovex/Transfer/ClipboardRegistry.h"
#include "Panovex/Transfer/DragInfoRecord.h"
#include "Panovex/Transfer/OleDataSourceEx.h"
#include "Panovex/Transfer/XDropSource.h"
#include "Panovex/Transfer/XDropTarget.h"

#include <QtGui/QBitmap>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

namespace kvx {
namespace {

/// Blocks a second drag start while one is being handled, over every drag list.
bool g_listDragStarting = false;

QColor colourOf(std::uint32_t colourRef)
{
    return QColor(int(colourRef & 0xFF), int((colourRef >> 8) & 0xFF), int((colourRef >> 16) & 0xFF));
}

} // namespace

CXOleDragListCtrl::CDragInfo::CDragInfo(CXOleDragListCtrl &owner, int row, QPoint point)
    : list(&owner)
    , start(point)
    , startRow(row)
    , startData(std::uint32_t(owner.GetItemData(row)))
{
    owner.SetDragInfo(this);
    for (int i = owner.GetNextItem(-1, nsListView::kNextSelected); i >= 0;
         i = owner.GetNextItem(i, nsListView::kNextSelected))
        data.push_back(std::uint32_t(owner.GetItemData(i)));
    single = data.size() == 1;
}

CXOleDragListCtrl::CDragInfo::CDragInfo() = default;

CXOleDragListCtrl::CDragInfo::~CDragInfo()
{
    if (list && list->GetDragInfo() == this)
        list->SetDragInfo(nullptr);
}

QByteArray CXOleDragListCtrl::CDragInfo::Serialize() const
{
    CDragInfoRecord record;
    record.first = startRow;
    record.startData = startData;
    record.start = start;
    record.data = data;
    return record.Write();
}

bool CXOleDragListCtrl::CDragInfo::Load(const QByteArray &block)
{
    CDragInfoRecord record;
    const bool read = CDragInfoRecord::Read(block, record) == CDragInfoRecord::ERead::Read;
    startRow = record.first;
    startData = record.startData;
    start = record.start;
    data = std::move(record.data);
    single = data.size() == 1;
    return read;
}

CXOleDragListCtrl::CXOleDragListCtrl(QWidget *parent)
    : CZTExtListCtrl(parent)
    , m_dropTarget(std::make_unique<CXDropTarget>())
{
    getClipboardFormat();
}

CXOleDragListCtrl::~CXOleDragListCtrl()
{
    m_dropTarget.reset();
    if (m_controller)
        m_controller->release();
}

QString CXOleDragListCtrl::getClipboardFormat()
{
    static const QString format = RegisterClipboardFormat(QStringLiteral("CXOleDragListCtrl format"));
    return format;
}

bool CXOleDragListCtrl::canBeginDrag(int) { return true; }

void CXOleDragListCtrl::setDragController(IDragController *controller)
{
    if (controller == m_controller)
        return;
    if (m_controller)
        m_controller->release();
    m_controller = controller;
}

bool CXOleDragListCtrl::RegisterDragDrop()
{
    if (!m_registered)
        m_registered = m_dropTarget->Register(this);
    return m_registered;
}

void CXOleDragListCtrl::ClearSelection()
{
    for (int row = GetNextItem(-1, nsListView::kNextSelected); row >= 0;
         row = GetNextItem(-1, nsListView::kNextSelected))
        SetItemState(row, 0, nsListView::kStateSelected);
}

bool CXOleDragListCtrl::SelectItem(int row)
{
    if (GetItemCount() == 0 || row < 0 || row >= GetItemCount())
        return false;
    SetItemState(row, nsListView::kStateSelected, nsListView::kStateSelected);
    return true;
}

int CXOleDragListCtrl::getFirstSelectedIndex() const
{
    return GetNextItem(-1, nsListView::kNextSelected);
}

void CXOleDragListCtrl::SelectDropTarget(int row)
{
    ClearSelection();
    m_dropRow = row >= 0 && row < GetItemCount() ? row : -1;
    viewport()->update();
}

int CXOleDragListCtrl::RemoveNullDataItems()
{
    int removed = 0;
    for (int row = GetItemCount() - 1; row >= 0; --row)
        if (GetItemData(row) == 0 && DeleteItem(row))
            ++removed;
    return removed;
}

int CXOleDragListCtrl::RemoveDragInfoItems()
{
    if (!m_dragInfo)
        return 0;
    int removed = 0;
    for (std::uint32_t value : m_dragInfo->data)
        for (int row = 0; row < GetItemCount(); ++row)
            if (std::uint32_t(GetItemData(row)) == value) {
                if (DeleteItem(row))
                    ++removed;
                break;
            }
    return removed;
}

QRect CXOleDragListCtrl::rowRect(int row) const
{
    QRect rect;
    for (int column = 0; column < GetColumnCount(); ++column)
        rect |= visualRect(model()->index(row, column));
    return rect & viewport()->rect();
}

QPixmap CXOleDragListCtrl::createPreDefinedImage(int row)
{
    QPixmap image(QStringLiteral(":/res/Panovex/BITMAP/12827"));
    if (image.isNull())
        return image;
    const QModelIndex index = model()->index(row, 0);
    const QIcon icon = index.isValid() ? index.data(Qt::DecorationRole).value<QIcon>() : QIcon();
    if (!icon.isNull()) {
        image.fill(Qt::white);
        QPainter painter(&image);
        icon.paint(&painter, QRect(QPoint(0, 0), image.size()));
    }
    // White is the picture's transparent colour.
    image.setMask(image.createMaskFromColor(Qt::white, Qt::MaskInColor));
    return image;
}

QPixmap CXOleDragListCtrl::CreateDragImageEx(QPoint *hotSpot)
{
    std::vector<int> rows;
    for (int row = GetNextItem(-1, nsListView::kNextSelected); row >= 0;
         row = GetNextItem(row, nsListView::kNextSelected))
        rows.push_back(row);
    QRect bounds;
    for (int row : rows)
        bounds |= rowRect(row);
    if (bounds.isEmpty())
        return QPixmap();
    QPixmap image(bounds.size());
    image.fill(colourOf(m_colorMask));
    {
        QPainter painter(&image);
        for (int row : rows) {
            const QRect rect = rowRect(row);
            if (!rect.isEmpty())
                painter.drawPixmap(rect.topLeft() - bounds.topLeft(), viewport()->grab(rect));
        }
    }
    if (rows.size() != 1) {
        QBitmap mask = image.createMaskFromColor(colourOf(m_colorMask), Qt::MaskInColor);
        image.setMask(mask);
    }
    if (hotSpot) {
        const QPoint from = isMyDrag() ? m_dragInfo->start : viewport()->mapFromGlobal(QCursor::pos());
        *hotSpot = from - bounds.topLeft();
    }
    return image;
}

void CXOleDragListCtrl::OnBeginDrag(int row, QPoint point)
{
    if (g_listDragStarting)
        return;
    g_listDragStarting = true;
    if (m_controller && !isMyDrag() && canBeginDrag(row)) {
        CDragInfo info(*this, row, point);
        DoDrag(info);
    }
    g_listDragStarting = false;
}

DROPEFFECT CXOleDragListCtrl::DoDrag(CDragInfo &info)
{
    const QByteArray block = info.Serialize();
    QPoint hot;
    const QPixmap image = CreateDragImageEx(&hot);
    info.hotSpot = hot;
    CXDropSource source(image, info.start, hot);
    auto *data = new COleDataSourceEx;
    data->CacheGlobalData(getClipboardFormat(), block);
    source.SetDragImage(*data);
    ClearSelection();
    const DROPEFFECT effect = source.DoDragDrop(this, data,
        nsDropEffect::kCopy | nsDropEffect::kMove | nsDropEffect::kLink);
    if (effect == nsDropEffect::kNone && m_controller && !source.IsCancelled())
        m_controller->onDragNone();
    return effect;
}

void CXOleDragListCtrl::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    m_pressRow = event->button() == Qt::LeftButton && at.isValid() ? at.row() : -1;
    m_pressPos = event->position().toPoint();
    const bool onSelected = m_pressRow >= 0 &&
                            (GetItemState(m_pressRow, nsListView::kStateSelected) != 0);
    // A press on a selected row keeps the selection, so that all of it can be dragged; a
    // release without a drag then selects that row only.
    m_pressKept = onSelected && !(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier));
    if (m_pressKept)
        return;
    CZTExtListCtrl::mousePressEvent(event);
}

void CXOleDragListCtrl::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressKept && m_pressRow >= 0 && event->button() == Qt::LeftButton) {
        ClearSelection();
        SelectItem(m_pressRow);
    }
    m_pressKept = false;
    m_pressRow = -1;
    CZTExtListCtrl::mouseReleaseEvent(event);
}

void CXOleDragListCtrl::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressRow >= 0 && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - m_pressPos).manhattanLength() >=
            QApplication::startDragDistance()) {
        const int row = m_pressRow;
        m_pressRow = -1;
        m_pressKept = false;
        if (GetItemState(row, nsListView::kStateSelected)) {
            OnBeginDrag(row, m_pressPos);
            return;
        }
    }
    CZTExtListCtrl::mouseMoveEvent(event);
}

void CXOleDragListCtrl::paintEvent(QPaintEvent *event)
{
    CZTExtListCtrl::paintEvent(event);
    if (m_dropRow < 0)
        return;
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(rowRect(m_dropRow).adjusted(1, 1, -1, -1));
}

} // namespace kvx
