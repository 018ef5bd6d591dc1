// A small program the application-base tests start as a second process: it makes an
// application object, lets its event loop end with the code given ("SharvelProbe <code>") and
// ends the process with what the application's end of the run answers. The test sets the
// process's environment. "SharvelProbe --mime-of <file>" prints the type Qt's MIME database
// gives the file by its name, read fresh from the process's desktop folders (a test process
// keeps the folders its database first read).

#include "Sharvel/App/ZentrelBaseApp.h"

#include <QtCore/QMimeDatabase>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class ProbeApp final : public kvx::CZentrelBaseApp
{};

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--mime-of") == 0) {
        QCoreApplication core(argc, argv);
        const QMimeType type = QMimeDatabase().mimeTypeForFile(QString::fromLocal8Bit(argv[2]),
                                                               QMimeDatabase::MatchExtension);
        std::printf("%s\n", type.name().toUtf8().constData());
        return 0;
    }
    QApplication application(argc, argv);
    ProbeApp app;
    app.SetQuitCode(argc > 1 ? std::atoi(argv[1]) : 0);
    return app.ExitInstance();
}
