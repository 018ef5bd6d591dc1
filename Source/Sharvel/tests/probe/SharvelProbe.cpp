// A small program the application-base tests start as a second process: it makes an
// application object, lets its event loop end with the code given ("SharvelProbe <code>") and
// ends the process with what the application's end of the run answers. The test sets the
// process's environment.

#include "Sharvel/App/ZentrelBaseApp.h"

#include <QtWidgets/QApplication>

#include <cstdlib>

namespace {

class ProbeApp final : public kvx::CZentrelBaseApp
{};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    ProbeApp app;
    app.SetQuitCode(argc > 1 ? std::atoi(argv[1]) : 0);
    return app.ExitInstance();
}
