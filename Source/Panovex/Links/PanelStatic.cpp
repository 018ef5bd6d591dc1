#include "Panovex/Links/PanelStatic.h"

#include "Panovex/Links/CentreRect.h"

#include <QtGui/QFontMetrics>

namespace kvx {

CPanelStatic::CPanelStatic(QWidget *parent)
    : QLabel(parent)
{
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
}

CPanelStatic::~CPanelStatic() = default;

void CPanelStatic::MoveToCenter(const QRect &target)
{
    const QRect start(0, 0, target.width() + 1, 0x7FFF);
    QSize size = QFontMetrics(font()).boundingRect(start, Qt::TextWordWrap, text()).size();
    if (size.width() > target.width())
        size.setWidth(target.width());
    setGeometry(CentreSizeInRect(target, size));
    update();
}

} // namespace kvx
