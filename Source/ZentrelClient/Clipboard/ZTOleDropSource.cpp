#include "ZentrelClient/Clipboard/ZTOleDropSource.h"

#include <QtCore/QMimeData>
#include <QtGui/QDrag>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

static void registerClipboardCursors()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(ClipboardResources);
        return true;
    }();
    (void)registered;
}

namespace kvx {

CZTOleDropSource::~CZTOleDropSource() = default;

QCursor CZTOleDropSource::AppCursor(unsigned id)
{
    registerClipboardCursors();
    const QPixmap picture(QStringLiteral(":/res/ZentrelClient/CURSOR/%1").arg(id));
    if (picture.isNull())
        return QCursor(Qt::ArrowCursor);
    return QCursor(picture, 1, 1);
}

Qt::DropAction CZTOleDropSource::Run(QWidget *source, std::unique_ptr<QMimeData> data,
                                     Qt::DropActions allowed, Qt::DropAction preferred)
{
    if (!source || !data)
        return Qt::IgnoreAction;
    auto *drag = new QDrag(source);
    drag->setMimeData(data.release());
    for (const Qt::DropAction action : {Qt::MoveAction, Qt::CopyAction, Qt::IgnoreAction})
        if (const unsigned id = CursorFor(action))
            drag->setDragCursor(AppCursor(id).pixmap(), action);
    Started(*drag);
    return drag->exec(allowed, preferred);
}

QWidget *CZTOleDropSource::WindowAtPoint(QPoint screen)
{
    return QApplication::widgetAt(screen);
}

} // namespace kvx
