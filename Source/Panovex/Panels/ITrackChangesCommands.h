#pragma once
// ITrackChangesCommands: the commands of the track changes panel that the chart window offers
// in its ribbon (tracking switched on and off, all changes accepted, all rejected), by the
// panel's own command numbers: 9 tracking on or off, 5 accept all, 7 reject all. The panel
// registers the face in the application's service context (XChartApp::Services()) while it
// exists; without it the window offers none of the three.

namespace kvx {

class ITrackChangesCommands
{
public:
    enum ECommand {
        eAcceptAll = 5,
        eRejectAll = 7,
        eTracking = 9,
    };

    /// Whether the panel can carry `command` out now.
    virtual bool IsCommandEnabled(int command) = 0;
    /// Carries `command` out with `value` (0 from the ribbon).
    virtual void CarryOut(int command, int value) = 0;
    /// Whether changes of the active chart are being tracked.
    virtual bool IsTrackingOn() = 0;

protected:
    ~ITrackChangesCommands() = default;
};

} // namespace kvx
