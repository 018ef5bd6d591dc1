#include "Tessarin/Services/DesktopLinkLauncher.h"

#include "Tessarin/Services/ILinkLauncher.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QThread>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace kvx {
namespace {

// The desktop's services are not thread-safe (the platform caches the launcher it found), so
// every call runs on the user-interface thread.
class CDesktopLinkLauncher final : public ILinkLauncher
{
public:
    bool openUrl(const QUrl &url) override
    {
        QCoreApplication *app = QCoreApplication::instance();
        if (app == nullptr)
            return false;
        if (QThread::currentThread() == app->thread())
            return QDesktopServices::openUrl(url);
        bool opened = false;
        const bool called = QMetaObject::invokeMethod(
            app, [&opened, url] { opened = QDesktopServices::openUrl(url); },
            Qt::BlockingQueuedConnection);
        return called && opened;
    }
};

} // namespace

ILinkLauncher &desktopLinkLauncher()
{
    static CDesktopLinkLauncher launcher;
    return launcher;
}

} // namespace kvx
