#include "Widgora/Profiles/IProfileMethodHelper.h"

#include <QtWidgets/QLayout>
#include <QtWidgets/QWidget>

namespace kvx {

QWidget *IProfileMethodHelper::MakePageWindow(QWidget *host, int templateId)
{
    auto *page = new QWidget(host);
    page->setObjectName(QStringLiteral("page%1").arg(templateId));
    if (host && host->layout())
        host->layout()->addWidget(page);
    return page;
}

bool IProfileMethodHelper::MinTrackSizeOf(const QWidget *page, QSize size, QSize *out)
{
    if (!out)
        return false;
    *out = page ? size : QSize(0, 0);
    return page != nullptr;
}

} // namespace kvx
