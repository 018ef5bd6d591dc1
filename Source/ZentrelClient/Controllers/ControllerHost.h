#pragma once
// IControllerHost: what the main chart window offers its viewport and its controllers beyond
// the chart view they work in: its document's chart model, the tool switch (sent at once or
// queued, the newest queued request of a burst alone carried out), the tool's context menu
// (queued), the status-bar texts and the selection marks. The main view implements it; the controllers lie below it and reach it
// only through this face.

#include <QtCore/QString>

namespace kvx {

class CZentrelViewBase;
class CZTModel;

class IControllerHost
{
public:
    /// The chart view the controllers work in.
    virtual CZentrelViewBase *ControllerView() = 0;
    /// The chart model of the window's document; none without one.
    virtual CZTModel *ControllerModel() = 0;
    /// Switches the tool now (`argument` non-zero: forced, keeping the selection).
    virtual void SendToolSwitch(int type, int argument) = 0;
    /// Queues a tool switch, dropping every one still queued; false when it cannot be queued.
    virtual bool PostToolSwitch(int type, int argument) = 0;
    /// Queues the current tool's context menu, shown once the events being handled returned
    /// (one for a burst of requests); false when it cannot be queued.
    virtual bool PostControllerContextMenu() = 0;
    /// Shows `text` in the status-bar pane `pane` of the main frame; always false.
    virtual bool SetStatusPaneText(unsigned pane, const QString &text, bool repaint) = 0;
    /// The tool's status text shown anew.
    virtual void RefreshToolStatusText() = 0;
    /// Shows or hides the selection marks (redrawing a selection that is not empty).
    virtual void ShowSelectionMarks(bool show, bool notify) = 0;

protected:
    ~IControllerHost() = default;
};

} // namespace kvx
