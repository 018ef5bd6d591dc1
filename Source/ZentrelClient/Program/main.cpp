// The main program: the application object's start-up, the event loop while it keeps a main
// window, and its shut-down, whose answer is the process's exit code.

#include "Smorvale/Progress/WidgetPrompter.h"
#include "ZentrelClient/App/ZentrelApp.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

namespace {

/// A platform nobody looks at (offscreen, minimal) cannot answer a message box: there the
/// prompter of a run without a window gives the safe answers and writes each text on stderr.
bool mainHasScreen()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Zentrel"));
    DProgress::CWidgetPrompter widgetPrompter;
    if (mainHasScreen())
        zt::platform::setPrompter(&widgetPrompter);

    int result = 0;
    {
        kvx::CZentrelApp app;
        if (app.InitInstance() && app.GetMainWnd()) {
            // The report of the first shown window follows the first turn of the loop.
            QTimer::singleShot(0, [&app] { app.OnDocumentsChanged(); });
            app.SetQuitCode(application.exec());
        }
        result = app.ExitInstance();
    }
    zt::platform::setPrompter(nullptr);
    return result;
}
