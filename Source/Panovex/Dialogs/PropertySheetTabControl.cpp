#include "Panovex/Dialogs/PropertySheetTabControl.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionFocusRect>
#include <QtWidgets/QStylePainter>

namespace kvx {

CZTPropertySheetTabControl::CZTPropertySheetTabControl(QWidget *parent)
    : QTabBar(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(true);
}

CZTPropertySheetTabControl::~CZTPropertySheetTabControl() = default;

int CZTPropertySheetTabControl::TabHeight() const
{
    return sizeHint().height() + kSizingMargin;
}

void CZTPropertySheetTabControl::keyPressEvent(QKeyEvent *event)
{
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    if (step == 0) {
        QTabBar::keyPressEvent(event);
        return;
    }
    // The nearest enabled tab that way: a disabled one is passed over, as a click refuses it.
    int target = currentIndex() + step;
    while (target >= 0 && target < count() && !isTabEnabled(target))
        target += step;
    if (target >= 0 && target < count()) {
        const bool was = m_keyboardNavigation;
        m_keyboardNavigation = true;
        setCurrentIndex(target);
        m_keyboardNavigation = was;
    }
    event->accept();
}

void CZTPropertySheetTabControl::focusInEvent(QFocusEvent *event)
{
    QTabBar::focusInEvent(event);
    m_focused = true;
    repaint(tabRect(currentIndex()));
}

void CZTPropertySheetTabControl::focusOutEvent(QFocusEvent *event)
{
    QTabBar::focusOutEvent(event);
    m_focused = false;
    repaint(tabRect(currentIndex()));
}

void CZTPropertySheetTabControl::paintEvent(QPaintEvent *event)
{
    QTabBar::paintEvent(event);
    if (!m_focused || currentIndex() < 0)
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = tabRect(currentIndex()).adjusted(3 + 1, 3 + 2, -(3 + 2), -(3 + 2));
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

} // namespace kvx
