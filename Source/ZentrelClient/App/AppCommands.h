#pragma once
// CAppCommands: the commands the main program registers at the application's level of its main
// window's command route:
//   the charts' commands (new, open, the recent files, closing, exit: CAppFileCommands);
//   the program's tools, help, the web pages and the about box (CAppToolCommands);
//   ToolsOptions the options sheet (COptionsSheet) over the main window, always enabled;
// and, answered disabled, every command of the list of those whose feature is not built yet
// (CommandsNotBuilt.h). The application's own answers (the print commands' states) stay.

namespace kvx {

class CMainFrameBase;
class CZentrelApp;

class CAppCommands
{
public:
    /// Registers the commands of `app` with the application level of `frame`'s route.
    static void Register(CMainFrameBase &frame, CZentrelApp &app);
};

} // namespace kvx
