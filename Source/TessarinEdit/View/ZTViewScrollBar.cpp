#include "TessarinEdit/View/ZTViewScrollBar.h"

#include <QtGui/QPaintEvent>
#include <QtGui/QRegion>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionSlider>

namespace kvx {

CZTViewScrollBar::CZTViewScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{}

CZTViewScrollBar::SLook CZTViewScrollBar::lookNow() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    SLook look;
    look.rect = option.rect;
    look.handle =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    look.state = int(option.state);
    look.parts = int(option.subControls);
    look.activeParts = int(option.activeSubControls);
    look.atMinimum = option.sliderValue == option.minimum;
    look.atMaximum = option.sliderValue == option.maximum;
    look.fixed = option.minimum == option.maximum;
    return look;
}

void CZTViewScrollBar::sliderChange(SliderChange change)
{
    // The range, the value and the steps show only through the handle's place and size and
    // the ends (a page step sizes the handle, a line step shows nothing); a new orientation
    // repaints as it does, and so does a bar of a style that shows it only while it moves.
    if (change != SliderOrientationChange && m_painted &&
        !style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this) &&
        *m_painted == lookNow())
        return;
    QScrollBar::sliderChange(change);
}

void CZTViewScrollBar::paintEvent(QPaintEvent *event)
{
    QScrollBar::paintEvent(event);
    // A paint of a part leaves the rest as it was: no look is known for the whole.
    if ((QRegion(rect()) - event->region()).isEmpty())
        m_painted = lookNow();
    else
        m_painted.reset();
}

} // namespace kvx
