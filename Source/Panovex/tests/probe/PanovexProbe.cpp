// The second process of the application-services tests. Commands:
//   current-user <registry key> <profile name>   prints the user name the application object
//                                                of this process answers
//   hold-mutex <milliseconds>                    takes the template-reading lock, prints
//                                                "held", keeps it that long (-1: until killed)
//                                                and exits without letting it go

#include "Panovex/App/ChartAppImpl.h"
#include "Platform/NamedMutex/NamedMutex.h"
#include "Platform/Registry/AppProfile.h"

#include <QtCore/QThread>
#include <QtGui/QGuiApplication>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

class CProbeApp final : public kvx::CChartAppImpl
{
public:
    kvx::IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
};

} // namespace

int main(int argc, char **argv)
{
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
    std::fputs("usage: PanovexProbe current-user <key> <profile> | hold-mutex <ms>\n", stderr);
    return 2;
}
