// Opens one link through the product's launcher, in the foreground, as the chart view would:
// LinkProbe <link> [default folder]. Exit code 0 when the link was opened, 3 when not, 2 on
// bad arguments. The link tests run it on a platform whose desktop services start xdg-open,
// with a stand-in xdg-open first on PATH (their own program runs offscreen, where the desktop
// opens nothing).

#include "Tessarin/Services/ExShellExecute.h"

#include <QtGui/QGuiApplication>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3)
        return 2;
    const QString folder = args.size() == 3 ? args.at(2) : QString{};
    return kvx::ExShellExecute(args.at(1), 1, 0, folder, 0, nullptr) == 1 ? 0 : 3;
}
