#pragma once
// CWelcomeCommands: the application's sink of the welcome page's link commands (the numbered
// commands of IAppMiscCallback): a chart's link opens that chart file as File Open does (a
// chart open already comes to the front; a file that cannot be opened says why and opens
// nothing), "new chart" makes one in the current new-chart mode. The other commands (the open
// dialog, the imports, the help, the sample charts dialog) have nothing to run yet and do
// nothing.

#include "Sharvel/Welcome/AppMiscCallback.h"

namespace kvx {

class CZentrelApp;

class CWelcomeCommands final : public IAppMiscCallback
{
public:
    explicit CWelcomeCommands(CZentrelApp &app)
        : m_app(app)
    {}

    void OnAppCommand(int command, const wchar_t *argument) override;
    void SetModalState(bool) override {}

private:
    CZentrelApp &m_app;
};

} // namespace kvx
