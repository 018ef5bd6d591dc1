#include "Panovex/Controls/XBasePicker.h"

#include "Panovex/Controls/IDrawExtendedText.h"

#include <QtCore/QCoreApplication>

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QStylePainter>

namespace kvx {

namespace {

struct CPickerMetrics
{
    int border;
    int arrow;
    int thumb;
};

CPickerMetrics pickerMetrics(const QWidget *widget)
{
    const QStyle *style = widget->style();
    return {style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget),
            style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget),
            style->pixelMetric(QStyle::PM_ScrollBarSliderMin, nullptr, widget)};
}

} // namespace

CXBasePicker::CXBasePicker(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The least size holds at once, shown or not: a low picker grows, a narrow one widens.
    setMinimumSize(pickerSize(QSize(0, 0)));
    InitActivatedWnd();
}

CXBasePicker::~CXBasePicker() = default;

QSize CXBasePicker::pickerSize(const QSize &size) const
{
    const CPickerMetrics m = pickerMetrics(this);
    const int inner = std::max(size.height() - 2 * m.border, m.thumb);
    const int width = std::max(size.width(), 2 * m.border + 2 * m.arrow);
    return {width, inner + 2 * m.border};
}

QSize CXBasePicker::sizeHint() const
{
    return pickerSize(QSize(120, fontMetrics().height() + 8));
}

QSize CXBasePicker::minimumSizeHint() const
{
    return pickerSize(QSize(0, 0));
}

QRect CXBasePicker::arrowRect() const
{
    const CPickerMetrics m = pickerMetrics(this);
    return QRect(QPoint(width() - m.arrow - m.border, m.border),
                 QPoint(width() - m.border - 1, height() - m.border - 1));
}

void CXBasePicker::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    update();
}

void CXBasePicker::setActive(bool active)
{
    m_active = active;
    update(arrowRect());
}

void CXBasePicker::SetUndefinedState(bool undefined)
{
    if (m_undefined == undefined)
        return;
    m_undefined = undefined;
    update();
}

void CXBasePicker::InitActivatedWnd()
{
    QWidget *wnd = window();
    m_activatedWnd = wnd == this ? nullptr : wnd;
}

void CXBasePicker::NotifyActivatedWnd()
{
    if (m_activatedWnd == nullptr || m_activatedWnd->isActiveWindow())
        return;
    QCoreApplication::postEvent(m_activatedWnd, new QEvent(QEvent::WindowActivate));
}

void CXBasePicker::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        InitActivatedWnd();
    QWidget::changeEvent(event);
}

bool CXBasePicker::DoDrawMenuItemImpl(QPainter &, const QStyleOptionMenuItem &)
{
    return false;
}

void CXBasePicker::doPopup(const QRect &)
{
    setActive(false);
}

void CXBasePicker::openPopup()
{
    setFocus(Qt::MouseFocusReason);
    setActive(true);
    doPopup(QRect(mapToGlobal(QPoint(0, 0)), size()));
    NotifyActivatedWnd();
}

void CXBasePicker::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void CXBasePicker::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        isEnabled()) {
        openPopup();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void CXBasePicker::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier && isEnabled()) {
        openPopup();
        event->accept();
        return;
    }
    event->ignore(); // the owner dialog gets the key
}

bool CXBasePicker::handleSelEndOK(std::uintptr_t value)
{
    setActive(false);
    update();
    emit pickerClose(value, m_controlId);
    emit selEndOk(value, m_controlId);
    emit selChange(value, m_controlId);
    return true;
}

bool CXBasePicker::handleSelEndCancel(std::uintptr_t value)
{
    setActive(false);
    emit pickerClose(value, m_controlId);
    emit selEndCancel(value, m_controlId);
    return true;
}

bool CXBasePicker::handleSelChange(std::uintptr_t value)
{
    emit selChange(value, m_controlId);
    return true;
}

void CXBasePicker::drawBkgnd(QPainter &painter, const QRect &rect)
{
    painter.fillRect(rect, palette().color(QPalette::Button));
}

void CXBasePicker::drawSample(QPainter &, const QRect &)
{
}

void CXBasePicker::getWndTxt(QString &text, QRect &textRect, const QRect &rect, QColor &colour)
{
    text = m_undefined ? QString() : windowTitle();
    textRect = rect;
    colour = palette().color(QPalette::ButtonText);
}

void CXBasePicker::drawWindowText(QPainter &painter, const QRect &rect)
{
    QString text;
    QRect textRect;
    QColor colour;
    getWndTxt(text, textRect, rect, colour);
    if (text.isEmpty())
        return;
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    if (!isEnabled()) {
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(textRect.translated(1, 1), flags, text);
        painter.setPen(palette().color(QPalette::Dark));
    } else {
        painter.setPen(colour);
    }
    painter.drawText(textRect, flags, text);
}

void CXBasePicker::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    if (m_undefined) {
        painter.fillRect(rect(), palette().color(QPalette::Button));
        return;
    }
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = false;
    option.frame = true;
    if (m_active)
        option.state |= QStyle::State_Sunken | QStyle::State_On;
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.drawComplexControl(QStyle::CC_ComboBox, option);

    const CPickerMetrics m = pickerMetrics(this);
    QRect inner = rect().adjusted(m.border, m.border, -m.border, -m.border);
    inner.setRight(inner.right() - m.arrow);
    drawBkgnd(painter, inner);
    drawSample(painter, inner);
    if (m_extendedText == nullptr || !m_extendedText->DrawExtendedText(*this, painter, inner))
        drawWindowText(painter, inner);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = inner.adjusted(1, 1, -1, -1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace kvx
