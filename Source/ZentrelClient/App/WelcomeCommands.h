#pragma once
// CWelcomeCommands: the application's sink of the welcome page's link commands (the numbered
// commands of IAppMiscCallback). A chart's link opens that chart file as File Open does (a
// chart open already comes to the front; a file that cannot be opened says why and opens
// nothing); "new chart" and "open" run the main window's New and Open commands; the two
// import links ask for a new chart made by the import, which says that it is not available
// yet and makes none; the two help links show their help topics; "import a sample" opens the
// sample data file (CSampleDataFile). The modal state of the page's dialogs shows as the main
// window's busy cursor.

#include "Sharvel/Welcome/AppMiscCallback.h"

namespace kvx {

class CZentrelApp;

class CWelcomeCommands final : public IAppMiscCallback
{
public:
    /// The help topics of the import links.
    static constexpr int kImportFileHelpTopic = 98;
    static constexpr int kImportDatabaseHelpTopic = 240;
    /// The new-chart modes the import links ask for.
    static constexpr int kImportFileMode = 7;
    static constexpr int kImportDatabaseMode = 6;

    explicit CWelcomeCommands(CZentrelApp &app)
        : m_app(app)
    {}

    void OnAppCommand(int command, const wchar_t *argument) override;
    void SetModalState(bool on) override;

private:
    CZentrelApp &m_app;
};

} // namespace kvx
