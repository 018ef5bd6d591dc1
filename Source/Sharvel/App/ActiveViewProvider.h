#pragma once
// CActiveViewProvider: the one answer to "which chart view does the user work in": the view of
// the page shown in the main window's current child frame. A chart document's frame is an
// IChartViewFrame (its one widget is the tab container of its chart views, so the frame's
// widget is no view); a child frame whose widget is itself a chart view answers that view.
// Every caller that looks for the active view asks here: the application's GetActiveZTView
// (and through it the libraries, the selection notices, the save of a template and the
// workspace), the application's command states and the command route's view, view keeper,
// document and controller levels.

class QWidget;

namespace kvx {

class CZTView;
namespace nmZTUI::Commands {
class ICommandTarget;
}

class IChartViewFrame
{
public:
    /// The chart view of the page shown; none on no page.
    virtual CZTView *GetActiveView() const = 0;
    /// The command level of the frame's document; none without one.
    virtual nmZTUI::Commands::ICommandTarget *GetDocumentCommands() const = 0;
    /// The command level of the editing controller of the page shown; none without one.
    virtual nmZTUI::Commands::ICommandTarget *GetControllerCommands() const = 0;

protected:
    ~IChartViewFrame() = default;
};

class CActiveViewProvider
{
public:
    /// The active chart view of `mainWindow` (a main window whose central widget is the area
    /// of its child frames); none without a window, a current frame or a chart view in it.
    static CZTView *ActiveView(const QWidget *mainWindow);
    /// The command level of the document of the current child frame; none without one.
    static nmZTUI::Commands::ICommandTarget *ActiveDocumentCommands(const QWidget *mainWindow);
    /// The command level of the active view's editing controller; none without one.
    static nmZTUI::Commands::ICommandTarget *ActiveControllerCommands(const QWidget *mainWindow);
};

} // namespace kvx
