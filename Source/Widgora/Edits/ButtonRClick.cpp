#include "Widgora/Edits/ButtonRClick.h"

#include <QtGui/QMouseEvent>

namespace kvx {

CButtonRClick::CButtonRClick(QWidget *parent)
    : QPushButton(parent)
{
}

CButtonRClick::~CButtonRClick() = default;

void CButtonRClick::mousePressEvent(QMouseEvent *event)
{
    QPushButton::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        emit rightClicked(this, event->position().toPoint());
}

} // namespace kvx
