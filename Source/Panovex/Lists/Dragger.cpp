#include "Panovex/Lists/Dragger.h"

#include <QtGui/QCursor>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace kvx {

void CDragger::BeginDrag(const QPixmap &image, const QSize &hotSpot, std::uint32_t data)
{
    m_image = image.isNull() ? nullptr : std::make_shared<const QPixmap>(image);
    m_hotSpot = hotSpot;
    m_data = data;
    m_shown = false;
}

void CDragger::DragEnter(QWidget *wnd)
{
    DragEnter(wnd, QCursor::pos());
}

void CDragger::DragEnter(QWidget *wnd, const QPoint &globalPoint)
{
    if (m_shown || !wnd)
        return;
    m_shown = true;
    if (!m_image)
        return;
    auto *overlay = new QLabel(wnd);
    overlay->setObjectName(QString::fromLatin1(kImageName));
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlay->setFocusPolicy(Qt::NoFocus);
    overlay->setPixmap(*m_image);
    overlay->resize(m_image->size() / std::max(m_image->devicePixelRatio(), 1.0));
    m_overlay = overlay;
    DragMove(globalPoint);
    overlay->show();
    overlay->raise();
}

void CDragger::DragMove(const QPoint &globalPoint)
{
    if (!m_overlay)
        return;
    const QWidget *wnd = m_overlay->parentWidget();
    m_overlay->move(wnd->mapFromGlobal(globalPoint) - QPoint(m_hotSpot.width(), m_hotSpot.height()));
}

void CDragger::DragLeave(QWidget *wnd)
{
    if (!m_shown)
        return;
    if (m_overlay && m_overlay->parentWidget() == wnd)
        delete m_overlay.data();
    m_shown = false;
}

void CDragger::EndDrag()
{
    delete m_overlay.data();
    m_shown = false;
    m_image.reset();
}

} // namespace kvx
