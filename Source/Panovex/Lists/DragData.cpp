#include "Panovex/Lists/DragData.h"

#include <QtWidgets/QLabel>

namespace kvx {

CDragData::CDragData(CEditTreeCtrl &tree, QTreeWidgetItem *item, bool rightButton)
    : m_tree(tree)
    , m_startCursor(tree.viewport()->cursor())
    , m_hadCursor(tree.viewport()->testAttribute(Qt::WA_SetCursor))
    , m_dragged(item)
    , m_rightButton(rightButton)
{}

CDragData::~CDragData() = default;

void CDragData::StartDrag()
{
    CreateImage();
    m_tree.viewport()->grabMouse();
}

void CDragData::StopDrag()
{
    DestroyImage();
    m_tree.SetDropHilight(nullptr);
    if (QTreeWidgetItem *selected = m_tree.GetSelectedItem())
        m_tree.scrollToItem(selected);
    if (m_hadCursor)
        m_tree.viewport()->setCursor(m_startCursor);
    else
        m_tree.viewport()->unsetCursor();
    m_tree.viewport()->releaseMouse();
}

void CDragData::CreateImage()
{
    BeginImage(m_tree.CreateDragImage(m_dragged));
}

void CDragData::BeginImage(const QPixmap &image)
{
    if (image.isNull())
        return;
    m_image = std::make_unique<QLabel>(m_tree.viewport());
    m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_image->setPixmap(image);
    m_image->resize(image.size());
    ShowImage(m_tree.CursorPos());
}

void CDragData::DestroyImage()
{
    if (!m_image)
        return;
    HideImage();
    m_image.reset();
}

void CDragData::HideImage()
{
    if (m_image)
        m_image->hide();
}

void CDragData::ShowImage(QPoint point)
{
    if (!m_image)
        return;
    m_image->move(point);
    m_image->show();
    m_image->raise();
}

QPixmap CDragData::Image() const
{
    return m_image ? m_image->pixmap() : QPixmap();
}

bool CDragData::IsImageShown() const
{
    return m_image && m_image->isVisible();
}

bool CDragData::CheckExpand(QTreeWidgetItem *item)
{
    if (item == m_dropTarget) {
        if (++m_hoverCount >= 15) {
            m_hoverCount = 0;
            return true;
        }
        return false;
    }
    m_hoverCount = 0;
    m_dropTarget = item;
    return false;
}

} // namespace kvx
