#include "Panovex/DialogParts/GdiPlusPictureControl.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace kvx::nsUI {

CGdiPlusPictureControl::CGdiPlusPictureControl(QWidget *parent)
    : QWidget(parent)
{
    // The background is erased as a label's is; the picture goes over it.
    setAutoFillBackground(true);
}

CGdiPlusPictureControl::~CGdiPlusPictureControl() = default;

std::shared_ptr<CGdiPlusPictureControl>
CGdiPlusPictureControl::DoFrom(QWidget *placeholder, QWidget *parent, unsigned int id,
                               const QImage *bitmap)
{
    if (!placeholder || !parent || !bitmap)
        return {};
    const QRect place(placeholder->mapTo(parent->window(), QPoint(0, 0)), placeholder->size());
    placeholder->hide();
    auto *control = new CGdiPlusPictureControl(parent);
    control->setObjectName(QString::number(id));
    control->setGeometry(QRect(parent->mapFrom(parent->window(), place.topLeft()), place.size()));
    control->show();
    control->SetGdiplusBitmap(std::make_shared<const QImage>(bitmap->copy()));
    // The parent may delete the control first; the last holder deletes only what is left.
    QPointer<CGdiPlusPictureControl> guard(control);
    return std::shared_ptr<CGdiPlusPictureControl>(control, [guard](CGdiPlusPictureControl *) {
        delete guard.data();
    });
}

void CGdiPlusPictureControl::SetGdiplusBitmap(std::shared_ptr<const QImage> picture)
{
    m_picture = std::move(picture);
    update();
}

void CGdiPlusPictureControl::paintEvent(QPaintEvent *event)
{
    (void)event;
    if (!m_picture || m_picture->isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), *m_picture);
}

} // namespace kvx::nsUI
