#include "Panovex/Links/PanelLink.h"

#include "Panovex/Links/CentreRect.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

namespace kvx {

CPanelLink::CPanelLink(QWidget *parent)
    : CZTHyperLink(parent)
{
    Init();
}

CPanelLink::~CPanelLink() = default;

void CPanelLink::Init()
{
    QFont linkFont = font();
    linkFont.setUnderline(true);
    setFont(linkFont);
    setCursor(Qt::PointingHandCursor);
}

QRect CPanelLink::GetTextRect() const
{
    return QRect(QPoint(0, 0), QFontMetrics(font()).size(Qt::TextSingleLine, text()));
}

void CPanelLink::MoveToCenter(const QRect &target)
{
    setGeometry(CentreSizeInRect(target, GetTextRect().size()));
    update();
}

void CPanelLink::paintEvent(QPaintEvent *)
{
    // The panel's own background shows through; the text alone, in blue whatever the state.
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(QColor(0, 0, 255));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

} // namespace kvx
