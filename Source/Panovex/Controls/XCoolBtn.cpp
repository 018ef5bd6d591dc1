#include "Panovex/Controls/XCoolBtn.h"

#include "Panovex/Controls/ZTContextMenuPopupExt.h"
#include "Panovex/Panels/CommandWindow.h"

#include <QtGui/QBitmap>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/qdrawutil.h>

namespace kvx {

namespace {

// The push button's part and states in the "Button" visual style.
constexpr int kCoolBtnPushPart = 1;
constexpr int kCoolBtnNormal = 1;
constexpr int kCoolBtnHot = 2;
constexpr int kCoolBtnPressed = 3;
constexpr int kCoolBtnDisabled = 4;
constexpr int kCoolBtnDefaulted = 5;

/// The dotted focus rectangle on `rect`: every other pixel of its edge inverted.
void drawCoolBtnFocus(QPainter &painter, const QRect &rect)
{
    if (rect.isEmpty())
        return;
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(Qt::white);
    const auto dot = [&painter](int x, int y) {
        if ((x + y) % 2 == 0)
            painter.drawPoint(x, y);
    };
    for (int x = rect.left(); x <= rect.right(); ++x) {
        dot(x, rect.top());
        if (rect.bottom() > rect.top())
            dot(x, rect.bottom());
    }
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        dot(rect.left(), y);
        if (rect.right() > rect.left())
            dot(rect.right(), y);
    }
    painter.restore();
}

zt::platform::Rect coolBtnRect(const QRect &rect)
{
    return {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
}

} // namespace

CXCoolBtn::CXCoolBtn(QWidget *parent, std::uint32_t controlId)
    : QAbstractButton(parent), m_controlId(controlId)
{
    setFocusPolicy(Qt::StrongFocus);
    m_themed = m_theme.Open(this, QStringLiteral("Button"));
}

CXCoolBtn::~CXCoolBtn() = default;

void CXCoolBtn::setDefaultButton(bool isDefault)
{
    m_default = isDefault;
    update();
}

void CXCoolBtn::AddMenuItem(std::uint32_t command, const QString &text)
{
    m_menuItems.emplace_back(command, text);
    update();
}

bool CXCoolBtn::SetButtonImage(const QImage &image, const QColor &mask)
{
    m_image = QPixmap::fromImage(image);
    if (!m_image.isNull())
        m_image.setMask(m_image.createMaskFromColor(mask));
    m_hasImage = true;
    return true;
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
        m_hot = false;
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
            m_hot = !inside;
            update();
        }
    } else if (m_themed && !m_pressed && !m_hot) {
        m_hot = true; // the leave event ends it
        update();
    }
    QAbstractButton::mouseMoveEvent(event);
}

void CXCoolBtn::leaveEvent(QEvent *event)
{
    m_hot = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void CXCoolBtn::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_tracking && event->button() == Qt::LeftButton) {
        m_tracking = false;
        update();
        if (m_pressed)
            postCommand(parentWidget(), m_controlId);
    }
    m_pressed = false;
    m_hot = false;
    QAbstractButton::mouseReleaseEvent(event);
}

void CXCoolBtn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_themed)
        drawThemed(painter);
    else
        drawClassic(painter);
}

void CXCoolBtn::drawThemed(QPainter &painter)
{
    int state = kCoolBtnNormal;
    if (!isEnabled())
        state = kCoolBtnDisabled;
    else if (m_hot)
        state = kCoolBtnHot;
    else if (m_pressed)
        state = kCoolBtnPressed;
    else if (hasFocus())
        state = kCoolBtnDefaulted;
    if (m_theme.IsBackgroundPartiallyTransparent(kCoolBtnPushPart, state))
        painter.fillRect(rect(), palette().color(QPalette::Window));
    const zt::platform::Rect bounds = coolBtnRect(rect());
    m_theme.DrawBackground(&painter, kCoolBtnPushPart, state, &bounds, nullptr);
    QRect textRect = rect().adjusted(3, 3, -3, -3);
    if (!m_menuItems.empty())
        textRect.setRight(textRect.right() - kMenuPartWidth);
    const zt::platform::Rect textBounds = coolBtnRect(textRect);
    m_theme.DrawTextW(&painter, kCoolBtnPushPart, state, text(), -1, 0, 0, &textBounds);
    drawMenuArrow(painter);
}

void CXCoolBtn::drawClassic(QPainter &painter)
{
    const QRect item = rect();
    const bool pressed = m_pressed && !m_menuShowing;
    painter.fillRect(item, palette().color(QPalette::Button));
    QRect frame = item;
    if (m_default)
        frame.adjust(1, 1, -1, -1);
    QRect textRect = item.adjusted(3, 3, -3, -3);
    if (pressed)
        textRect.translate(1, 1);
    if (!m_menuItems.empty())
        textRect.setRight(textRect.right() - kMenuPartWidth);

    if (!m_pressed || m_menuShowing)
        qDrawWinButton(&painter, frame, palette(), false, nullptr);
    if ((m_default || m_pressed) && isEnabled()) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(item.adjusted(0, 0, -1, -1));
        if (pressed)
            painter.drawRect(frame.adjusted(0, 0, -1, -1));
    }
    if (!m_menuShowing && (hasFocus() || m_pressed))
        drawCoolBtnFocus(painter, textRect);

    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    if (!isEnabled()) {
        painter.setPen(palette().color(QPalette::Base));
        painter.drawText(textRect.translated(1, 1), flags, text());
        painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    } else {
        painter.setPen(palette().color(QPalette::Active, QPalette::WindowText));
    }
    painter.drawText(textRect, flags, text());
    drawMenuArrow(painter);
}

void CXCoolBtn::drawMenuArrow(QPainter &painter)
{
    if (m_menuItems.empty())
        return;
    // The menu part's down arrow: a tip, a 3-pixel row above it and a 5-pixel row above that.
    QRect strip = rect().adjusted(2, 0, -2, -2);
    strip.setLeft(strip.right() - kMenuPartWidth + 1);
    if (m_pressed)
        strip.translate(1, 1);
    const QPoint c = strip.center();
    painter.setPen(isEnabled() ? palette().color(QPalette::Active, QPalette::WindowText)
                               : palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawLine(c.x() - 2, c.y() - 2, c.x() + 2, c.y() - 2);
    painter.drawLine(c.x() - 1, c.y() - 1, c.x() + 1, c.y() - 1);
    painter.setPen(Qt::black);
    painter.drawPoint(c);
    if (m_menuShowing && isEnabled() && !m_themed)
        qDrawShadeRect(&painter, strip.adjusted(-1, -1, 1, 1), palette(), true, 1, 0);
}

} // namespace kvx
