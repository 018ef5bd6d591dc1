#include "Panovex/Lists/RowDragger.h"

#include <QtWidgets/QLabel>

#include <algorithm>

namespace kvx {

CRowDragger::CRowDragger() = default;
CRowDragger::~CRowDragger() = default;

void CRowDragger::Begin(const QPixmap &picture, const QPoint &hotSpot, int row)
{
    End();
    m_picture = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint |
                                                      Qt::WindowDoesNotAcceptFocus);
    m_picture->setObjectName(QStringLiteral("rowDragPicture"));
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picture->setAttribute(Qt::WA_ShowWithoutActivating);
    m_picture->setPixmap(picture);
    m_picture->resize(picture.size() / std::max(picture.devicePixelRatio(), 1.0));
    m_picture->setWindowOpacity(0.7);
    m_hotSpot = hotSpot;
    m_row = row;
}

void CRowDragger::Show(const QPoint &globalPoint)
{
    if (!m_picture)
        return;
    m_picture->move(globalPoint - m_hotSpot);
    m_picture->show();
    m_shown = true;
}

void CRowDragger::Hide()
{
    if (m_picture)
        m_picture->hide();
    m_shown = false;
}

void CRowDragger::End()
{
    Hide();
    m_picture.reset();
    m_row = -1;
}

} // namespace kvx
