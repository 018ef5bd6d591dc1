// The second process of the application-services tests. Commands:
//   current-user <registry key> <profile name>   prints the user name the application object
//                                                of this process answers
//   hold-mutex <milliseconds>                    takes the template-reading lock, prints
//                                                "held", keeps it that long (-1: until killed)
//                                                and exits without letting it go
//   drag-list <x> <y> <selected> [<data>...]    shows a drag list at (x, y) on the screen with
//                                                one row per data value, the first <selected>
//                                                rows selected; prints "ready" with the screen
//                                                centres of the first and the last row, then
//                                                "added" and the data of the rows dropped on it;
//                                                ends after a minute or when its input closes
//   criteria <x> <y>                             shows a criteria editor over a generated
//                                                organisation at (x, y) in a search panel of
//                                                its own (CriteriaHost.h)

#include "CriteriaHost.h"
#include "ProbeLoop.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Lists/ListDragController.h"
#include "Panovex/Lists/XOleDragListCtrl.h"
#include "Platform/NamedMutex/NamedMutex.h"
#include "Platform/Registry/AppProfile.h"

#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

class CProbeApp final : public kvx::CChartAppImpl
{
public:
    kvx::IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
};

/// A list that adds the rows another list drops on it and says so.
class CProbeDragController final : public kvx::CDragController
{
public:
    using CDragController::CDragController;
    bool addItems(kvx::CXOleDragListCtrl::CDragInfo *info, QPoint) override
    {
        std::string line = "added";
        for (std::uint32_t value : info->data) {
            const int row = List()->InsertItem(List()->GetItemCount(),
                                               QStringLiteral("Row %1").arg(value));
            List()->SetItemData(row, long(value));
            line += " " + std::to_string(value);
        }
        std::puts(line.c_str());
        std::fflush(stdout);
        return true;
    }
    bool moveItems(kvx::CXOleDragListCtrl::CDragInfo *, QPoint) override
    {
        std::puts("moved");
        std::fflush(stdout);
        return true;
    }
};

int dragList(int argc, char **argv)
{
    QApplication application(argc, argv);
    kvx::CXOleDragListCtrl list;
    list.setWindowTitle(QStringLiteral("PanovexProbe drag list"));
    list.InsertColumn(0, QStringLiteral("Row"), 0, 200);
    for (int i = 5; i < argc; ++i) {
        const int row = list.InsertItem(list.GetItemCount(), QStringLiteral("Row %1").arg(argv[i]));
        list.SetItemData(row, std::strtol(argv[i], nullptr, 10));
    }
    list.setDragController(new CProbeDragController(&list, false));
    list.RegisterDragDrop();
    list.setGeometry(std::atoi(argv[2]), std::atoi(argv[3]), 300, 240);
    list.show();
    QTimer::singleShot(800, &list, [&list, selected = std::atoi(argv[4])] {
        for (int row = 0; row < selected; ++row)
            list.SelectItem(row);
        const int last = std::max(list.GetItemCount() - 1, 0);
        const QPoint first = list.viewport()->mapToGlobal(
            list.visualRect(list.model()->index(0, 0)).center());
        const QPoint end = list.viewport()->mapToGlobal(
            list.GetItemCount() ? list.visualRect(list.model()->index(last, 0)).center()
                         : QPoint(40, 40));
        std::printf("ready %d %d %d %d\n", first.x(), first.y(), end.x(), end.y());
        std::fflush(stdout);
    });
    return kvx::probe::runUntilInputCloses(application);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 5 && std::strcmp(argv[1], "drag-list") == 0)
        return dragList(argc, argv);
    if (argc >= 4 && std::strcmp(argv[1], "criteria") == 0)
        return kvx::probe::criteriaHost(argc, argv);
    QGuiApplication application(argc, argv);
    if (argc >= 4 && std::strcmp(argv[1], "current-user") == 0) {
        zt::platform::setProfileRegistryKey(QString::fromLocal8Bit(argv[2]),
                                            QString::fromLocal8Bit(argv[3]));
        CProbeApp app;
        QString name;
        app.CurrentUser(name);
        std::fputs(name.toUtf8().constData(), stdout);
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "hold-mutex") == 0) {
        CProbeApp app;
        zt::platform::NamedMutex *mutex = app.GetTemplateReadingMutex();
        if (!mutex || !mutex->lock())
            return 3;
        std::fputs("held\n", stdout);
        std::fflush(stdout);
        const long hold = std::strtol(argv[2], nullptr, 10);
        if (hold < 0)
            for (;;)
                pause();
        QThread::msleep(static_cast<unsigned long>(hold));
        _exit(0); // the lock is let go by the process ending, not by an unlock
    }
    std::fputs("usage: PanovexProbe current-user <key> <profile> | hold-mutex <ms> | drag-list <x> "
               "<y> <selected> [<data>...] | criteria <x> <y>\n",
               stderr);
    return 2;
}
