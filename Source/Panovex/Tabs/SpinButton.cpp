// The splitter grip: dragging under mouse capture.

#include "Panovex/Tabs/SpinButton.h"

#include "ImageHelper/ResLoader.h"
#include "Panovex/Resources/PanovexResources.h"
#include "Panovex/Tabs/ISpinMsgr.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QStylePainter>

namespace kvx::nmZTUI::View {

CSpinButton::CSpinButton(ISpinMsgr *row, QWidget *parent)
    : QWidget(parent)
    , m_row(row)
{
    QCursor cursor(Qt::SplitHCursor);
    loadPanovexCursor(zt::ResName(kSplitCursor), 9, 9, cursor);
    setCursor(cursor);
    setFocusPolicy(Qt::ClickFocus);
    // The window that loses the focus to the grip gets it back when the grip is let go; the
    // focus has moved by the time the grip hears of the press or of its own focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (now == this && old && old != this)
            m_focusedBefore = old;
    });
}

void CSpinButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        grabMouse();
        m_dragging = true;
        m_last = event->globalPosition().toPoint();
        if (m_row)
            m_row->BeginDragSplitter();
    }
    QWidget::mousePressEvent(event);
}

void CSpinButton::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && m_row) {
        const QPoint now = event->globalPosition().toPoint();
        const int delta = m_last.x() - now.x();
        m_last = now;
        if (delta != 0)
            m_row->SetSpinDeltaPos(delta);
    }
    QWidget::mouseMoveEvent(event);
}

void CSpinButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (m_dragging) {
        releaseMouse();
        m_dragging = false;
    }
    if (m_row)
        m_row->EndDragSplitter();
    if (m_focusedBefore)
        m_focusedBefore->setFocus(Qt::OtherFocusReason);
    QWidget::mouseReleaseEvent(event);
}

void CSpinButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.features = QStyleOptionButton::DefaultButton;
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_HasFocus);
    option.state |= QStyle::State_Raised;
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
}

} // namespace kvx::nmZTUI::View
