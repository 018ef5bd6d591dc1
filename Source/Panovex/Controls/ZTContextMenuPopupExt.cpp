#include "Panovex/Controls/ZTContextMenuPopupExt.h"

#include "Panovex/Controls/XCoolBtn.h"

#include <QtGui/QMouseEvent>

namespace kvx {

CZTContextMenuPopupExt::CZTContextMenuPopupExt(CXCoolBtn *button)
    : CZTContextMenuPopup(button), m_button(button)
{
}

CZTContextMenuPopupExt::~CZTContextMenuPopupExt() = default;

void CZTContextMenuPopupExt::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_button != nullptr &&
        m_button->IsPointInMenuPart(event->globalPosition().toPoint())) {
        event->accept();
        close();
        return;
    }
    CZTContextMenuPopup::mousePressEvent(event);
}

} // namespace kvx
