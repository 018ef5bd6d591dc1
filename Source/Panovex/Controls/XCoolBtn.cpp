#include "Panovex/Controls/XCoolBtn.h"

#include "Panovex/Controls/ZTContextMenuPopupExt.h"
#include "Panovex/Panels/ZtCommandEvent.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QStylePainter>
#include <QtWidgets/qdrawutil.h>

namespace kvx {

CXCoolBtn::CXCoolBtn(QWidget *parent, std::uint32_t controlId)
    : QAbstractButton(parent), m_controlId(controlId)
{
    setFocusPolicy(Qt::StrongFocus);
}

CXCoolBtn::~CXCoolBtn() = default;

void CXCoolBtn::AddMenuItem(std::uint32_t command, const QString &text)
{
    m_menuItems.emplace_back(command, text);
    update();
}

bool CXCoolBtn::IsPointInMenuPart(const QPoint &globalPoint) const
{
    const QPoint point = mapFromGlobal(globalPoint);
    return rect().contains(point) && point.x() >= width() - kMenuPartWidth;
}

bool CXCoolBtn::HitMenuBtn(const QPoint &point) const
{
    return !m_menuItems.empty() && IsPointInMenuPart(mapToGlobal(point));
}

QSize CXCoolBtn::sizeHint() const
{
    const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
    return {text.width() + 16 + (m_menuItems.empty() ? 0 : kMenuPartWidth),
            text.height() + 10};
}

void CXCoolBtn::showMenu()
{
    m_menuShowing = true;
    update();
    auto *menu = new CZTContextMenuPopupExt(this);
    for (const auto &[command, text] : m_menuItems)
        menu->AppendCommand(parentWidget(), command, text);
    m_menu = menu;
    connect(menu, &QMenu::aboutToHide, this, [this] {
        m_menuShowing = false;
        update();
    });
    menu->popup(mapToGlobal(rect().bottomLeft() + QPoint(0, 1)));
}

void CXCoolBtn::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractButton::mousePressEvent(event);
        return;
    }
    if (m_menuShowing) {
        m_menuShowing = false;
    } else if (HitMenuBtn(event->position().toPoint())) {
        showMenu();
    } else {
        m_pressed = true;
        m_tracking = true;
        QAbstractButton::mousePressEvent(event);
    }
    update();
    event->accept();
}

void CXCoolBtn::mouseMoveEvent(QMouseEvent *event)
{
    if (m_tracking) {
        const bool inside = rect().contains(event->position().toPoint());
        if (inside != m_pressed) {
            m_pressed = inside;
            update();
        }
    }
    QAbstractButton::mouseMoveEvent(event);
}

void CXCoolBtn::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_tracking && event->button() == Qt::LeftButton) {
        m_tracking = false;
        const bool over = rect().contains(event->position().toPoint());
        update();
        if (over)
            ZtCommandEvent::post(parentWidget(), m_controlId, 0, this);
    }
    m_pressed = false;
    QAbstractButton::mouseReleaseEvent(event);
}

void CXCoolBtn::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text();
    if (m_pressed && !m_menuShowing)
        option.state |= QStyle::State_Sunken;
    else
        option.state |= QStyle::State_Raised;
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    QRect textRect = rect().adjusted(3, 3, -3, -3);
    if (m_pressed && !m_menuShowing)
        textRect.translate(1, 1);
    if (!m_menuItems.empty())
        textRect.setRight(textRect.right() - kMenuPartWidth);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::ButtonText));
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, text());
    if (m_menuItems.empty())
        return;
    // The menu part's down arrow: a tip, a 3-pixel row above it and a 5-pixel row above that.
    QRect strip = rect().adjusted(2, 2, -2, -2);
    strip.setLeft(strip.right() - kMenuPartWidth + 1);
    if (m_pressed)
        strip.translate(1, 1);
    const QPoint c = strip.center();
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::WindowText));
    painter.drawLine(c.x() - 2, c.y() - 2, c.x() + 2, c.y() - 2);
    painter.drawLine(c.x() - 1, c.y() - 1, c.x() + 1, c.y() - 1);
    painter.setPen(Qt::black);
    painter.drawPoint(c);
    if (m_menuShowing && isEnabled())
        qDrawShadePanel(&painter, strip.adjusted(-1, -1, 1, 1), palette(), true, 1);
}

} // namespace kvx
