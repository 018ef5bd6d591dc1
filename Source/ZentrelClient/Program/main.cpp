// The main program: the application object's start-up, the event loop while it keeps a main
// window (a request to end from outside closes that window), and its shut-down, whose answer
// is the process's exit code. A command line that runs without a window is read before the
// application exists, so that it starts on the offscreen platform.

#include "Sharvel/App/EndSignals.h"
#include "Smorvale/Progress/WidgetPrompter.h"
#include "ZentrelClient/App/ParamRunner.h"
#include "ZentrelClient/App/ZentrelApp.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>

#include <memory>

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
    // A command line that runs without a window (print, publish, stored task, refresh,
    // convert, quiet import, "-n") starts on the offscreen platform: it needs no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (kvx::CParamRunner::IsBatchStart(arguments))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Zentrel"));
    DProgress::CWidgetPrompter widgetPrompter;
    if (mainHasScreen())
        zt::platform::setPrompter(&widgetPrompter);

    int result = 0;
    {
        kvx::CZentrelApp app;
        // A request to end from outside closes the main window as the user does. For a start
        // with a window it is heard from before the start-up (which may show the window and
        // turn the event loop), and one that comes while the program starts closes the window
        // once it is there; a run without a window keeps the default: the signal ends it.
        bool started = false;
        bool endAsked = false;
        std::unique_ptr<kvx::CEndSignals> ends;
        const auto closeMain = [&app] {
            if (QMainWindow *window = app.GetMainWnd())
                window->close();
        };
        if (!kvx::CParamRunner::IsBatchStart(arguments))
            ends = std::make_unique<kvx::CEndSignals>([&] {
                if (started)
                    closeMain();
                else
                    endAsked = true;
            });
        if (app.InitInstance() && app.GetMainWnd()) {
            started = true;
            if (!ends)
                ends = std::make_unique<kvx::CEndSignals>(closeMain);
            if (endAsked)
                QTimer::singleShot(0, app.GetMainWnd(), closeMain);
            // The report of the first shown window follows the first turn of the loop.
            QTimer::singleShot(0, [&app] { app.OnDocumentsChanged(); });
            app.SetQuitCode(application.exec());
        }
        result = app.ExitInstance();
    }
    zt::platform::setPrompter(nullptr);
    return result;
}
