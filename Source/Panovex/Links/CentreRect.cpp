#include "Panovex/Links/CentreRect.h"

namespace kvx {

QRect CentreSizeInRect(const QRect &target, const QSize &size)
{
    const int left = target.left() + (target.width() - size.width()) / 2;
    const int top = target.top() + (target.height() - size.height()) / 2;
    return QRect(left, top, size.width(), size.height());
}

} // namespace kvx
