#pragma once
// ITrackChangesEdit: what the track changes panel asks of the main program when the user
// accepts or rejects tracked changes; the panel changes no chart itself. The application
// carries each choice out on the active chart as one undoable step ("Accept", "Reject",
// "Reject All", "Accept All", "Enable Track Changes", "Disable Track Changes"); an empty
// choice makes no step. The panel finds the face through the application's service
// context (XChartApp::Services()). Nothing in the program calls RejectAll, AcceptAll,
// EnableTracking or BackupProject yet: only their tests reach them.

#include <vector>

namespace kvx {

class XObj;

class ITrackChangesEdit
{
public:
    /// Keeps the changes of `items` (tracked changes of the active chart) and drops them from
    /// the list; false, no step, for none or for items of another chart.
    virtual bool AcceptItems(const std::vector<XObj *> &items) = 0;
    /// Takes the changes of `items` back; the same answers.
    virtual bool RejectItems(const std::vector<XObj *> &items) = 0;
    /// Takes every tracked change of the active chart back (each that can be on its own,
    /// the rest kept), in one step "Reject All"; with `stopTracking` tracking is switched off
    /// in the same step. False, no step, without an active chart that takes changes or
    /// without change tracking.
    virtual bool RejectAll(bool stopTracking) = 0;
    /// Keeps every tracked change of the active chart and empties the list, in one step
    /// "Accept All"; `stopTracking` and the answers as for RejectAll.
    virtual bool AcceptAll(bool stopTracking) = 0;
    /// Switches change tracking on for the chart the active view shows ("Enable Track
    /// Changes") or off ("Disable Track Changes"), one step. False, no step, without an
    /// active chart that takes changes.
    virtual bool EnableTracking(bool on) = 0;
    /// Keeps a copy of the active chart as it is now in the backup folder (the user chooses
    /// the place when there is none); false when no copy was written.
    virtual bool BackupProject() = 0;

protected:
    ~ITrackChangesEdit() = default;
};

} // namespace kvx
