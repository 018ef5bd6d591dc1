#include "Panovex/Links/LinkStatic.h"

#include "Panovex/Links/CentreRect.h"
#include "Panovex/Links/LinkNotifyEvent.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <optional>

namespace kvx {

namespace {

std::optional<QFont> &linkStaticFontSlot()
{
    static std::optional<QFont> font;
    return font;
}

void makeLinkStaticFont(int percent)
{
    std::optional<QFont> &slot = linkStaticFontSlot();
    if (slot)
        return;
    QFont font = QApplication::font();
    font.setUnderline(true);
    if (percent != 100 && percent > 0) {
        if (font.pixelSize() > 0)
            font.setPixelSize(qMax(1, font.pixelSize() * percent / 100));
        else if (font.pointSize() > 0)
            font.setPointSize(qMax(1, font.pointSize() * percent / 100));
    }
    slot = font;
}

} // namespace

CLinkStatic::CLinkStatic(QWidget *parent)
    : CLinkStatic(100, parent)
{
}

CLinkStatic::CLinkStatic(int fontPercent, QWidget *parent)
    : QLabel(parent), m_fontPercent(fontPercent)
{
    initLinkStatic();
}

CLinkStatic::~CLinkStatic() = default;

void CLinkStatic::initLinkStatic()
{
    makeLinkStaticFont(m_fontPercent);
    setFont(SharedFont());
    setCursor(Qt::PointingHandCursor);
}

const QFont &CLinkStatic::SharedFont()
{
    makeLinkStaticFont(100);
    return *linkStaticFontSlot();
}

void CLinkStatic::SetEnable(bool enable)
{
    m_enabled = enable;
    setCursor(enable ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    update();
}

QRect CLinkStatic::GetTextRect() const
{
    return QRect(QPoint(0, 0),
                 QFontMetrics(SharedFont()).size(Qt::TextSingleLine, text()));
}

void CLinkStatic::MoveToCenter(const QRect &target)
{
    setGeometry(CentreSizeInRect(target, GetTextRect().size()));
    update();
}

void CLinkStatic::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(SharedFont());
    painter.setPen(m_enabled ? QColor(0, 0, 255) : QColor(0, 0, 0));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

void CLinkStatic::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        ZtNotifyEvent::post(m_notifyReceiver.data(), this, m_controlId, kClickCode, kClickValue);
    QLabel::mouseReleaseEvent(event);
}

} // namespace kvx
