#include "WidgetStyleMetrics.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

namespace sm {

WidgetStyleMetrics currentWidgetStyleMetrics()
{
    WidgetStyleMetrics metrics;
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    const QStyle *style = app ? QApplication::style() : nullptr;
    if (!style)
        return metrics;
    metrics.scrollBarExtent = style->pixelMetric(QStyle::PM_ScrollBarExtent);
    metrics.frameWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    return metrics;
}

} // namespace sm
